#pragma once
// A short busy wait for a partner thread that is expected to answer within
// microseconds: cheaper than going to sleep and being woken again, which
// costs tens of microseconds on each side.
//
// Spinning pays only while the partner runs at the same time on another
// processor. When it does not (one processor, or a busy machine that puts
// both threads on one), a spin only delays the partner, so after a few
// spins in a row that ran out of time, the waiter spins only once in a
// while, to find out whether the partner has become quick again. A machine
// with one processor never spins.

#include <atomic>
#include <chrono>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

class CSpinWait {
public:
    explicit CSpinWait(std::chrono::microseconds limit) : Limit(limit) {}

    // Calls ready until it returns true or the time is up; returns what
    // ready returned last.
    template <class Ready> bool For(Ready&& ready)
    {
        if (ready()) return true;
        if (!WorthSpinning()) return false;
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        for (;;) {
            for (int i = 0; i < 16; ++i) {
                Relax();
                if (ready()) {
                    Misses.store(0, std::memory_order_relaxed);
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
        }
        Misses.fetch_add(1, std::memory_order_relaxed);
        return ready();
    }

    // Tells the processor that this is a busy wait.
    static void Relax()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

private:
    static constexpr int MissesBeforeBackingOff = 4;
    static constexpr unsigned TryEvery = 64;

    bool WorthSpinning()
    {
        static const bool several = std::thread::hardware_concurrency() > 1;
        if (!several) return false;
        if (Misses.load(std::memory_order_relaxed) < MissesBeforeBackingOff) return true;
        return Skipped.fetch_add(1, std::memory_order_relaxed) % TryEvery == TryEvery - 1;
    }

    std::chrono::microseconds Limit;
    std::atomic<int> Misses{0};
    std::atomic<unsigned> Skipped{0};
};
