#pragma once
// A self-resetting event: Set releases one waiter (or the next one to wait)
// and the event is unset again. Abandon releases every wait for good, so a
// run being torn down never blocks on a partner that is gone.
//
// A partner that answers at once (the user interface acknowledging a
// message while a run logs thousands a second) is waited for by a short
// spin; only a slower one puts the waiter to sleep. Set touches the lock
// only when somebody sleeps.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "SpinWait.h"

class CRunEvent {
public:
    // How long a waiter spins before it sleeps.
    static constexpr std::chrono::microseconds SpinTime{50};

    void Set()
    {
        Signalled.store(true);
        WakeSleepers(false);
    }

    void Reset() { Signalled.store(false); }

    void Wait()
    {
        if (Spin.For([this] { return TakeSignal(); })) return;
        std::unique_lock<std::mutex> lock(Mutex);
        ++Sleepers;
        Condition.wait(lock, [this] { return TakeSignal() || Abandoned.load(); });
        --Sleepers;
    }

    // Waits at most the given time; true when the event was set.
    bool WaitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(Mutex);
        ++Sleepers;
        const bool set = Condition.wait_for(lock, timeout, [this] { return TakeSignal() || Abandoned.load(); });
        --Sleepers;
        return set;
    }

    void Abandon()
    {
        Abandoned.store(true);
        WakeSleepers(true);
    }

private:
    // The signal is consumed by the one waiter that sees it; an abandoned
    // event stays released for everybody. The flag is read before it is
    // taken, so that a spinning waiter only reads the setter's cache line
    // until the signal is there, instead of pulling it away at every turn.
    bool TakeSignal() { return (Signalled.load() && Signalled.exchange(false)) || Abandoned.load(); }

    // A waiter counts itself a sleeper before it looks at the signal, and a
    // setter looks at the sleepers after setting it, so one of the two
    // always sees the other. Taking the lock waits until a sleeper that is
    // about to block has blocked, so the notification cannot be lost.
    void WakeSleepers(bool all)
    {
        if (Sleepers.load() == 0) return;
        {
            std::lock_guard<std::mutex> lock(Mutex);
        }
        if (all) Condition.notify_all();
        else Condition.notify_one();
    }

    std::mutex Mutex;
    std::condition_variable Condition;
    std::atomic<bool> Signalled{false};
    std::atomic<bool> Abandoned{false};
    std::atomic<int> Sleepers{0};
    CSpinWait Spin{SpinTime};
};
