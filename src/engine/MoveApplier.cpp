/*
 * The run's thread fills chunks from a ring of eight and hands each over by raising HandedOver;
 * the worker thread started in the constructor waits on that count, carries out each chunk in turn
 * (its task, or all its departures and then all its arrivals) and then raises Applied. NextChunk
 * waits only until the slot it would reuse has been carried out, and Drain waits for every chunk.
 * Anything a chunk throws is kept in Failure until ThrowIfFailed is called after Drain.
 */
#include "MoveApplier.h"

#include <utility>

#include "HostArray.h"
#include "LocationCell.h"
#include "SpinWait.h"

namespace {
// How many hosts ahead a chunk's hosts and cells are fetched into cache.
constexpr int Ahead = 16;
} // namespace

CMoveApplier::CMoveApplier() : Ring(std::make_unique<std::array<CChunk, Chunks>>())
{
    Worker = std::thread([this] { ThreadMain(); });
}

CMoveApplier::~CMoveApplier()
{
    // Drain first, so that the extra count below is never taken for a chunk; Quit is stored before
    // that count is released, so the worker sees it.
    Drain();
    Quit.store(true, std::memory_order_relaxed);
    // The carrying thread waits for the count to change.
    HandedOver.fetch_add(1, std::memory_order_release);
    HandedOver.notify_one();
    Worker.join();
}

CMoveApplier::CChunk& CMoveApplier::NextChunk()
{
    const std::uint32_t handed = HandedOver.load(std::memory_order_relaxed);
    // Slot handed % 8 last held chunk handed - 8, so at least handed - 7 chunks must be applied:
    // for handed 10, Applied must reach 3. At the start, 0 - 7 wraps round, and the difference
    // test at once lets all eight slots through.
    WaitForApplied(handed - Chunks + 1);
    return (*Ring)[handed % Chunks];
}

void CMoveApplier::HandOver()
{
    HandedOver.fetch_add(1, std::memory_order_release);
    HandedOver.notify_one();
}

void CMoveApplier::HandOverTask(std::function<void()> task)
{
    NextChunk().Task = std::move(task);
    HandOver();
}

void CMoveApplier::Drain() { WaitForApplied(HandedOver.load(std::memory_order_relaxed)); }

void CMoveApplier::ThrowIfFailed()
{
    if (Failure) std::rethrow_exception(std::exchange(Failure, nullptr));
}

void CMoveApplier::WaitForApplied(std::uint32_t atLeast)
{
    // Counts wrap: compared by their difference.
    const auto done = [&] {
        return static_cast<std::int32_t>(Applied.load(std::memory_order_acquire) - atLeast) >= 0;
    };
    if (ChooserSpin.For(done)) return;
    for (;;) {
        const std::uint32_t seen = Applied.load(std::memory_order_acquire);
        if (static_cast<std::int32_t>(seen - atLeast) >= 0) return;
        // Wakes once Applied differs from seen, or spuriously; the loop tests again.
        Applied.wait(seen, std::memory_order_acquire);
    }
}

void CMoveApplier::ThreadMain()
{
    CSpinWait spin(SpinLimit);
    std::uint32_t applied = 0;
    for (;;) {
        if (!spin.For([&] { return HandedOver.load(std::memory_order_acquire) != applied; })) {
            HandedOver.wait(applied, std::memory_order_acquire);
        }
        // The wait can return without a change.
        if (HandedOver.load(std::memory_order_acquire) == applied) continue;
        if (Quit.load(std::memory_order_relaxed)) return;
        // After a failure the chunks are counted but not carried out: the
        // run ends with the failure as soon as the move drains.
        if (!Failure) {
            try {
                Apply((*Ring)[applied % Chunks]);
            } catch (...) {
                Failure = std::current_exception();
            }
        }
        // Counted even after a failure, so NextChunk and Drain never wait for ever.
        ++applied;
        Applied.store(applied, std::memory_order_release);
        Applied.notify_one();
    }
}

void CMoveApplier::Apply(CChunk& chunk)
{
    if (chunk.Task) {
        // Cleared before running, so that a later move chunk in this slot is not taken for a task.
        std::exchange(chunk.Task, nullptr)();
        return;
    }
    const int count = chunk.Count;
    for (int i = 0; i < count; ++i) {
        // Fetching hosts and cells Ahead places early hides their memory latency.
        if (i + Ahead < count) {
            CHostArray::Prefetch(CHostArena::HostAt(chunk.Hosts[i + Ahead]));
            if (const CLocationCell* leaving = chunk.Departures[i + Ahead]) leaving->PrefetchCell();
        }
        if (CLocationCell* leaving = chunk.Departures[i]) {
            leaving->LeaveAlreadyCounted(CHostArena::HostAt(chunk.Hosts[i]));
        }
    }
    for (int i = 0; i < count; ++i) {
        if (i + Ahead < count) {
            if (const CLocationCell* arriving = chunk.Destinations[i + Ahead]) arriving->PrefetchCell();
        }
        if (CLocationCell* arriving = chunk.Destinations[i]) {
            arriving->AddHostAlreadyCounted(CHostArena::HostAt(chunk.Hosts[i]));
        }
    }
}
