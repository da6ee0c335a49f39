#pragma once
// Runs the draw-free half of a step's work on cells on two threads, ahead of
// the half that takes draws, which the run's thread does in order.
//
// The stage and mixing steps go through the occupied cells of an area in
// order, and most of their time goes on reading every host of every cell
// (whose records lie anywhere in memory) before any draw is made: counting
// down the stages that go on, finding the sources of infection. That part
// touches nothing but the cell and its own hosts, so it can be done for
// many cells at once. The walk is cut into pieces; both threads prepare
// pieces, each taking the next one nobody has taken, and the run's thread
// goes through the prepared pieces in order, making the draws for the
// cells that have draws to make, exactly as it would alone. When the piece
// it needs next is not ready yet, it prepares a later one itself. The draws
// and everything that depends on them therefore come in the same order,
// and the results are those of one thread.
//
// A piece is prepared by one thread and finished later by the run's
// thread, and the cells of different pieces are different; while the
// pipeline runs, the run's thread may change, besides the cells of the
// piece it finishes, only what lies outside every cell and its hosts
// (group arrays, records, the log).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "ConnectionEntry.h"
#include "HostArena.h"
#include "Human.h"
#include "SpinWait.h"

class CLocationCell;
class CMoveApplier;

class CCellPipeline {
public:
    // One cell of a prepared piece that has work for the run's thread: where
    // its entries end in the piece's lists (they start where the previous
    // cell's end), and one number its preparation found.
    struct CCellWork {
        CLocationCell* Cell;
        std::uint32_t HostsEnd;
        std::uint32_t SourcesEnd;
        std::uint32_t CopiesEnd;
        int Found;
    };
    // Where a cell's entries start in the lists of its block.
    struct CStarts {
        std::uint32_t Hosts;
        std::uint32_t Sources;
        std::uint32_t Copies;
    };
    struct CBlock {
        std::vector<CCellWork> Cells;
        std::vector<CHostArena::Number> Hosts;
        std::vector<CConnectionEntry> Sources;
        std::vector<CHuman> Copies;

        // Hands the cell over with the entries appended since the last one.
        void Add(CLocationCell* cell, int found)
        {
            Cells.push_back({cell, static_cast<std::uint32_t>(Hosts.size()),
                             static_cast<std::uint32_t>(Sources.size()), static_cast<std::uint32_t>(Copies.size()),
                             found});
        }
    };
    using PrepareFn = std::function<void(std::size_t piece, CBlock& out)>;

    // Uses `helper`'s thread besides the caller's; the helper must have
    // nothing else in hand while the pipeline runs.
    explicit CCellPipeline(CMoveApplier& helper);
    ~CCellPipeline();
    CCellPipeline(const CCellPipeline&) = delete;
    CCellPipeline& operator=(const CCellPipeline&) = delete;

    // Prepares pieces 0 .. pieces - 1 with prepare (on either thread), and
    // calls consume(block, cell, starts) on this thread for every cell
    // handed over, in the order of the pieces and of the cells in each: with
    // the piece's block, the cell's place in it (so that the cells after it
    // can be fetched into cache) and where its entries start in the lists.
    // Returns when all is done. What either side throws (a stop request,
    // want of memory) ends both and is thrown here: the helper's failure
    // when the run's thread comes to the piece that failed.
    template <class ConsumeFn> void Run(std::size_t pieces, PrepareFn prepare, ConsumeFn&& consume);

private:
    // How many pieces may be prepared and not yet finished.
    static constexpr std::size_t Window = 8;
    static constexpr std::chrono::microseconds SpinLimit{100};

    struct CSlot {
        CBlock Block;
        // One more than the number of the piece the block holds once it is
        // prepared.
        alignas(64) std::atomic<std::size_t> Ready{0};
        bool Failed = false;
    };

    void Start(std::size_t pieces, PrepareFn prepare);
    // Takes the next piece nobody has taken, if it may be prepared now.
    bool Claim(std::size_t& piece);
    void PrepareClaimed(std::size_t piece);
    void HelperMain();
    // The run's side: the block of `piece` once prepared, preparing later
    // pieces while it waits.
    CBlock& Await(std::size_t piece);
    void Release(std::size_t piece);
    // Stops the helper's side if it still runs and waits for it.
    void Finish();

    CMoveApplier& Helper;
    std::unique_ptr<CSlot[]> Slots;
    PrepareFn Prepare;
    std::size_t Pieces = 0;
    alignas(64) std::atomic<std::size_t> Claimed{0};
    alignas(64) std::atomic<std::size_t> Finished{0};
    std::atomic<bool> Cancelled{false};
    std::exception_ptr Failure;
    CSpinWait HelperSpin{SpinLimit};
    CSpinWait RunSpin{SpinLimit};
};

template <class ConsumeFn> void CCellPipeline::Run(std::size_t pieces, PrepareFn prepare, ConsumeFn&& consume)
{
    Start(pieces, std::move(prepare));
    // However the loop ends, the helper is stopped before the cells it may
    // be working on are touched again.
    struct CFinishAtEnd {
        CCellPipeline& Pipeline;
        ~CFinishAtEnd() { Pipeline.Finish(); }
    } finish{*this};
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        CBlock& block = Await(piece);
        CStarts starts{0, 0, 0};
        for (std::size_t cell = 0; cell < block.Cells.size(); ++cell) {
            consume(block, cell, starts);
            const CCellWork& work = block.Cells[cell];
            starts = {work.HostsEnd, work.SourcesEnd, work.CopiesEnd};
        }
        Release(piece);
    }
}
