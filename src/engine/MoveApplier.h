#pragma once
// Carries out the hosts' moves of the move step on a thread of its own,
// chunk by chunk, behind the thread that chooses where they go; and does
// other work of the run's thread beside it (putting arrays in order).
//
// Choosing a host's new cell needs only the host's current cell and the
// compact cell counts, and it takes the run's draws, so it stays on the
// run's thread: that thread counts each departure and arrival at once and
// hands the chunk over. Taking each host out of its old cell's array and
// appending it to its new cell's is the costly part (two cells anywhere in
// memory), and that is done here, in the chunk's order, chunk after chunk.
// Every cell's array therefore sees the same departures and arrivals in the
// same order as when one thread does both, and ends up the same.
//
// While chunks are in hand, the choosing thread must not read what this
// thread writes: the host arrays of cells, their flags, and the CellIndex
// and CurrentCell of hosts already handed over. (The choosing thread writes
// the GroupListIndex of the hosts it chooses for, which this thread never
// reads.)

#include <array>
#include <chrono>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "HostArena.h"
#include "SpinWait.h"

class CHuman;
class CLocationCell;

class CMoveApplier {
public:
    static constexpr int ChunkHosts = 1024;
    struct CChunk {
        const CHostArena::Number* Hosts = nullptr;
        int Count = 0;
        // Per host: the cell it leaves (none: it stays out of every cell's
        // array) and the cell it arrives in (none: it does not move).
        std::array<CLocationCell*, ChunkHosts> Departures{};
        std::array<CLocationCell*, ChunkHosts> Destinations{};
        // Other work to do instead of moves, when set.
        std::function<void()> Task;
    };

    CMoveApplier();
    ~CMoveApplier();
    CMoveApplier(const CMoveApplier&) = delete;
    CMoveApplier& operator=(const CMoveApplier&) = delete;

    // The chunk to fill next; waits while every chunk is still in hand.
    CChunk& NextChunk();
    // Hands over the chunk NextChunk gave.
    void HandOver();
    // Hands over work that shares nothing with what the calling thread does
    // until the next Drain.
    void HandOverTask(std::function<void()> task);
    // Waits until every chunk handed over has been carried out. Never
    // throws, so that it can end a move that a stop request cuts short.
    void Drain();
    // After Drain: rethrows what carrying out a chunk threw (want of memory).
    void ThrowIfFailed();

private:
    static constexpr std::uint32_t Chunks = 8;
    // Chunks follow one another within microseconds while a group moves, so
    // both sides spin a while before they sleep; between moves the carrying
    // thread sleeps.
    static constexpr std::chrono::microseconds SpinLimit{100};

    void ThreadMain();
    static void Apply(CChunk& chunk);
    void WaitForApplied(std::uint32_t atLeast);

    std::unique_ptr<std::array<CChunk, Chunks>> Ring;
    // Chunks handed over and carried out so far; they only grow (and wrap).
    alignas(64) std::atomic<std::uint32_t> HandedOver{0};
    alignas(64) std::atomic<std::uint32_t> Applied{0};
    std::atomic<bool> Quit{false};
    std::exception_ptr Failure;
    CSpinWait ChooserSpin{SpinLimit};
    std::thread Worker;
};
