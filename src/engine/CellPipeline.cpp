/*
 * Shares a ring of Window slots between the run's thread and the helper. Claimed counts pieces
 * handed out, Finished counts pieces the run's thread has released, and each slot's Ready holds
 * the piece number plus one once its block is filled. Either thread claims and prepares pieces,
 * while only the run's thread awaits and releases them, in order. Start comes first and Finish
 * last in each Run.
 */
#include "CellPipeline.h"

#include <utility>

#include "MoveApplier.h"

CCellPipeline::CCellPipeline(CMoveApplier& helper) : Helper(helper), Slots(std::make_unique<CSlot[]>(Window)) {}

CCellPipeline::~CCellPipeline() = default;

void CCellPipeline::Start(std::size_t pieces, PrepareFn prepare)
{
    // The helper is idle: nothing is shared yet.
    for (std::size_t i = 0; i < Window; ++i) {
        Slots[i].Ready.store(0, std::memory_order_relaxed);
        Slots[i].Failed = false;
    }
    Prepare = std::move(prepare);
    Pieces = pieces;
    Claimed.store(0, std::memory_order_relaxed);
    Finished.store(0, std::memory_order_relaxed);
    Cancelled.store(false, std::memory_order_relaxed);
    Failure = nullptr;
    Helper.HandOverTask([this] { HelperMain(); });
}

bool CCellPipeline::Claim(std::size_t& piece)
{
    std::size_t next = Claimed.load(std::memory_order_relaxed);
    for (;;) {
        if (next >= Pieces || Cancelled.load(std::memory_order_relaxed)) return false;
        // The piece's slot is free once the piece Window places before it
        // is finished.
        if (next >= Finished.load(std::memory_order_acquire) + Window) return false;
        // A failed exchange reloads `next`, and the loop checks the limits again. With Window 8
        // and Finished 3, pieces 3 to 10 may be claimed. Piece 11 must wait, because its slot, 11
        // % 8 = 3, still holds piece 3.
        if (Claimed.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) {
            piece = next;
            return true;
        }
    }
}

void CCellPipeline::PrepareClaimed(std::size_t piece)
{
    // Clearing instead of replacing the vectors keeps their capacity from earlier pieces.
    CSlot& slot = Slots[piece % Window];
    slot.Block.Cells.clear();
    slot.Block.Hosts.clear();
    slot.Block.Sources.clear();
    slot.Block.Copies.clear();
    Prepare(piece, slot.Block);
    // Storing piece + 1 instead of a flag tells this piece apart from the one the slot held Window
    // pieces before. 0 means nothing has been prepared.
    slot.Ready.store(piece + 1, std::memory_order_release);
    slot.Ready.notify_one();
}

void CCellPipeline::HelperMain()
{
    for (;;) {
        std::size_t piece = 0;
        if (Claim(piece)) {
            try {
                PrepareClaimed(piece);
            } catch (...) {
                // The run's thread throws it when it comes to the piece.
                Failure = std::current_exception();
                CSlot& slot = Slots[piece % Window];
                slot.Failed = true;
                slot.Ready.store(piece + 1, std::memory_order_release);
                slot.Ready.notify_one();
                return;
            }
            continue;
        }
        if (Cancelled.load(std::memory_order_relaxed) || Claimed.load(std::memory_order_relaxed) >= Pieces) return;
        // Every free slot is taken: wait until the run's thread finishes a
        // piece (or gives up).
        const std::size_t finished = Finished.load(std::memory_order_acquire);
        const auto moved = [&] { return Finished.load(std::memory_order_acquire) != finished; };
        // The helper spins briefly, then blocks until Finished moves.
        if (!HelperSpin.For(moved)) Finished.wait(finished, std::memory_order_acquire);
    }
}

CCellPipeline::CBlock& CCellPipeline::Await(std::size_t piece)
{
    CSlot& slot = Slots[piece % Window];
    const auto ready = [&] { return slot.Ready.load(std::memory_order_acquire) == piece + 1; };
    while (!ready()) {
        std::size_t later = 0;
        if (Claim(later)) {
            // The awaited piece may be in the helper's hands, so the run's thread prepares a later
            // piece meanwhile.
            PrepareClaimed(later);
            continue;
        }
        if (RunSpin.For(ready)) break;
        const std::size_t seen = slot.Ready.load(std::memory_order_acquire);
        // The wait blocks only while Ready still holds `seen`, so a store made after the load is
        // not missed.
        if (seen != piece + 1) slot.Ready.wait(seen, std::memory_order_acquire);
    }
    // A helper failure surfaces only at the failing piece, so the pieces before it are consumed
    // first.
    if (slot.Failed) std::rethrow_exception(Failure);
    return slot.Block;
}

void CCellPipeline::Release(std::size_t piece)
{
    Finished.store(piece + 1, std::memory_order_release);
    Finished.notify_one();
}

void CCellPipeline::Finish()
{
    // A helper waiting for a free slot wakes to the cancellation.
    Cancelled.store(true, std::memory_order_relaxed);
    // This wakes a helper blocked on Finished, and its next Claim then sees the cancellation.
    Finished.fetch_add(1, std::memory_order_release);
    Finished.notify_one();
    Helper.Drain();
    // Dropping the function frees whatever its captures hold.
    Prepare = nullptr;
}
