/*
 * Turns a run's log records into messages of time, kind and text. OfRun picks the kept bytes or
 * the log file, and OfFile and OfBytes cut them into record lines. OfLine splits each line into
 * its stamp, its kind's prefix and the rest.
 */
#include "LogMessages.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "LogKind.h"
#include "RunLogFile.h"
#include "RunSession.h"
#include "UtcTime.h"

namespace {
constexpr std::string_view StampStart = "GMT: ";
constexpr std::string_view StampEnd = " | ";
constexpr std::size_t RecordsPerRead = 100000;
} // namespace

std::vector<CLogMessage> CLogMessages::OfRun(const CRunSession& session)
{
    const CRunLogFile& log = session.LogFile();
    if (log.KeptInMemory()) return OfBytes(log.KeptBytes());
    if (session.LogPath().empty()) return {};
    return OfFile(session.LogPath());
}

std::vector<CLogMessage> CLogMessages::OfFile(const std::string& path)
{
    std::vector<CLogMessage> messages;
    // Records are read 100000 at a time; a batch shorter than that, or one that cannot be read,
    // ends the list with what was read so far.
    for (std::uint64_t first = 0;; first += RecordsPerRead) {
        const auto records = CRunLogFile::ReadRecords(path, first, RecordsPerRead);
        if (!records) return messages;
        for (const std::string& line : *records) messages.push_back(OfLine(line));
        if (records->size() < RecordsPerRead) return messages;
    }
}

std::vector<CLogMessage> CLogMessages::OfBytes(std::string_view bytes)
{
    std::vector<CLogMessage> messages;
    // A trailing part shorter than a record is ignored, and each record ends at its first NUL
    // byte, or fills its whole size when it has none.
    for (std::size_t at = 0; at + CRunLogFile::RecordSize <= bytes.size(); at += CRunLogFile::RecordSize) {
        const std::string_view record = bytes.substr(at, CRunLogFile::RecordSize);
        messages.push_back(OfLine(std::string(record.substr(0, record.find('\0')))));
    }
    return messages;
}

CLogMessage CLogMessages::OfLine(const std::string& line)
{
    CLogMessage message;
    std::string rest = line;
    const std::size_t end = line.find(StampEnd);
    // Without both "GMT: " at the start and " | " in the line, the whole line is the text and Time
    // stays empty.
    if (line.rfind(StampStart, 0) == 0 && end != std::string::npos) {
        message.Time = IsoTime(line.substr(StampStart.size(), end - StampStart.size()));
        rest = line.substr(end + StampEnd.size());
    }
    // "*Info: " before "Info: ", which it does not begin with anyway.
    static const std::array<std::pair<LogKind, const char*>, 4> kinds{
        {{LogKind::Error, "Error"}, {LogKind::Warning, "Warning"}, {LogKind::MarkedInfo, "MarkedInfo"},
         {LogKind::Info, "Info"}}};
    for (const auto& [kind, name] : kinds) {
        const std::string_view prefix = CRunLogFile::KindPrefix(kind);
        if (rest.rfind(prefix, 0) == 0) {
            message.Kind = name;
            rest.erase(0, prefix.size());
            break;
        }
    }
    message.Text = std::move(rest);
    return message;
}

std::string CLogMessages::IsoTime(const std::string& stamp)
{
    char month[16] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The day need not have two digits: "March 7, 2010 14:00:00" gives "2010-03-07T14:00:00", and
    // a month name that matches none of the twelve returns the stamp unchanged.
    if (std::sscanf(stamp.c_str(), "%15s %d, %d %d:%d:%d", month, &day, &year, &hour, &minute, &second) != 6) {
        return stamp;
    }
    for (int m = 1; m <= 12; ++m) {
        if (EnglishMonthName(m) != month) continue;
        char iso[32];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", year, m, day, hour, minute, second);
        return iso;
    }
    return stamp;
}
