#include "RunFileNames.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "UtcTime.h"

namespace {

// The position of the last "/" when it comes after the first character.
std::optional<std::size_t> FolderEnd(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    return slash;
}

bool IsControlCharacter(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7f;
}

// The longest file name the system takes, in bytes.
constexpr std::size_t MaxFileNameBytes = NAME_MAX;
// What a run's file adds to its base name at most: the highest number and
// the longest extension.
const std::size_t MaxSuffixBytes = ("-" + std::to_string(MaxNumberedNames) + ".snap").size();

// Shortens the two parts of a name to bytes together, the longer first,
// so that a short part is kept whole and two long ones share evenly.
void FitParts(std::string& first, std::string& second, std::size_t bytes)
{
    if (first.size() + second.size() <= bytes) return;
    const std::size_t half = bytes / 2;
    std::size_t firstBytes = half;
    if (first.size() <= half) firstBytes = first.size();
    else if (second.size() <= half) firstBytes = bytes - second.size();
    first = CutBetweenCharacters(first, firstBytes);
    second = CutBetweenCharacters(second, bytes - firstBytes);
}

} // namespace

std::string_view CutBetweenCharacters(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) return text;
    // Back to the first byte of the character that would be cut.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string FileNamePart(std::string_view name)
{
    std::string part(name);
    std::replace_if(part.begin(), part.end(), [](char c) { return c == '/' || IsControlCharacter(c); }, '_');
    if (!part.empty() && part.find_first_not_of('.') == std::string::npos) part.assign(part.size(), '_');
    return part;
}

std::string RunTimeStamp(std::time_t time)
{
    const UtcDateTime utc = ToUtc(time);
    char digits[32];
    std::snprintf(digits, sizeof digits, "_%02d_%02d_%02d_%02d_%02d", utc.Day, utc.Year % 100, utc.Hour,
                  utc.Minute, utc.Second);
    return "_GMT-" + std::string(EnglishMonthAbbreviation(utc.Month)) + digits;
}

std::optional<std::string> ModelResultsFolder(const std::string& modelPath)
{
    const std::optional<std::size_t> slash = FolderEnd(modelPath);
    if (!slash) return std::nullopt;
    return modelPath.substr(0, *slash) + "/Results";
}

std::optional<std::string> RunBaseName(const std::string& modelPath, const std::string& configurationName,
                                       std::time_t startTime)
{
    const std::optional<std::size_t> slash = FolderEnd(modelPath);
    if (!slash) return std::nullopt;
    // The name keeps its leading "/". Its extension dot is looked for in the
    // file name only, so a dot in a folder name never cuts the path short.
    const std::string fileName = modelPath.substr(*slash);
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    std::string modelPart = FileNamePart(fileName.substr(1, dot - 1));
    std::string configurationPart = FileNamePart(configurationName);
    const std::string stamp = RunTimeStamp(startTime);
    FitParts(modelPart, configurationPart, MaxFileNameBytes - MaxSuffixBytes - stamp.size() - 1);
    return modelPath.substr(0, *slash) + "/Results/" + modelPart + "-" + configurationPart + stamp;
}

std::string NumberedBaseName(const std::string& baseName, int number)
{
    if (number <= 1) return baseName;
    return baseName + "-" + std::to_string(number);
}

std::vector<std::string> RunFilePaths(const std::string& baseName)
{
    return {LogPathOf(baseName), baseName + ".rpx", baseName + ".snap"};
}

std::optional<std::string> ExistingRunFile(const std::string& baseName)
{
    for (const std::string& path : RunFilePaths(baseName)) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
    }
    return std::nullopt;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string LogPathOf(const std::string& baseName) { return baseName + ".log"; }

std::optional<std::string> ResultsPathFromLogPath(const std::string& logPath)
{
    const std::size_t dot = logPath.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return logPath.substr(0, dot) + ".rpx";
}
