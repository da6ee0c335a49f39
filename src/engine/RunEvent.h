#pragma once
// A self-resetting event: Set releases one waiter (or the next one to wait)
// and the event is unset again. Abandon releases every wait for good, so a
// run being torn down never blocks on a partner that is gone.

#include <chrono>
#include <condition_variable>
#include <mutex>

class CRunEvent {
public:
    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Signalled = true;
        }
        Condition.notify_one();
    }

    void Reset()
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Signalled = false;
    }

    void Wait()
    {
        std::unique_lock<std::mutex> lock(Mutex);
        Condition.wait(lock, [this] { return Signalled || Abandoned; });
        Signalled = false;
    }

    // Waits at most the given time; true when the event was set.
    bool WaitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(Mutex);
        if (!Condition.wait_for(lock, timeout, [this] { return Signalled || Abandoned; })) return false;
        Signalled = false;
        return true;
    }

    void Abandon()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Abandoned = true;
        }
        Condition.notify_all();
    }

private:
    std::mutex Mutex;
    std::condition_variable Condition;
    bool Signalled = false;
    bool Abandoned = false;
};
