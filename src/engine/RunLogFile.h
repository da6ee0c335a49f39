#pragma once
// The message log of a run: a file of fixed-size records, one per message,
// with nothing between them and no header. A record holds one line of text
//   GMT: February 01, 2006 09:05:03 | Warning: abc
// (the time in UTC with English month names, the kind's prefix and the
// message) followed by zero bytes up to its end. A line is cut to its first
// 299 bytes so that every record keeps at least one zero byte.
//
// Records are written through a buffer, so a run that logs a line per host
// does not make a system call per message; Flush() (and Close()) write them
// out to the file, in the order they were written.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LogKind.h"
#include "LogRecordMemory.h"
#include "OutputFile.h"
#include "RunFileChoice.h"

class CRunLogFile {
public:
    static constexpr std::size_t RecordSize = 300;
    static constexpr std::size_t MaxLineBytes = RecordSize - 1;

    // Closes the log if open, then creates path empty (replacing a file of
    // that name). When that fails because a folder is missing and
    // resultsFolder is not empty, makes that one folder (with makeChain,
    // also any missing above it) and tries once more; folders made for a
    // log that still cannot be created are removed again. The path is kept
    // either way.
    bool Create(const std::string& path, const std::string& resultsFolder, bool makeChain = false);
    // Creates the log of the chosen base name, making resultsFolder as
    // Create does (the chain when the choice's MakeFolders says so). Unless
    // the choice is to replace, the name is claimed: the log is created only
    // when it does not exist yet, so that no two runs ever share their
    // files, and only when the run's results and snapshot do not exist
    // either. When the name is taken, the run is refused or
    // the next free numbered name is claimed, as the choice says. The log
    // path tried last is kept either way.
    bool Claim(const CRunFileChoice& choice, const std::string& resultsFolder);
    // Opens the kept path again to append to it, without emptying it; the
    // log must still be there.
    bool Reopen();
    // Writes out what is buffered; false when that failed.
    bool Flush();
    // Closes the log when open; false when what was buffered could not be written.
    bool Close();
    bool IsOpen() const;
    // Full buffers are written by a thread of their own from now on (see
    // COutputFile::WriteBehind).
    void WriteBehind() { File.WriteBehind(); }
    const std::string& Path() const { return LogPath; }
    // Why the log could not be created or written, in the system's words
    // (or which run file of the name exists already); empty when nothing
    // failed.
    std::string ErrorText() const;

    // From now on the log is kept in memory, written to no file: creating,
    // claiming, reopening and closing it only keep its path (creating and
    // claiming still make the results folder, as for a file), and of its
    // records the first and the last MemoryRecords are kept (see
    // CLogRecordMemory). For a run whose log is wanted only when it fails.
    void KeepInMemory();
    bool KeptInMemory() const { return Memory != nullptr; }
    static constexpr std::size_t MemoryRecords = 10000;
    // The bytes of a log file holding the records kept in memory; where
    // some were let go, a warning record says how many.
    std::string KeptBytes() const;

    // Appends one record for the message, stamped with time; false when the
    // log is not open or the record could not be written.
    bool Write(std::string_view text, LogKind kind, std::time_t time);
    // The same, stamped with the current time.
    bool Write(std::string_view text, LogKind kind);

    // Appends one record per line of text to the existing log at path and
    // closes it again, for what happens after a run has closed its log
    // (its snapshot is saved then). false when that could not be done.
    static bool AppendAfterRun(const std::string& path, std::string_view text, LogKind kind);

    // The line of a record: time stamp, " | ", the kind's prefix, the text,
    // cut to its first 299 bytes.
    static std::string FormatLine(std::string_view text, LogKind kind, std::time_t time);
    // "GMT: February 01, 2006 09:05:03 | ": the start of a record's line.
    static std::string FormatStamp(std::time_t time);
    // "*Error: ", "Warning: ", "Info: ", "*Info: "; nothing for other values.
    static std::string_view KindPrefix(LogKind kind);

    // The texts (each up to its first zero byte) of at most maxRecords whole
    // records from record number firstRecord on; a partial record at the end
    // of the file is left out. None when the file cannot be opened or is a
    // folder.
    static std::optional<std::vector<std::string>> ReadRecords(const std::string& path, std::uint64_t firstRecord,
                                                               std::size_t maxRecords);

    // Records read as ReadRecords does, up to the first one that is not a
    // log's, if any.
    struct CheckedRecords {
        std::vector<std::string> Texts;
        // The record after the texts is not a log's: whole, or the partial
        // record at the end of the file. Its number, counted from 0.
        std::optional<std::uint64_t> Foreign;
    };
    // As ReadRecords, but stops at the first record that cannot be a log's
    // (IsRecord), the partial one at the end of the file included.
    static std::optional<CheckedRecords> ReadCheckedRecords(const std::string& path, std::uint64_t firstRecord,
                                                            std::size_t maxRecords);
    // Whether bytes, a whole record or the partial one at the end of a file,
    // can be a record of a log: they begin with (as much as they hold of)
    // "GMT: ", and no byte but zero follows the first zero byte; a whole
    // record ends in a zero byte.
    static bool IsRecord(std::string_view bytes);

private:
    static std::optional<CheckedRecords> Read(const std::string& path, std::uint64_t firstRecord,
                                              std::size_t maxRecords, bool check);
    bool Open(const std::string& path, COutputFile::Mode mode, const std::string& resultsFolder, bool makeChain);

    COutputFile File;
    std::unique_ptr<CLogRecordMemory> Memory;
    bool MemoryOpen = false;
    std::string LogPath;
    std::string NameTaken;
    // The stamp of the last record written, and its time.
    std::time_t StampTime = 0;
    std::string Stamp;
};
