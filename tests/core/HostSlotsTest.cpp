#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostSlots.h"
#include "Human.h"

namespace {

std::vector<CHuman*> Contents(const CHostSlots& slots) { return {slots.begin(), slots.end()}; }

std::vector<CHuman*> Fill(CHostSlots& slots, std::vector<CHuman>& hosts)
{
    for (CHuman& host : hosts) slots.push_back(&host);
    std::vector<CHuman*> pointers;
    for (CHuman& host : hosts) pointers.push_back(&host);
    return pointers;
}

// Sizes on both sides of the inline room, and one well past the small-array
// growth, so that every way between inline and heap storage is taken.
const int Sizes[] = {0, 1, static_cast<int>(CHostSlots::InlineCapacity), static_cast<int>(CHostSlots::InlineCapacity) + 1,
                     40};

TEST(HostSlots, MovesKeepTheSlotsAndEmptyTheSource)
{
    for (const int size : Sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::vector<CHuman> hosts(static_cast<std::size_t>(size));
        CHostSlots source;
        const std::vector<CHuman*> expected = Fill(source, hosts);

        CHostSlots moved(std::move(source));
        EXPECT_EQ(Contents(moved), expected);
        EXPECT_TRUE(source.empty());

        // Assigning over storage of either kind frees it and takes the other's.
        std::vector<CHuman> others(CHostSlots::InlineCapacity + 3);
        for (const int held : {1, static_cast<int>(others.size())}) {
            CHostSlots target;
            for (int i = 0; i < held; ++i) target.push_back(&others[static_cast<std::size_t>(i)]);
            CHostSlots copy(std::move(moved));
            target = std::move(copy);
            EXPECT_EQ(Contents(target), expected);
            moved = std::move(target);
        }

        source.push_back(&others[0]);
        EXPECT_EQ(Contents(source), std::vector<CHuman*>{&others[0]});
    }
}

TEST(HostSlots, ResizingKeepsTheFrontAndAddsEmptySlots)
{
    for (const int size : Sizes) {
        for (const int length : {0, 1, static_cast<int>(CHostSlots::InlineCapacity) + 1, size + 3, 2 * size + 50}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", length " + std::to_string(length));
            std::vector<CHuman> hosts(static_cast<std::size_t>(size));
            CHostSlots slots;
            std::vector<CHuman*> expected = Fill(slots, hosts);
            expected.resize(static_cast<std::size_t>(length), nullptr);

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
            if (kept > size) continue;
            SCOPED_TRACE("size " + std::to_string(size) + ", kept " + std::to_string(kept));
            std::vector<CHuman> hosts(static_cast<std::size_t>(size));
            CHostSlots slots;
            std::vector<CHuman*> expected = Fill(slots, hosts);
            slots.truncate(static_cast<std::size_t>(kept));
            expected.resize(static_cast<std::size_t>(kept));

            slots.shrink_to_fit();
            EXPECT_EQ(Contents(slots), expected);
            EXPECT_GE(slots.capacity(), static_cast<std::size_t>(kept));
            EXPECT_EQ(slots.HeapBytes() == 0, kept <= static_cast<int>(CHostSlots::InlineCapacity));

            // Growing again after the shrink keeps what was there.
            CHuman extra;
            slots.push_back(&extra);
            expected.push_back(&extra);
            EXPECT_EQ(Contents(slots), expected);
        }
    }
}

} // namespace
