#include "RunLogFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "UtcTime.h"

bool CRunLogFile::Create(const std::string& path, const std::string& resultsFolder)
{
    LogPath = path;
    if (File.Open(path, COutputFile::Mode::Replace)) return true;
    if (resultsFolder.empty()) return false;
    std::error_code ignored;
    std::filesystem::create_directory(resultsFolder, ignored);
    return File.Open(path, COutputFile::Mode::Replace);
}

bool CRunLogFile::Reopen()
{
    File.Close();
    if (LogPath.empty()) return false;
    return File.Open(LogPath, COutputFile::Mode::Append);
}

std::string_view CRunLogFile::KindPrefix(LogKind kind)
{
    switch (kind) {
    case LogKind::Error: return "*Error: ";
    case LogKind::Warning: return "Warning: ";
    case LogKind::Info: return "Info: ";
    case LogKind::MarkedInfo: return "*Info: ";
    }
    return {};
}

std::string CRunLogFile::FormatLine(std::string_view text, LogKind kind, std::time_t time)
{
    const UtcDateTime utc = ToUtc(time);
    char clock[40];
    std::snprintf(clock, sizeof clock, " %02d, %d %02d:%02d:%02d | ", utc.Day, utc.Year, utc.Hour, utc.Minute,
                  utc.Second);
    std::string line = "GMT: ";
    line += EnglishMonthName(utc.Month);
    line += clock;
    line += KindPrefix(kind);
    line += text;
    if (line.size() > MaxLineBytes) line.resize(MaxLineBytes);
    return line;
}

bool CRunLogFile::Write(std::string_view text, LogKind kind, std::time_t time)
{
    if (!File.IsOpen()) return false;
    const std::string line = FormatLine(text, kind, time);
    std::array<char, RecordSize> record{};
    std::memcpy(record.data(), line.data(), line.size());
    return File.Write(std::string_view(record.data(), record.size()));
}

bool CRunLogFile::Write(std::string_view text, LogKind kind) { return Write(text, kind, std::time(nullptr)); }

std::optional<std::vector<std::string>> CRunLogFile::ReadRecords(const std::string& path, std::uint64_t firstRecord,
                                                                 std::size_t maxRecords)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> texts;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) return std::nullopt;
    const std::uint64_t length = static_cast<std::uint64_t>(end);
    const std::uint64_t wholeRecords = length / RecordSize;
    if (firstRecord >= wholeRecords) return texts;
    in.seekg(static_cast<std::streamoff>(firstRecord * RecordSize));
    std::array<char, RecordSize> record{};
    for (std::uint64_t number = firstRecord; number < wholeRecords && texts.size() < maxRecords; ++number) {
        if (!in.read(record.data(), static_cast<std::streamsize>(record.size()))) break;
        texts.emplace_back(record.begin(), std::find(record.begin(), record.end(), '\0'));
    }
    return texts;
}
