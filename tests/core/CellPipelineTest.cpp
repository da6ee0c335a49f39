#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CellPipeline.h"
#include "MoveApplier.h"

namespace {

struct PipelineCase {
    const char* Name;
    std::size_t Pieces;
    // The piece whose preparation throws, and the cell (counted over the
    // whole run) whose consumption throws; past the end: none.
    std::size_t PrepareThrowsAt;
    std::size_t ConsumeThrowsAt;
    const char* Thrown;
};

// Piece p hands over p % 5 cells; cell c of the walk carries c as what its
// preparation found and c, c + 1 as its host entries.
std::size_t CellsOf(std::size_t piece) { return piece % 5; }

TEST(CellPipeline, CellsArriveInTheWalksOrderAndFailuresEndTheRunCleanly)
{
    constexpr std::size_t None = 1000000;
    const PipelineCase cases[] = {
        {"many pieces, more than the window", 200, None, None, nullptr},
        {"one piece", 1, None, None, nullptr},
        {"no piece", 0, None, None, nullptr},
        {"a stop while finishing a cell", 100, None, 57, "stop"},
        {"want of memory while preparing a piece", 100, 31, None, "prepare"},
        {"the first piece fails", 10, 0, None, "prepare"},
        {"after failures the pipeline runs whole again", 150, None, None, nullptr},
    };
    CMoveApplier helper;
    CCellPipeline pipeline(helper);
    for (const PipelineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first cell of each piece, counted over the walk.
        std::vector<std::size_t> firstCell(c.Pieces + 1, 0);
        for (std::size_t p = 0; p < c.Pieces; ++p) firstCell[p + 1] = firstCell[p] + CellsOf(p);
        std::vector<int> seen;
        std::string thrown;
        try {
            pipeline.Run(
                c.Pieces,
                [&](std::size_t piece, CCellPipeline::CBlock& out) {
                    if (piece == c.PrepareThrowsAt) throw std::runtime_error("prepare");
                    for (std::size_t i = 0; i < CellsOf(piece); ++i) {
                        const auto cell = static_cast<CHostArena::Number>(firstCell[piece] + i);
                        out.Hosts.push_back(cell);
                        out.Hosts.push_back(cell + 1);
                        out.Add(nullptr, static_cast<int>(cell));
                    }
                },
                [&](CCellPipeline::CBlock& block, std::size_t cell, CCellPipeline::CStarts starts) {
                    const CCellPipeline::CCellWork& work = block.Cells[cell];
                    if (static_cast<std::size_t>(work.Found) == c.ConsumeThrowsAt) throw std::runtime_error("stop");
                    ASSERT_EQ(work.HostsEnd - starts.Hosts, 2u);
                    EXPECT_EQ(block.Hosts[starts.Hosts], static_cast<CHostArena::Number>(work.Found));
                    seen.push_back(work.Found);
                });
        } catch (const std::runtime_error& e) {
            thrown = e.what();
        }
        EXPECT_EQ(thrown, c.Thrown ? c.Thrown : "");
        // The cells in order, none after a failure. A failed preparation
        // ends the run at once when the run's thread made it, ahead of the
        // piece it was waiting for, so fewer cells may come before it.
        const std::size_t before = std::min(c.ConsumeThrowsAt, firstCell[std::min(c.PrepareThrowsAt, c.Pieces)]);
        if (c.PrepareThrowsAt < c.Pieces) {
            ASSERT_LE(seen.size(), before);
        } else {
            ASSERT_EQ(seen.size(), before);
        }
        for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(i));
    }
}

} // namespace
