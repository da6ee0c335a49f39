#include "RunLogFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "RunFileNames.h"
#include "UtcTime.h"

namespace {

// Tries enough numbered names for any number of runs started in one second.
constexpr int MaxNumberedNames = 10000;

} // namespace

bool CRunLogFile::Open(const std::string& path, COutputFile::Mode mode, const std::string& resultsFolder)
{
    LogPath = path;
    NameTaken.clear();
    if (Memory) return MemoryOpen = true;
    if (File.Open(path, mode)) return true;
    if (resultsFolder.empty() || File.Error() == EEXIST) return false;
    std::error_code ignored;
    std::filesystem::create_directory(resultsFolder, ignored);
    return File.Open(path, mode);
}

bool CRunLogFile::Create(const std::string& path, const std::string& resultsFolder)
{
    return Open(path, COutputFile::Mode::Replace, resultsFolder);
}

bool CRunLogFile::Claim(const CRunFileChoice& choice, const std::string& resultsFolder)
{
    if (choice.Reuse == RunFileReuse::Replace) return Create(LogPathOf(choice.Base), resultsFolder);
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        const std::string base = NumberedBaseName(choice.Base, number);
        // Another run creates its results and snapshot only after it has
        // claimed their log, so a name whose files are all missing is free
        // to claim, and the log's exclusive creation settles every race.
        const std::optional<std::string> existing = ExistingRunFile(base);
        if (!existing) {
            if (Open(LogPathOf(base), COutputFile::Mode::CreateNew, resultsFolder)) return true;
            if (File.Error() != EEXIST) return false;
        } else {
            File.Close();
            LogPath = LogPathOf(base);
            NameTaken = *existing + " exists";
        }
        if (choice.Reuse == RunFileReuse::Refuse) return false;
    }
    return false;
}

bool CRunLogFile::Reopen()
{
    File.Close();
    NameTaken.clear();
    if (LogPath.empty()) return false;
    return Open(LogPath, COutputFile::Mode::Append, std::string());
}

bool CRunLogFile::Flush() { return Memory ? MemoryOpen : File.Flush(); }

bool CRunLogFile::Close()
{
    if (!Memory) return File.Close();
    MemoryOpen = false;
    return true;
}

bool CRunLogFile::IsOpen() const { return Memory ? MemoryOpen : File.IsOpen(); }

void CRunLogFile::KeepInMemory()
{
    File.Close();
    Memory = std::make_unique<CLogRecordMemory>(RecordSize, MemoryRecords, MemoryRecords);
}

std::string CRunLogFile::KeptBytes() const
{
    if (!Memory) return std::string();
    std::string gap = FormatLine(std::to_string(Memory->LetGo()) + " messages between the first " +
                                     std::to_string(MemoryRecords) + " and the last " + std::to_string(MemoryRecords) +
                                     " are left out of this log",
                                 LogKind::Warning, std::time(nullptr));
    gap.resize(RecordSize, '\0');
    return Memory->Bytes(gap);
}

std::string CRunLogFile::ErrorText() const { return NameTaken.empty() ? File.ErrorText() : NameTaken; }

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

std::string CRunLogFile::FormatStamp(std::time_t time)
{
    const UtcDateTime utc = ToUtc(time);
    char clock[40];
    std::snprintf(clock, sizeof clock, " %02d, %d %02d:%02d:%02d | ", utc.Day, utc.Year, utc.Hour, utc.Minute,
                  utc.Second);
    std::string stamp = "GMT: ";
    stamp += EnglishMonthName(utc.Month);
    stamp += clock;
    return stamp;
}

std::string CRunLogFile::FormatLine(std::string_view text, LogKind kind, std::time_t time)
{
    std::string line = FormatStamp(time);
    line += KindPrefix(kind);
    line += text;
    if (line.size() > MaxLineBytes) line.resize(MaxLineBytes);
    return line;
}

bool CRunLogFile::Write(std::string_view text, LogKind kind, std::time_t time)
{
    if (!IsOpen()) return false;
    // A run logs many messages a second: the time stamp is made once a
    // second, and the record is put together in place.
    if (time != StampTime || Stamp.empty()) {
        Stamp = FormatStamp(time);
        StampTime = time;
    }
    std::array<char, RecordSize> record{};
    std::size_t used = 0;
    for (const std::string_view part : {std::string_view(Stamp), KindPrefix(kind), text}) {
        const std::size_t taken = std::min(part.size(), MaxLineBytes - used);
        std::memcpy(record.data() + used, part.data(), taken);
        used += taken;
    }
    const std::string_view bytes(record.data(), record.size());
    if (!Memory) return File.Write(bytes);
    Memory->Add(bytes);
    return true;
}

bool CRunLogFile::Write(std::string_view text, LogKind kind) { return Write(text, kind, std::time(nullptr)); }

bool CRunLogFile::AppendAfterRun(const std::string& path, std::string_view text, LogKind kind)
{
    CRunLogFile log;
    log.LogPath = path;
    if (!log.Reopen()) return false;
    bool written = true;
    while (written) {
        const std::size_t end = text.find('\n');
        written = log.Write(text.substr(0, end), kind);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return log.Close() && written;
}

std::optional<std::vector<std::string>> CRunLogFile::ReadRecords(const std::string& path, std::uint64_t firstRecord,
                                                                 std::size_t maxRecords)
{
    // A folder opens for reading here but holds no records.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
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
