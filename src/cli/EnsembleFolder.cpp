#include "EnsembleFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RunFileNames.h"

namespace fs = std::filesystem;

namespace {

const char* const GiveAnother = "; give --out a new or empty folder";

std::string MarkerOf(const std::string& path) { return (fs::path(path) / CEnsembleFolder::MarkerName).string(); }

std::string CannotCreate(const std::string& path, int error)
{
    return "outbrax-cli: cannot create the folder " + path + ": " + std::strerror(error);
}

// Makes the folder that holds path, and the ones above it, as far as they
// are missing; what fails shows when path itself is made.
void MakeParent(const std::string& path)
{
    std::error_code ignored;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ignored);
}

// Whether the folder holds anything but the marker; error says why it could
// not be listed.
bool HoldsMore(const std::string& path, std::error_code& error)
{
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename() != CEnsembleFolder::MarkerName) return true;
    }
    return false;
}

// Claims the existing folder path by creating its marker; empty when
// claimed, else the message.
std::string ClaimExisting(const std::string& path)
{
    const int fd = ::open(MarkerOf(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOTDIR) return "outbrax-cli: " + path + " exists and is not a folder" + GiveAnother;
    if (fd < 0 && errno == EEXIST) {
        return "outbrax-cli: " + path + " is claimed by another ensemble (it holds " + CEnsembleFolder::MarkerName +
               ")" + GiveAnother;
    }
    if (fd < 0) return "outbrax-cli: cannot write into the folder " + path + ": " + std::strerror(errno);
    ::close(fd);
    std::error_code ec;
    const bool more = HoldsMore(path, ec);
    if (!ec && !more) return std::string();
    CEnsembleFolder::Release(path);
    if (ec) return "outbrax-cli: cannot read the folder " + path + ": " + ec.message();
    return "outbrax-cli: " + path + " exists and is not empty" + GiveAnother;
}

} // namespace

std::string CEnsembleFolder::Claim(const std::string& path)
{
    MakeParent(path);
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return CannotCreate(path, errno);
    return ClaimExisting(path);
}

std::optional<std::string> CEnsembleFolder::ClaimNew(const std::string& base, std::string& error)
{
    MakeParent(base);
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        const std::string path = NumberedBaseName(base, number);
        if (::mkdir(path.c_str(), 0777) != 0) {
            if (errno == EEXIST) continue;
            error = CannotCreate(path, errno);
            return std::nullopt;
        }
        // An ensemble given this folder with --out may have claimed it
        // between the two steps: the next name is as good.
        error = ClaimExisting(path);
        if (error.empty()) return path;
        std::error_code ec;
        if (fs::is_empty(path, ec) || ec) return std::nullopt;
    }
    error = "outbrax-cli: cannot create the folder " + base + ": every numbered name up to " +
            std::to_string(MaxNumberedNames) + " is taken";
    return std::nullopt;
}

void CEnsembleFolder::Release(const std::string& path) { ::unlink(MarkerOf(path).c_str()); }
