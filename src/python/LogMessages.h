#pragma once
// The messages of a run's log as the module gives them: for each record its
// time (as ISO 8601 text in UTC, "2006-02-01T09:05:03"), its kind (Error,
// Warning, Info, MarkedInfo, or empty for a record without a kind's prefix)
// and its text. A record's line is
//   GMT: February 01, 2006 09:05:03 | Warning: abc
// as CRunLogFile writes it.

#include <string>
#include <string_view>
#include <vector>

class CRunSession;

struct CLogMessage {
    std::string Time;
    std::string Kind;
    std::string Text;
};

class CLogMessages {
public:
    // The messages of the session's log: from its file, or from memory when
    // it was kept there. None when it has neither.
    static std::vector<CLogMessage> OfRun(const CRunSession& session);
    // The messages of the records of a log file's bytes.
    static std::vector<CLogMessage> OfBytes(std::string_view bytes);
    // The message of one record's line.
    static CLogMessage OfLine(const std::string& line);

private:
    static std::vector<CLogMessage> OfFile(const std::string& path);
    // "February 01, 2006 09:05:03" as "2006-02-01T09:05:03"; the stamp as it
    // is when it is not of that form.
    static std::string IsoTime(const std::string& stamp);
};
