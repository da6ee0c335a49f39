// Building the run's population: the cells of multi-cell locations, the
// number of hosts of each group with its rounding and the force allocation
// of a shortfall (with the log lines), initial placement, and release.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ContactType.h"
#include "EngineModel.h"

namespace {

using EngineModel::CTestModel;
using Messages = std::vector<std::pair<std::string, LogKind>>;

// The byte count the log reports for a number of hosts: hosts times sizeof(CHuman), worked in 64
// bits.
std::string Bytes(std::int64_t hosts) { return std::to_string(hosts * static_cast<std::int64_t>(sizeof(CHuman))); }

// Printed can be shorter than Fractions, because a group that gets no hosts writes no log lines.
// Allocated holds each group's count before any forced hosts are added.
struct AllocationCase {
    const char* Name;
    int Population;
    std::vector<float> Fractions;
    // How each fraction prints in the log.
    std::vector<std::string> Printed;
    std::vector<int> Allocated;
    // The group given the shortfall, or -1, and the shortfall.
    int Forced;
    int Shortfall;
};

TEST(Allocation, RoundsOnThreeDecimalsAndForceAllocatesAShortfallToTheLargestShare)
{
    // Worked cases: 10 × 0.25 = 2.5 gives 2 and 10 × 0.75 = 7.5 gives 7, and the missing 1 goes to
    // Beta, the larger share. Three shares of 333.5 give 333 each, and the tie sends the 1 to
    // Alpha. With 0.5, 0.5, 0.2, Alpha and Beta reach 10, so Gamma gets nothing. 3.5015 has 0.502
    // on three decimals and rounds up to 4. 3.5005 has 0.500 and rounds down to 3, leaving 999 and
    // one forced to Beta.
    const AllocationCase cases[] = {
        {"shares that add up", 1000, {0.3f, 0.3f, 0.4f}, {"0.300000", "0.300000", "0.400000"}, {300, 300, 400}, -1, 0},
        {"halves round down, the larger share takes the rest", 10, {0.25f, 0.75f}, {"0.250000", "0.750000"}, {2, 7}, 1,
         1},
        {"equal shares: the first takes the rest", 1000, {0.3335f, 0.3335f, 0.3335f},
         {"0.333500", "0.333500", "0.333500"}, {333, 333, 333}, 0, 1},
        {"groups after the population is reached get nothing", 10, {0.5f, 0.5f, 0.2f}, {"0.500000", "0.500000"},
         {5, 5, 0}, -1, 0},
        {"a fractional part of 0.501 rounds up", 1000, {0.0035015f, 0.9964985f}, {"0.003502", "0.996499"}, {4, 996},
         -1, 0},
        {"a fractional part of 0.5005 rounds down", 1000, {0.0035005f, 0.9964995f}, {"0.003500", "0.996499"}, {3, 996},
         1, 1},
    };
    const std::string names[] = {"Alpha", "Beta", "Gamma"};
    for (const AllocationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestModel model;
        auto home = model.AddLocation("Home");
        auto area = model.AddArea("Town", c.Population, {home});
        for (std::size_t g = 0; g < c.Fractions.size(); ++g) {
            model.Populate(*area, model.AddGroup(names[g], {home}), c.Fractions[g]);
        }
        CSimulation& simulation = model.Create();
        // Preparing areas logs only "Area: Town". The log is cleared so the next check sees the
        // allocation lines alone.
        simulation.ResolveAndPrepareAreas();
        EXPECT_EQ(model.Sink.Messages, (Messages{{"Area: Town", LogKind::Info}}));
        model.Sink.Messages.clear();
        simulation.AllocateAll();

        // Expected order: two lines for each group that got hosts, then two for the forced
        // shortfall if there is one, then the area totals, then the run totals.
        Messages expected;
        auto info = [&](std::string text) { expected.emplace_back(std::move(text), LogKind::Info); };
        int total = 0;
        for (std::size_t g = 0; g < c.Printed.size(); ++g) {
            info(names[g] + ": Group  Hosts allocated " + std::to_string(c.Allocated[g]) + " for fraction " +
                 c.Printed[g] + " in Area Town Defined Population " + std::to_string(c.Population));
            info(names[g] + ": Group  Bytes allocated for group = " + Bytes(c.Allocated[g]));
            total += c.Allocated[g];
        }
        if (c.Forced >= 0) {
            const std::string& forced = names[c.Forced];
            info(forced + ": Group  Hosts force allocated " + std::to_string(c.Shortfall) + " in Area Town Population " +
                 std::to_string(c.Population));
            info(forced + ": Group  Bytes allocated for group = " + Bytes(c.Shortfall));
            total += c.Shortfall;
        }
        info("Town: Area  Total hosts allocated for area = " + std::to_string(total) + " for defined population of " +
             std::to_string(c.Population));
        info("Town: Area  Total memory allocated for all groups in bytes = " + Bytes(total));
        info("Run: Run Configuration  Total hosts allocated for all areas = " + std::to_string(total));
        info("Run: Run Configuration  Total memory allocated for all hosts in all groups in all areas = " +
             Bytes(total));
        EXPECT_EQ(model.Sink.Messages, expected);

        for (std::size_t g = 0; g < c.Fractions.size(); ++g) {
            // The forced group's host count is its rounded count plus the shortfall.
            const int extra = static_cast<int>(g) == c.Forced ? c.Shortfall : 0;
            EXPECT_EQ(model.Group(names[g]).Hosts.Size(), c.Allocated[g] + extra) << names[g];
        }
        EXPECT_EQ(model.AreaRun().HostsAllocated, total);
        EXPECT_EQ(model.AreaRun().BytesAllocated, total * static_cast<std::int64_t>(sizeof(CHuman)));
    }
}

TEST(Allocation, HostsAreNumberedInAllocationOrderWithIndicesForTheirGroup)
{
    CTestModel model;
    auto home = model.AddLocation("Home");
    // Five hosts: 0.4 gives Alpha 2 and 0.6 gives Beta 3. Ids run from 1 in allocation order, and
    // NextHostId ends one past the last id, at 6.
    auto area = model.AddArea("Town", 5, {home});
    model.Populate(*area, model.AddGroup("Alpha", {home}), 0.4f);
    model.Populate(*area, model.AddGroup("Beta", {home}), 0.6f);
    CSimulation& simulation = model.Start();
    EXPECT_EQ(EngineModel::IdsOf(model.Group("Alpha").Hosts), (std::vector<HostId>{1, 2}));
    EXPECT_EQ(EngineModel::IdsOf(model.Group("Beta").Hosts), (std::vector<HostId>{3, 4, 5}));
    for (CHuman* host : EngineModel::HostsOf(model.Group("Beta").Hosts)) {
        EXPECT_EQ(host->Stage, InfectionStage::Susceptible);
        EXPECT_EQ(model.Run().Tables.DiseaseOf(*host), nullptr);
        EXPECT_EQ(model.Run().Tables.GroupOf(*host), &model.Group("Beta"));
    }
    EXPECT_EQ(model.Run().NextHostId, 6);
    EngineFixtures::ExpectConsistent(simulation);
}

TEST(Allocation, AnAreaNamedTwiceIsPopulatedTwice)
{
    CTestModel model;
    auto home = model.AddLocation("Home");
    auto area = model.AddArea("Town", 10, {home});
    model.Populate(*area, model.AddGroup("People", {home}), 1.0f);
    // Naming Town a second time in ConfigAreas allocates it twice into the same group: 10 each
    // time, 20 in all, with two area-total lines.
    model.Config->ConfigAreas.emplace_back("Town");
    CSimulation& simulation = model.Create();
    simulation.ResolveAndPrepareAreas();
    simulation.AllocateAll();
    EXPECT_EQ(model.Group("People").Hosts.Size(), 20);
    EXPECT_TRUE(model.Sink.Has("Run: Run Configuration  Total hosts allocated for all areas = 20"));
    EXPECT_EQ(model.Sink.CountStartingWith("Town: Area  Total hosts allocated for area = 10"), 2);
}

TEST(Allocation, AfterReleaseTheFirstNewHostIsNumberOne)
{
    CTestModel model;
    auto a = model.AddLocation("A");
    auto b = model.AddLocation("B");
    auto area = model.AddArea("Town", 3, {a, b});
    model.Populate(*area, model.AddGroup("People", {a, b}), 1.0f);
    CSimulation& simulation = model.Start();
    // One move step advances the group's MovementCycleIndex to 1, so the release below must show
    // that it resets it.
    simulation.Cycle().MoveStep(model.AreaRun());
    ASSERT_EQ(model.Group("People").MovementCycleIndex, 1);

    // After release, the group and location B are empty, MovementCycleIndex is 0 and NextHostId is
    // back at 1.
    simulation.ReleaseHosts();
    EXPECT_EQ(model.Group("People").Hosts.Size(), 0);
    EXPECT_EQ(model.Location("B").HostCount(), 0);
    EXPECT_EQ(model.Group("People").MovementCycleIndex, 0);
    EXPECT_EQ(model.Run().NextHostId, 1);

    simulation.AllocateAll();
    // New hosts are numbered from 1 again, and placement puts all three at A, the first location
    // of their cycle.
    simulation.PlaceAll();
    EXPECT_EQ(model.Group("People").Hosts.At(0)->Id(), 1);
    EXPECT_EQ(EngineModel::IdsOf(model.Location("A").Hosts), (std::vector<HostId>{1, 2, 3}));
}

TEST(Preparation, MultiCellLocationsGetTheirCellsWithTheLocationsContactSlots)
{
    CTestModel model;
    auto shop = model.AddLocation("Shop");
    auto flats = model.AddLocation("Flats", 4);
    // Blood needle stick (bit 1) and sex (bit 4).
    shop->ContactsBitValues = flats->ContactsBitValues = 5;
    auto area = model.AddArea("Town", 0, {shop, flats});
    model.Start();
    // The two set bits fill the first two slots in order, BloodStick and then Sex; the other three
    // stay 0.
    const std::array<int, 5> slots = {ContactType::BloodStick, ContactType::Sex, 0, 0, 0};
    CLocationCell& single = model.Location("Shop");
    // The one-cell Shop is not multi-cell. Flats with 4 cells gets four cells, each with the
    // location's name, area and contact slots.
    EXPECT_FALSE(single.IsMultiCell());
    EXPECT_EQ(single.ContactSlotTypes(), slots);
    CLocationCell& multi = model.Location("Flats");
    ASSERT_EQ(multi.Cells().size(), 4u);
    for (const auto& cell : multi.Cells()) {
        EXPECT_EQ(cell->ContactSlotTypes(), slots);
        EXPECT_EQ(cell->Name(), "Flats");
        EXPECT_EQ(cell->Area(), &model.AreaRun());
    }
}

TEST(InitialPlacement, HostsStartAtTheFirstLocationOfTheirCycleOrInNoCell)
{
    CTestModel model;
    auto home = model.AddLocation("Home", 3);
    auto work = model.AddLocation("Work");
    auto away = model.AddLocation("Away");
    auto area = model.AddArea("Town", 10, {home, work});
    // Workers get 0.6 of 10, which is 6 hosts; Visitors get 0.4, which is 4.
    model.Populate(*area, model.AddGroup("Workers", {home, work}), 0.6f);
    // Away is not one of the town's locations.
    model.Populate(*area, model.AddGroup("Visitors", {away, work}), 0.4f);
    CSimulation& simulation = model.Create();
    simulation.ResolveAndPrepareAreas();
    simulation.AllocateAll();
    model.Sink.Messages.clear();
    // Draws are counted around placement only. Visitors, whose first location is outside the town,
    // take no draw.
    const auto before = simulation.State().Random.DrawCount();
    simulation.PlaceAll();

    EXPECT_EQ(model.Sink.Messages, (Messages{{"Town: Area - Assigning initial location for hosts.", LogKind::Info}}));
    // One cell draw for each worker placed in the three-cell Home.
    EXPECT_EQ(simulation.State().Random.DrawCount() - before, 6u);
    EXPECT_EQ(model.Location("Home").HostsPresent(), 6);
    for (CHuman* host : EngineModel::HostsOf(model.Group("Workers").Hosts)) {
        ASSERT_NE(host->CurrentCell, nullptr);
        EXPECT_EQ(host->CurrentCell->Name(), "Home");
        // A worker sits in one of Home's cells, never in the location object itself.
        EXPECT_NE(host->CurrentCell, &model.Location("Home"));
    }
    for (CHuman* host : EngineModel::HostsOf(model.Group("Visitors").Hosts)) {
        EXPECT_EQ(host->CurrentCell, nullptr);
        EXPECT_EQ(host->CellIndex, -1);
    }
    EXPECT_EQ(model.Group("Visitors").Hosts.Size(), 4);
    EngineFixtures::ExpectConsistent(simulation);

    // The next move finds Work for both groups.
    simulation.Cycle().MoveStep(model.AreaRun());
    // All 6 workers and 4 visitors reach Work, the second location of both cycles.
    EXPECT_EQ(model.Location("Work").HostCount(), 10);
}

} // namespace
