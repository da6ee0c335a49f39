#include "InterruptWatch.h"

#include <atomic>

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

// A signal that comes again by itself once it came: SIGPIPE with every
// write to the closed pipe, SIGHUP from the shell and again from the system
// when a terminal closes. Only a user sends the others a second time.
bool Repeats(int signal) { return signal == SIGPIPE || signal == SIGHUP; }

void Take(int signal, struct sigaction& old)
{
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on. The handler of a signal that a user
    // sends is used once, so that a second one ends a program that does not
    // stop soon enough; one that repeats by itself keeps the handler.
    action.sa_flags = SA_RESTART | (Repeats(signal) ? 0 : SA_RESETHAND);
    sigaction(signal, &action, &old);
}

} // namespace

CInterruptWatch::CInterruptWatch()
{
    Received.store(0);
    for (std::size_t i = 0; i < Watched.size(); ++i) Take(Watched[i], Old[i]);
}

CInterruptWatch::~CInterruptWatch()
{
    for (std::size_t i = 0; i < Watched.size(); ++i) {
        // After a closed pipe or terminal, what the program still writes or
        // is sent must not end it before it has finished.
        if (Repeats(Watched[i]) && Received.load() != 0) {
            std::signal(Watched[i], SIG_IGN);
            continue;
        }
        sigaction(Watched[i], &Old[i], nullptr);
    }
}

std::string CInterruptWatch::SignalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGUSR1: return "SIGUSR1";
    case SIGPIPE: return "SIGPIPE";
    }
    return std::to_string(signal);
}

std::string CInterruptWatch::Reason() const { return "signal " + SignalName(Received.load()); }

int CInterruptWatch::ExitStatus() const
{
    const int signal = Received.load();
    return signal == 0 ? 0 : 128 + signal;
}
