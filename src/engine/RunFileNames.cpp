#include "RunFileNames.h"

#include <algorithm>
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

} // namespace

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
    return modelPath.substr(0, *slash) + "/Results/" + FileNamePart(fileName.substr(1, dot - 1)) + "-" +
           FileNamePart(configurationName) + RunTimeStamp(startTime);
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
