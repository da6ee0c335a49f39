#include <gtest/gtest.h>

#include <new>
#include <set>

#include "HostArena.h"
#include "HostPool.h"

namespace {

TEST(HostArena, NumbersNameTheHostsOfEveryPool)
{
    EXPECT_EQ(CHostArena::Host(0), nullptr);
    EXPECT_EQ(CHostArena::NumberOf(nullptr), 0u);

    // Two pools of a few blocks each, as two runs of one process have.
    CHostPool first;
    CHostPool second;
    std::set<CHostArena::Number> numbers;
    for (int i = 0; i < 5000; ++i) {
        for (CHostPool* pool : {&first, &second}) {
            CHuman* host = pool->New(i);
            const CHostArena::Number number = CHostArena::NumberOf(host);
            ASSERT_NE(number, 0u);
            ASSERT_EQ(CHostArena::Host(number), host);
            ASSERT_TRUE(numbers.insert(number).second) << "number " << number << " given twice";
            host->CyclesLeft = i;  // the memory is there to write
        }
    }
}

TEST(HostArena, FreedRangesAreJoinedAndGivenOutAgain)
{
    CHuman* a = CHostArena::Allocate(1000);
    CHuman* b = CHostArena::Allocate(1000);
    CHuman* c = CHostArena::Allocate(1000);
    CHostArena::Free(b, 1000);
    CHostArena::Free(a, 1000);
    // A range as large as both fits where they were, if nothing came between.
    CHuman* joined = CHostArena::Allocate(2000);
    if (a < b) {
        EXPECT_LE(joined, a);
    }
    joined[1999].CyclesLeft = 1;
    CHostArena::Free(joined, 2000);
    CHostArena::Free(c, 1000);

    // A request beyond the range is refused, and the range still serves.
    EXPECT_THROW(CHostArena::Allocate(CHostArena::Capacity()), std::bad_alloc);
    CHuman* after = CHostArena::Allocate(10);
    EXPECT_NE(CHostArena::NumberOf(after), 0u);
    CHostArena::Free(after, 10);
}

} // namespace
