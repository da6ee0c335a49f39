/*
 * Writes, reopens and reads a run's message log, either as a file through COutputFile or, after
 * KeepInMemory, as records kept in a CLogRecordMemory. Open is the single point that sets the kept
 * path and makes missing folders; Create, Claim and Reopen choose only its mode and folder. Write
 * builds each fixed-size record itself, while FormatLine gives the same line as a string for
 * records made outside a run. Read serves both public readers and, when checking, stops at the
 * first record a log could not have written.
 */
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

// Makes folder, and with chain every missing folder above it too; returns
// those it made, the deepest first.
std::vector<std::filesystem::path> MakeFolders(const std::filesystem::path& folder, bool chain)
{
    std::vector<std::filesystem::path> made;
    std::error_code ec;
    if (!chain) {
        if (std::filesystem::create_directory(folder, ec)) made.push_back(folder);
        return made;
    }
    // The walk up uses symlink_status, so a link counts as existing even when it points nowhere.
    // It stops at the first folder found, or at the root, whose parent is itself. The list holds
    // the folders found missing before create_directories runs.
    for (std::filesystem::path missing = folder;
         !missing.empty() && !std::filesystem::exists(std::filesystem::symlink_status(missing, ec));
         missing = missing.parent_path()) {
        made.push_back(missing);
        if (missing == missing.parent_path()) break;
    }
    std::filesystem::create_directories(folder, ec);
    return made;
}

// Removes the folders MakeFolders made, the deepest first, as long as they
// are empty: one that holds something keeps the folders above it too.
void RemoveFolders(const std::vector<std::filesystem::path>& made)
{
    std::error_code ignored;
    // remove fails on a folder that is not empty, and the error is ignored. Because the deepest go
    // first, a folder that stays keeps its parents non-empty too.
    for (const std::filesystem::path& folder : made) std::filesystem::remove(folder, ignored);
}

} // namespace

bool CRunLogFile::Open(const std::string& path, COutputFile::Mode mode, const std::string& resultsFolder,
                       bool makeChain)
{
    LogPath = path;
    NameTaken.clear();
    if (Memory) {
        // No file is created, but the run's other files still need the
        // folder that creating the log would have made.
        if (!resultsFolder.empty()) MakeFolders(resultsFolder, makeChain);
        // Memory mode always succeeds, so Claim in memory mode takes its first candidate name.
        return MemoryOpen = true;
    }
    if (File.Open(path, mode)) return true;
    // Only a missing folder (ENOENT) is worth making folders for; any other failure, or having no
    // folder to make, ends here.
    if (resultsFolder.empty() || File.Error() != ENOENT) return false;
    const std::vector<std::filesystem::path> made = MakeFolders(resultsFolder, makeChain);
    if (File.Open(path, mode)) return true;
    RemoveFolders(made);
    return false;
}

bool CRunLogFile::Create(const std::string& path, const std::string& resultsFolder, bool makeChain)
{
    return Open(path, COutputFile::Mode::Replace, resultsFolder, makeChain);
}

bool CRunLogFile::Claim(const CRunFileChoice& choice, const std::string& resultsFolder)
{
    if (choice.Reuse == RunFileReuse::Replace) {
        return Create(LogPathOf(choice.Base), resultsFolder, choice.MakeFolders);
    }
    // With Refuse, the check at the loop's end allows only number 1. With NextFree, up to
    // MaxNumberedNames names are tried.
    for (int number = 1; number <= MaxNumberedNames; ++number) {
        const std::string base = NumberedBaseName(choice.Base, number);
        // Another run creates its results and snapshot only after it has
        // claimed their log, so a name whose files are all missing is free
        // to claim, and the log's exclusive creation settles every race.
        const std::optional<std::string> existing = ExistingRunFile(base);
        if (!existing) {
            if (Open(LogPathOf(base), COutputFile::Mode::CreateNew, resultsFolder, choice.MakeFolders)) return true;
            // EEXIST means another run created this log between the check and the open. That
            // counts as a taken name, so the loop goes on to the next number. Any other error ends
            // the claim.
            if (File.Error() != EEXIST) return false;
        } else {
            // A taken name leaves the log closed, with that name's path kept and NameTaken set, so
            // that ErrorText names the file in the way.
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
    // An empty folder means no folder is made: the log must still exist.
    return Open(LogPath, COutputFile::Mode::Append, std::string(), false);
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
    // The warning is stamped with the current time, and FormatLine cuts it to 299 bytes. Padding
    // it with zeros to RecordSize makes it one whole record like the others.
    std::string gap = FormatLine(std::to_string(Memory->LetGo()) + " messages between the first " +
                                     std::to_string(MemoryRecords) + " and the last " + std::to_string(MemoryRecords) +
                                     " are left out of this log",
                                 LogKind::Warning, std::time(nullptr));
    gap.resize(RecordSize, '\0');
    return Memory->Bytes(gap);
}

// A taken name takes precedence over the system's error text, which may be stale from an earlier
// open.
std::string CRunLogFile::ErrorText() const { return NameTaken.empty() ? File.ErrorText() : NameTaken; }

std::string_view CRunLogFile::KindPrefix(LogKind kind)
{
    switch (kind) {
    case LogKind::Error: return "*Error: ";
    case LogKind::Warning: return "Warning: ";
    case LogKind::Info: return "Info: ";
    case LogKind::MarkedInfo: return "*Info: ";
    }
    // Reached only for values outside the enumeration.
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
    // Each part is cut to the room left, so at most 299 bytes are used and the zero-filled array
    // always ends in zero. For example, "GMT: February 01, 2006 09:05:03 | " takes 34 bytes and
    // "Warning: " takes 9, which leaves 256 bytes for the text.
    for (const std::string_view part : {std::string_view(Stamp), KindPrefix(kind), text}) {
        const std::size_t taken = std::min(part.size(), MaxLineBytes - used);
        std::memcpy(record.data() + used, part.data(), taken);
        used += taken;
    }
    // The whole record is written, its zero padding included, so that every record sits at a
    // multiple of RecordSize.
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
    // Each line becomes its own record. An empty text writes one empty record, and a trailing
    // newline writes an empty last one. Writing stops at the first failure, and Close still
    // flushes.
    while (written) {
        const std::size_t end = text.find('\n');
        written = log.Write(text.substr(0, end), kind);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return log.Close() && written;
}

bool CRunLogFile::IsRecord(std::string_view bytes)
{
    constexpr std::string_view Start = "GMT: ";
    // Only as many bytes of "GMT: " as the record holds are compared, so a partial record of 3
    // bytes needs only "GMT".
    if (bytes.substr(0, Start.size()) != Start.substr(0, std::min(bytes.size(), Start.size()))) return false;
    const std::size_t end = bytes.find('\0');
    // A record with no zero byte is acceptable only as a partial record at the end of a file,
    // which is shorter than RecordSize.
    if (end == std::string_view::npos) return bytes.size() < RecordSize;
    return bytes.find_first_not_of('\0', end) == std::string_view::npos;
}

std::optional<std::vector<std::string>> CRunLogFile::ReadRecords(const std::string& path, std::uint64_t firstRecord,
                                                                 std::size_t maxRecords)
{
    std::optional<CheckedRecords> records = Read(path, firstRecord, maxRecords, false);
    if (!records) return std::nullopt;
    return std::move(records->Texts);
}

std::optional<CRunLogFile::CheckedRecords> CRunLogFile::ReadCheckedRecords(const std::string& path,
                                                                          std::uint64_t firstRecord,
                                                                          std::size_t maxRecords)
{
    return Read(path, firstRecord, maxRecords, true);
}

std::optional<CRunLogFile::CheckedRecords> CRunLogFile::Read(const std::string& path, std::uint64_t firstRecord,
                                                            std::size_t maxRecords, bool check)
{
    // A folder opens for reading here but holds no records.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    CheckedRecords read;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) return std::nullopt;
    const std::uint64_t length = static_cast<std::uint64_t>(end);
    const std::uint64_t wholeRecords = length / RecordSize;
    const std::uint64_t partBytes = length % RecordSize;
    // When checking, a partial record at the end is still read from wholeRecords on so that it can
    // be checked. For example, a 650-byte file holds 2 whole records and 50 bytes more: reading
    // from record 2 returns nothing unchecked but checks those 50 bytes.
    if (firstRecord > wholeRecords || (firstRecord == wholeRecords && (!check || partBytes == 0))) return read;
    in.seekg(static_cast<std::streamoff>(firstRecord * RecordSize));
    std::array<char, RecordSize> record{};
    // A maxRecords of 0 reads and checks nothing. Reaching maxRecords stops the loop before the
    // next record is checked.
    for (std::uint64_t number = firstRecord; number <= wholeRecords && read.Texts.size() < maxRecords; ++number) {
        const std::size_t bytes = number < wholeRecords ? RecordSize : partBytes;
        // A failed read, such as from a file shortened after its length was taken, ends the
        // reading with what has been read so far.
        if (bytes == 0 || !in.read(record.data(), static_cast<std::streamsize>(bytes))) break;
        if (check && !IsRecord(std::string_view(record.data(), bytes))) {
            read.Foreign = number;
            break;
        }
        // The partial record at the end is checked, never shown.
        if (number == wholeRecords) break;
        // Each text ends at the record's first zero byte.
        read.Texts.emplace_back(record.begin(), std::find(record.begin(), record.end(), '\0'));
    }
    return read;
}
