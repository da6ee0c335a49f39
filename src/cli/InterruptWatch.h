#pragma once
// Ctrl+C and SIGTERM during `outbrax-cli run`: the run is stopped as the
// desktop program's Stop does, at the top of its next cycle, so that its log,
// results file and snapshot are closed and complete; the command then exits
// with 128 + the signal's number (130, 143), as a shell reports a command
// ended by that signal. A second signal ends the program at once.

#include <csignal>

class CModelRun;

class CInterruptWatch {
public:
    // Takes over SIGINT and SIGTERM until destroyed.
    CInterruptWatch();
    ~CInterruptWatch();
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

    // Waits for the run's thread to end, stopping the run when a signal comes.
    void WaitFor(CModelRun& run) const;
    // 128 + the first signal that came; 0 when none did.
    int ExitStatus() const;

private:
    struct sigaction OldInterrupt {};
    struct sigaction OldTerminate {};
};
