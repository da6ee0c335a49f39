/*
 * Checks CHostPool over sequences of Reserve and New calls. For each sequence the test expects the
 * same count of hosts made, no two at one address, ids kept in creation order, and MemoryBytes
 * equal to the expected room in hosts times sizeof(CHuman).
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HostPool.h"

namespace {

// A step either reserves room for some hosts or creates some.
struct PoolStep {
    bool Reserve;
    std::size_t Hosts;
};

struct PoolCase {
    const char* Name;
    std::vector<PoolStep> Steps;
    std::size_t Capacity;  // hosts the pool has room for at the end
};

TEST(HostPool, HostsKeepTheirPlaceAndReservedRoomIsExact)
{
    constexpr std::size_t block = CHostPool::SmallestBlock;
    constexpr std::size_t large = 64 * CHostPool::BlockSize;
    // For example, "creating past the reserved room" reserves 5 hosts and then makes 7, so the
    // pool ends with those 5 plus one smallest block.
    const PoolCase cases[] = {
        {"blocks on demand", {{false, 3}}, block},
        {"reserved population", {{true, 25000}, {false, 25000}, {true, 60000}, {false, 60000}}, 85000},
        {"reserve uses the room left", {{false, 10}, {true, block - 10}, {false, block - 10}}, block},
        {"reserve beyond the room left", {{false, 10}, {true, block}, {false, block}}, block + 10},
        {"creating past the reserved room", {{true, 5}, {false, 7}}, 5 + block},
        {"added blocks grow with the pool", {{true, 32 * block * 3}, {false, 32 * block * 3 + 1}}, 32 * block * 3 + 3 * block},
        {"added blocks stay bounded", {{true, large}, {false, large + 1}}, large + CHostPool::BlockSize},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CHostPool pool;
        std::vector<CHuman*> created;
        for (const PoolStep& step : c.Steps) {
            if (step.Reserve) {
                pool.Reserve(step.Hosts);
                continue;
            }
            // Ids start at 1 and follow creation order; the loop at the end checks each host still
            // has its own.
            for (std::size_t i = 0; i < step.Hosts; ++i) created.push_back(pool.New(static_cast<HostId>(created.size() + 1)));
        }
        EXPECT_EQ(pool.Count(), created.size());
        EXPECT_EQ(pool.MemoryBytes(), c.Capacity * sizeof(CHuman));
        EXPECT_EQ(std::set<CHuman*>(created.begin(), created.end()).size(), created.size());
        for (std::size_t i = 0; i < created.size(); ++i) ASSERT_EQ(created[i]->Id(), static_cast<HostId>(i + 1));
    }
}

} // namespace
