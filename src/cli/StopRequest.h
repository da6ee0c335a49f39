#pragma once
// What may stop a run or an ensemble before its end: the process's signals
// on the command line (CInterruptWatch), a Cancel button in the desktop
// program. A run is stopped as Stop does, within the cycle it is in, so
// that its files are closed and whole.

#include <string>

class CRunSession;

class CStopRequest {
public:
    virtual ~CStopRequest() = default;

    // 0 until a stop is asked; then the exit status it gives.
    virtual int ExitStatus() const = 0;
    // Why the run stopped, as its log says it ("signal SIGTERM").
    virtual std::string Reason() const = 0;

    // Runs the session to its end on the calling thread, stopping it when a
    // stop is asked.
    void RunToEnd(CRunSession& session) const;
};
