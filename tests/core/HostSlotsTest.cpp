/*
 * Checks CHostSlots, a list of host numbers with room inline and storage on the heap beyond that.
 * The sizes used are 0, 1, exactly the inline room, one past it, and 40. At each size the tests
 * cover moves and move assignment, resize with zero-filled slots, and truncate followed by
 * shrink_to_fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostSlots.h"

namespace {

using Number = CHostSlots::Number;

// Copies the slots in iteration order so they compare with a plain vector.
std::vector<Number> Contents(const CHostSlots& slots) { return {slots.begin(), slots.end()}; }

// Appends hosts first..first+count-1 and returns them.
std::vector<Number> Fill(CHostSlots& slots, int count, Number first = 1)
{
    std::vector<Number> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(first + static_cast<Number>(i));
    for (const Number number : numbers) slots.push_back(number);
    return numbers;
}

// Sizes on both sides of the inline room, and one well past the small-array
// growth, so that every way between inline and heap storage is taken.
const int Sizes[] = {0, 1, static_cast<int>(CHostSlots::InlineCapacity), static_cast<int>(CHostSlots::InlineCapacity) + 1,
                     40};

TEST(HostSlots, MovesKeepTheSlotsAndEmptyTheSource)
{
    for (const int size : Sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        CHostSlots source;
        const std::vector<Number> expected = Fill(source, size);

        CHostSlots moved(std::move(source));
        EXPECT_EQ(Contents(moved), expected);
        EXPECT_TRUE(source.empty());

        // Assigning over storage of either kind frees it and takes the other's.
        const int others = static_cast<int>(CHostSlots::InlineCapacity) + 3;
        // The target first holds 1 number, within inline room, and then InlineCapacity + 3
        // numbers, past it, so assignment replaces storage of both kinds.
        for (const int held : {1, others}) {
            CHostSlots target;
            Fill(target, held, 100);
            CHostSlots copy(std::move(moved));
            target = std::move(copy);
            EXPECT_EQ(Contents(target), expected);
            // The slots go back into moved so that the next round starts from the same contents.
            moved = std::move(target);
        }

        // A moved-from source must still take new numbers.
        source.push_back(100);
        EXPECT_EQ(Contents(source), std::vector<Number>{100});
    }
}

TEST(HostSlots, ResizingKeepsTheFrontAndAddsEmptySlots)
{
    for (const int size : Sizes) {
        for (const int length : {0, 1, static_cast<int>(CHostSlots::InlineCapacity) + 1, size + 3, 2 * size + 50}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", length " + std::to_string(length));
            CHostSlots slots;
            std::vector<Number> expected = Fill(slots, size);
            // Slots added by resize are expected to read 0.
            expected.resize(static_cast<std::size_t>(length), 0);

            slots.resize(static_cast<std::size_t>(length));
            EXPECT_EQ(Contents(slots), expected);
            EXPECT_GE(slots.capacity(), static_cast<std::size_t>(length));
        }
    }
}

TEST(HostSlots, ShrinkingKeepsTheSlotsInUse)
{
    for (const int size : Sizes) {
        for (const int kept : {0, 1, static_cast<int>(CHostSlots::InlineCapacity), size}) {
            // A case that would keep more slots than were filled is skipped.
            if (kept > size) continue;
            SCOPED_TRACE("size " + std::to_string(size) + ", kept " + std::to_string(kept));
            CHostSlots slots;
            std::vector<Number> expected = Fill(slots, size);
            slots.truncate(static_cast<std::size_t>(kept));
            expected.resize(static_cast<std::size_t>(kept));

            slots.shrink_to_fit();
            EXPECT_EQ(Contents(slots), expected);
            EXPECT_GE(slots.capacity(), static_cast<std::size_t>(kept));
            // Heap storage is expected to be freed exactly when the kept slots fit in the inline
            // room.
            EXPECT_EQ(slots.HeapBytes() == 0, kept <= static_cast<int>(CHostSlots::InlineCapacity));

            // Growing again after the shrink keeps what was there.
            slots.push_back(100);
            expected.push_back(100);
            EXPECT_EQ(Contents(slots), expected);
        }
    }
}

} // namespace
