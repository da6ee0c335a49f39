/*
 * Checks that a CHuman holds any identifier up to CHuman::MaxId next to the largest disease and
 * group numbers, and that CRunState::NewHost refuses to go past MaxId. CHostTables turns disease
 * and group-population pointers into numbers stored on the host, counting from 1 in order of first
 * use with 0 for none. It also maps a host's number back to the pointer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Disease.h"
#include "GroupPopulation.h"
#include "GroupsForAreaItem.h"
#include "HostTables.h"
#include "Human.h"
#include "RunState.h"

namespace {

TEST(HostRecord, KeepsEveryIdentifierUpToTheLargest)
{
    // Ids on both sides of the 32-bit boundary, a 40-bit value and the maximum. The other two
    // fields are set to their largest values first, so an id that spilled into them, or they into
    // it, would show.
    const HostId ids[] = {0, 1, 0xFFFFFFFFLL, 0x100000000LL, 0x1234567890LL, CHuman::MaxId};
    for (const HostId id : ids) {
        SCOPED_TRACE("id " + std::to_string(id));
        CHuman host;
        host.SetDiseaseNumber(0xFFFF);
        host.SetGroupNumber(0xFFFFFFFFu);
        host.SetId(id);
        EXPECT_EQ(host.Id(), id);
        EXPECT_EQ(host.DiseaseNumber(), 0xFFFF);
        EXPECT_EQ(host.GroupNumber(), 0xFFFFFFFFu);
    }
}

TEST(HostRecord, NewHostsStopAtTheLargestIdentifier)
{
    CRunState run;
    run.NextHostId = CHuman::MaxId;
    EXPECT_EQ(run.NewHost()->Id(), CHuman::MaxId);
    EXPECT_THROW(run.NewHost(), std::overflow_error);
}

TEST(HostTables, GiveEachDiseaseOneNumberAndNoneZero)
{
    CDisease flu("Flu");
    CDisease measles("Measles");
    CHostTables tables;
    CHuman host;
    EXPECT_EQ(tables.DiseaseOf(host), nullptr);
    EXPECT_EQ(tables.GroupOf(host), nullptr);

    struct Step {
        const CDisease* Disease;
        std::uint16_t Number;
    };
    // Flu takes 1 and Measles 2 on first use, and Flu met again keeps 1. Clearing with nullptr
    // stores 0, and Measles afterwards is still 2, so clearing frees no number.
    const Step steps[] = {{&flu, 1}, {&measles, 2}, {&flu, 1}, {nullptr, 0}, {&measles, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Disease ? step.Disease->Name : std::string("none"));
        tables.SetDisease(host, step.Disease);
        EXPECT_EQ(host.DiseaseNumber(), step.Number);
        EXPECT_EQ(tables.DiseaseOf(host), step.Disease);
    }
}

// Numbers follow the order of first use, and a population met again keeps
// its number, among thousands as among a few.
TEST(HostTables, NumberGroupPopulationsInTheOrderOfTheirFirstUse)
{
    auto group = std::make_shared<CGroup>("Adults");
    const GroupsForAreaItem entry(group);
    std::vector<std::unique_ptr<CGroupPopulation>> populations;
    for (int i = 0; i < 5000; ++i) populations.push_back(std::make_unique<CGroupPopulation>(nullptr, entry, group));
    CHostTables tables;
    for (std::size_t i = 0; i < populations.size(); ++i) {
        ASSERT_EQ(tables.GroupNumber(populations[i].get()), i + 1);
    }
    const std::size_t again[] = {0, 4999, 2500, 0};
    for (const std::size_t i : again) {
        CHuman host;
        tables.SetGroup(host, populations[i].get());
        EXPECT_EQ(host.GroupNumber(), i + 1);
        EXPECT_EQ(tables.GroupOf(host), populations[i].get());
    }
    EXPECT_EQ(tables.GroupNumber(nullptr), 0u);
}

} // namespace
