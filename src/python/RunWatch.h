#pragma once
// Runs a prepared session for Python and watches it. The cycles go on the
// session's run thread without Python's lock, while the calling thread
// waits in slices of 50 ms and between them checks, under the lock, for
// signals that Python's handlers turn into exceptions (Ctrl+C into
// KeyboardInterrupt). Python runs its signal handlers only on its main
// thread, so the watching is done there and not on a thread of its own.
// When a handler raises, the run is stopped as `outbrax-cli` stops it on a
// signal, within the cycle it is in; the exception is raised again once the
// run has closed its files.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "RunDriver.h"

class CRunWatch final : public CRunDriver {
public:
    // Called with Python's lock held; returns with it held, the run ended.
    void RunToEnd(CRunSession& session);
    // Raises the exception that stopped the run, if one did.
    void RaiseInterruption();

    // The question on fixable findings, when the run asked it.
    const std::string& Question() const { return AskedQuestion; }

    void RunFinished(CRunSession& session) override;
    bool AskRunWithFixes(CRunSession& session, const std::string& question,
                         const std::vector<std::string>& findings) override;

private:
    // Waits at most a slice for the run to end, without Python's lock.
    bool WaitSlice(const CRunSession& session);
    // Checks for a signal; stops the run when a handler raised.
    void CheckSignals(CRunSession& session);

    std::mutex EndMutex;
    std::condition_variable EndSignal;
    bool Ended = false;
    std::string AskedQuestion;
    std::optional<pybind11::error_already_set> Interruption;
};
