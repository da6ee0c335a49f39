/*
 * RunFinished sets Ended under EndMutex to wake the slice waits on the Python thread. Between
 * slices, that thread checks for signals and holds any exception a handler raised until
 * RaiseInterruption restores it.
 */
#include "RunWatch.h"

#include <chrono>

#include "RunSession.h"

namespace py = pybind11;

namespace {
constexpr std::chrono::milliseconds Slice{50};
} // namespace

void CRunWatch::RunToEnd(CRunSession& session)
{
    session.Start();
    while (!WaitSlice(session)) CheckSignals(session);
    // The final wait gives up Python's lock; the lock is taken back when release leaves scope.
    py::gil_scoped_release release;
    session.Wait();
}

bool CRunWatch::WaitSlice(const CRunSession& session)
{
    py::gil_scoped_release release;
    std::unique_lock<std::mutex> lock(EndMutex);
    // A run that ends tells RunFinished; one that ended otherwise is no
    // longer running.
    return EndSignal.wait_for(lock, Slice, [&] { return Ended || !session.IsRunning(); });
}

void CRunWatch::CheckSignals(CRunSession& session)
{
    // Once an exception is held, signals are no longer checked, so the run is stopped only once.
    if (Interruption || PyErr_CheckSignals() == 0) return;
    // Taken from Python's error state, to be raised once the run has ended.
    Interruption.emplace();
    session.StopFor(Interruption->matches(PyExc_KeyboardInterrupt) ? "signal SIGINT"
                                                                   : "an exception in a Python signal handler");
}

void CRunWatch::RaiseInterruption()
{
    if (!Interruption) return;
    Interruption->restore();
    Interruption.reset();
    throw py::error_already_set();
}

void CRunWatch::RunFinished(CRunSession&)
{
    {
        std::lock_guard<std::mutex> lock(EndMutex);
        Ended = true;
    }
    EndSignal.notify_all();
}

bool CRunWatch::AskRunWithFixes(CRunSession& session, const std::string& question, const std::vector<std::string>&)
{
    // Answers with the session's default instead of asking, and keeps the question for Question().
    AskedQuestion = question;
    return session.DefaultAnswer();
}
