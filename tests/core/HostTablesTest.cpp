#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Disease.h"
#include "HostTables.h"
#include "Human.h"
#include "RunState.h"

namespace {

TEST(HostRecord, KeepsEveryIdentifierUpToTheLargest)
{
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
    const Step steps[] = {{&flu, 1}, {&measles, 2}, {&flu, 1}, {nullptr, 0}, {&measles, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Disease ? step.Disease->Name : std::string("none"));
        tables.SetDisease(host, step.Disease);
        EXPECT_EQ(host.DiseaseNumber(), step.Number);
        EXPECT_EQ(tables.DiseaseOf(host), step.Disease);
    }
}

} // namespace
