#include "InterruptWatch.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "ModelRun.h"

namespace {

// The first signal that came, 0 until then. The handler does nothing else
// (a lock-free atomic is safe to set there, on whichever thread the signal
// lands): the run is stopped from the thread that waits for it.
std::atomic<int> Received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteSignal(int signal)
{
    int none = 0;
    Received.compare_exchange_strong(none, signal);
}

void Take(int signal, struct sigaction& old)
{
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on; the handler is used once, so that a
    // second Ctrl+C ends a program that does not stop soon enough.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, &old);
}

} // namespace

CInterruptWatch::CInterruptWatch()
{
    Received.store(0);
    Take(SIGINT, OldInterrupt);
    Take(SIGTERM, OldTerminate);
}

CInterruptWatch::~CInterruptWatch()
{
    sigaction(SIGINT, &OldInterrupt, nullptr);
    sigaction(SIGTERM, &OldTerminate, nullptr);
}

void CInterruptWatch::WaitFor(CModelRun& run) const
{
    bool stopped = false;
    while (run.IsRunning()) {
        if (Received.load() != 0 && !stopped) {
            run.Stop();
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.JoinThread();
}

int CInterruptWatch::ExitStatus() const
{
    const int signal = Received.load();
    return signal == 0 ? 0 : 128 + signal;
}
