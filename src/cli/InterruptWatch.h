#pragma once
// Signals that end `outbrax-cli run` and `ensemble` early: Ctrl+C (SIGINT),
// SIGTERM, SIGHUP (a closed terminal or SSH session), SIGUSR1 and SIGPIPE (a
// closed pipe or connection). The run is stopped as the desktop program's Stop
// does, within the cycle it is in (a cycle cut short shows nothing), so that
// its log, results file and snapshot are closed and complete, and it says
// which signal stopped it; the command then exits with 128 + the signal's
// number (130, 143, 129, 138, 141), as a shell reports a command ended by that
// signal. A second SIGINT, SIGTERM or SIGUSR1 ends the program at once;
// further SIGHUPs and SIGPIPEs, which a closed terminal or pipe sends by
// itself, are ignored, so that the program still completes its files and
// writes to the closed pipe fail.

#include <array>
#include <csignal>
#include <string>

#include "StopRequest.h"

class CInterruptWatch : public CStopRequest {
public:
    // Takes over the signals until destroyed.
    CInterruptWatch();
    ~CInterruptWatch() override;
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

    // 128 + the first signal that came; 0 when none did.
    int ExitStatus() const override;
    // "signal SIGTERM" and the like.
    std::string Reason() const override;
    // "SIGTERM" and the like for a signal watched; the number for others.
    static std::string SignalName(int signal);

private:
    static constexpr std::array<int, 5> Watched{SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGPIPE};
    std::array<struct sigaction, Watched.size()> Old{};
};
