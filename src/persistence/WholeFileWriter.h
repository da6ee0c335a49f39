#pragma once
// Writes a whole file so that no reader ever sees part of it: the bytes go to
// a new temporary file beside the target, reach the disk, and only then is
// the temporary file renamed over the target. A write that fails leaves the
// target as it was and removes the temporary file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CWholeFileWriter {
public:
    // Writes bytes as the file at target, with the given permissions (else
    // those of a new file); empty when done, else the system's reason.
    static std::string Write(const std::filesystem::path& target, std::string_view bytes,
                             std::optional<std::filesystem::perms> permissions = std::nullopt);
    // Puts a file that was written whole under another name in the same
    // folder in place: it reaches the disk, then is renamed over target.
    // Empty when done, else the system's reason; the file is left where it
    // was when that failed.
    static std::string Settle(const std::filesystem::path& written, const std::filesystem::path& target);
    // A name in target's folder that no other writer of this process uses:
    // ".saving-", the process and a number of this process.
    static std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target);
};
