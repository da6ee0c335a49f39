#include <gtest/gtest.h>

#include <vector>

#include "CellCounts.h"

namespace {

// Counts change as hosts come and go; they must stay exact on both sides of
// the one-byte limit, across the widening and after it.
TEST(CellCounts, StayExactAcrossTheOneByteLimit)
{
    struct Change {
        std::size_t Cell;
        int By;
    };
    const Change changes[] = {
        {0, 255}, {1, 3},  {0, -1}, {0, 1},    {0, 1},  // 256: widens
        {1, -3},  {0, -256}, {2, 1000}, {2, -999}, {1, 7},
    };
    CCellCounts counts;
    counts.Reset(3);
    std::vector<int> expected(3, 0);
    for (const Change& change : changes) {
        counts.Add(change.Cell, change.By);
        expected[change.Cell] += change.By;
        for (std::size_t cell = 0; cell < expected.size(); ++cell) {
            ASSERT_EQ(counts[cell], expected[cell]) << "cell " << cell << " after adding " << change.By;
        }
    }
    // A reset starts narrow again, all counts 0.
    counts.Reset(2);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
}

} // namespace
