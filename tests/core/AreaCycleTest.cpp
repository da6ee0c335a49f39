// The per-area steps of a cycle: random rounding of expected counts, drawing
// into draw locations, travel along linkages, exchange between cells,
// removal and addition at yearly rates, movement along the movement cycles,
// and the host arrays staying in order through all of them.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModel.h"
#include "MovementCycleItem.h"
#include "RunStopped.h"

namespace {

using EngineModel::CTestModel;
using EngineModel::DrawAtMost;
using EngineModel::DrawForOffset;
using EngineModel::DrawPicking;
using EngineModel::IdsOf;

struct RoundingCase {
    double Expected;
    int Draw;
    std::int64_t Count;
};

TEST(RandomRounding, TruncatesAndAddsOneByTheFractionWithExactlyOneDraw)
{
    const RoundingCase cases[] = {
        {2.0, 0, 2},
        {2.0, 32767, 2},
        {2.25, DrawAtMost(0.25), 3},
        {2.25, DrawAtMost(0.25) + 1, 2},
        {0.0, 0, 0},
        {0.5, 0, 1},
        {0.5, 32767, 0},
        {0.999, 32767, 0},
        {7.0, 16000, 7},
        // Any positive fraction adds one on a draw of 0.
        {1e-9, 0, 1},
        {1e-9, 1, 0},
    };
    CTestModel model;
    model.AddArea("Town", 0);
    CSimulation& simulation = model.Start();
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "e = " << c.Expected << ", draw " << c.Draw);
        model.Random().QueueDraws({c.Draw});
        const auto before = model.Random().DrawCount();
        EXPECT_EQ(simulation.Cycle().RandomRounding(c.Expected), c.Count);
        EXPECT_EQ(model.Random().DrawCount() - before, 1u);
    }
}

// One area whose group People lives at Home (a single cell) and, with
// another group, may be drawn into a Clinic of `clinicCells` cells.
struct CDrawTown {
    explicit CDrawTown(int clinicCells)
    {
        auto home = Model.AddLocation("Home");
        auto clinic = Model.AddLocation("Clinic", clinicCells);
        auto visitors = Model.AddGroup("Visitors", {home});
        auto people = Model.AddGroup("People", {home});
        // Visitors live elsewhere: this area has no entry for them.
        clinic->AddDrawGroup(visitors);
        clinic->AddDrawGroup(people);
        clinic->RandomGroupDrawFraction = 0.2f;
        auto area = Model.AddArea("Town", 10, {home, clinic});
        Model.Populate(*area, people, 1.0f);
    }
    CTestModel Model;
};

struct DrawCase {
    const char* Name;
    int ClinicCells;
    std::vector<int> Draws;
    // Host ids in the clinic, per cell for a multi-cell clinic.
    std::vector<std::vector<HostId>> Clinic;
    std::vector<HostId> Home;
};

TEST(DrawStep, DrawsAFractionOfTheGroupIntoTheLocation)
{
    // 10 hosts x 0.2 = 2 whatever the rounding draw.
    const DrawCase cases[] = {
        {"two hosts appended in draw order", 1, {32767, DrawPicking(10, 7), DrawPicking(10, 3)}, {{8, 4}},
         {1, 2, 3, 5, 6, 7, 9, 10}},
        {"a host drawn twice is appended once", 1, {0, DrawPicking(10, 3), DrawPicking(10, 3)}, {{4}},
         {1, 2, 3, 5, 6, 7, 8, 9, 10}},
        {"a multi-cell location places each host in a cell", 3,
         {0, DrawPicking(10, 3), DrawForOffset(2, 2), DrawPicking(10, 7), DrawForOffset(2, 0)}, {{8}, {}, {4}},
         {1, 2, 3, 5, 6, 7, 9, 10}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CDrawTown town(c.ClinicCells);
        CSimulation& simulation = town.Model.Start();
        town.Model.Random().QueueDraws(c.Draws);
        const auto before = town.Model.Random().DrawCount();
        simulation.Cycle().DrawStep(town.Model.AreaRun());
        // The group the area lacks costs no draw.
        EXPECT_EQ(town.Model.Random().DrawCount() - before, c.Draws.size());
        CLocationCell& clinic = town.Model.Location("Clinic");
        if (c.ClinicCells < 2) {
            EXPECT_EQ(IdsOf(clinic.Hosts), c.Clinic.front());
        } else {
            for (std::size_t k = 0; k < clinic.Cells().size(); ++k) EXPECT_EQ(IdsOf(clinic.Cells()[k]->Hosts), c.Clinic[k]);
        }
        EXPECT_EQ(IdsOf(town.Model.Location("Home").Hosts), c.Home);
        EngineFixtures::ExpectConsistent(simulation);
    }
}

// Area West sends hosts from its Station to East's Market (two cells), and
// has a link to an area outside the configuration listed first.
struct TransportCase {
    const char* Name;
    std::vector<int> Draws;
    std::vector<HostId> StationLeft;
    std::vector<HostId> MarketCell0;
    std::vector<HostId> MarketCell1;
};

TEST(TransportStep, SendsARandomlyRoundedFractionAlongLinksToAreasOfTheRun)
{
    const TransportCase cases[] = {
        // 3 hosts x 0.5 = 1.5: two hosts when the draw is at most 0.5.
        {"two travel", {DrawAtMost(0.5), DrawPicking(3, 0), DrawForOffset(1, 1), DrawPicking(2, 1), 0}, {2}, {3}, {1}},
        {"one travels", {DrawAtMost(0.5) + 1, DrawPicking(3, 2), 0}, {1, 2}, {3}, {}},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestModel model;
        auto station = model.AddLocation("Station");
        station->InterAreaTransport = true;
        auto market = model.AddLocation("Market", 2);
        auto west = model.AddArea("West", 3);
        model.AddArea("North", 0, {station}, false);
        LocationsForAreaItem& node = west->AddLocationEntry(station);
        node.SetLink("North", "Station", 1.0f);
        node.SetLink("East", "Market", 0.5f);
        model.Populate(*west, model.AddGroup("Travellers", {station}), 1.0f);
        model.AddArea("East", 0, {market});
        CSimulation& simulation = model.Start();

        model.Random().QueueDraws(c.Draws);
        const auto before = model.Random().DrawCount();
        simulation.Cycle().TransportStep(model.AreaRun(0), simulation.AreasOfRun());
        EXPECT_EQ(model.Random().DrawCount() - before, c.Draws.size());
        EXPECT_EQ(IdsOf(model.Location("Station", 0).Hosts), c.StationLeft);
        CLocationCell& eastMarket = model.Location("Market", 1);
        EXPECT_EQ(eastMarket.HostCount(), 0);
        EXPECT_EQ(IdsOf(eastMarket.Cells()[0]->Hosts), c.MarketCell0);
        EXPECT_EQ(IdsOf(eastMarket.Cells()[1]->Hosts), c.MarketCell1);
        for (const auto& cell : eastMarket.Cells()) {
            for (CHuman* host : EngineModel::HostsOf(cell->Hosts)) {
                EXPECT_EQ(host->CurrentCell, cell);
                // A traveller still belongs to its home area's group.
                EXPECT_EQ(model.Run().Tables.GroupOf(*host), &model.Group("Travellers", 0));
            }
        }
        EngineFixtures::ExpectConsistent(simulation);
    }
}

struct ExchangeCase {
    int Hosts;
    int Exchanges;
};

TEST(ExchangeStep, MovesATruncatedFractionOfTheHostsPresentBetweenCells)
{
    // The default fraction 0.0001; every cell holds hosts, so an exchange
    // costs three draws: the cell taken from, the cell given to, the host.
    const ExchangeCase cases[] = {{5000, 0}, {9999, 0}, {10000, 1}, {20000, 2}};
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Hosts << " hosts");
        CTestModel model;
        auto hall = model.AddLocation("Hall", 2);
        auto area = model.AddArea("Town", c.Hosts, {hall});
        model.Populate(*area, model.AddGroup("People", {hall}), 1.0f);
        CSimulation& simulation = model.Start();
        CLocationCell& location = model.Location("Hall");
        ASSERT_GT(location.Cells()[0]->HostCount(), 0);
        ASSERT_GT(location.Cells()[1]->HostCount(), 0);
        const auto before = model.Random().DrawCount();
        simulation.Cycle().ExchangeStep(model.AreaRun());
        EXPECT_EQ(model.Random().DrawCount() - before, static_cast<std::uint64_t>(3 * c.Exchanges));
        EXPECT_EQ(location.HostsPresent(), c.Hosts);
        EngineFixtures::ExpectConsistent(simulation);
    }
}

TEST(ExchangeStep, RedrawsAnEmptySourceCellButMayGiveToAnEmptyCellOrTheSameOne)
{
    CTestModel model;
    auto hall = model.AddLocation("Hall", 3);
    hall->RandomExchangeCellFraction = 0.5f;
    model.AddArea("Town", 0, {hall});
    CSimulation& simulation = model.Start();
    CLocationCell& location = model.Location("Hall");
    std::vector<CHuman*> hosts;
    for (int i = 0; i < 4; ++i) {
        hosts.push_back(model.Run().NewHost());
        location.Cells()[0]->AddHost(hosts.back());
    }
    auto cell = [](int k) { return DrawForOffset(2, k); };
    // 4 hosts x 0.5 = 2 exchanges. First: cell 2 is empty and drawn again,
    // cell 0 gives its last host to the empty cell 1. Second: cell 0 gives
    // its first host to itself, which puts it at the end.
    model.Random().QueueDraws({cell(2), cell(0), cell(1), DrawPicking(4, 3), cell(0), cell(0), DrawPicking(3, 0)});
    simulation.Cycle().ExchangeStep(model.AreaRun());
    EXPECT_EQ(model.Random().QueuedDrawsLeft(), 0u);
    EXPECT_EQ(IdsOf(location.Cells()[0]->Hosts), (std::vector<HostId>{hosts[1]->Id(), hosts[2]->Id(), hosts[0]->Id()}));
    EXPECT_EQ(IdsOf(location.Cells()[1]->Hosts), (std::vector<HostId>{hosts[3]->Id()}));
    EXPECT_EQ(location.Cells()[2]->HostCount(), 0);
    EXPECT_EQ(hosts[3]->CurrentCell, location.Cells()[1]);
    EXPECT_EQ(location.Cells()[0]->Hosts.PositionOf(hosts[0]), 2);
}

TEST(RemovalStep, YearlyRateOverCyclesOfAYearOfThreeHundredSixtyFiveAndAQuarterDays)
{
    // 10000 x 0.0087 / (3 x 365.25) = 0.07940: one host removed when the
    // draw is at most that (2601 / 32767 = 0.07938), none otherwise
    // (2602 / 32767 = 0.07941).
    for (const auto& [draw, removed] : {std::pair{2601, 1}, std::pair{2602, 0}}) {
        SCOPED_TRACE(draw);
        CTestModel model;
        model.Config->NumberOfCyclesPerDay = 3;
        auto home = model.AddLocation("Home");
        auto area = model.AddArea("Town", 10000, {home});
        model.Populate(*area, model.AddGroup("People", {home}), 1.0f, 0.0087f, 0.0f);
        CSimulation& simulation = model.Start();
        model.Random().QueueDraws({draw});
        simulation.Cycle().RemovalAdditionStep(model.AreaRun());
        EXPECT_EQ(model.Group("People").Hosts.Size(), 10000 - removed);
        EXPECT_EQ(model.Location("Home").RemovalRecords().size(), static_cast<std::size_t>(removed));
    }
}

// Four hosts of People; a removal rate of 365.25 a year at 2 cycles a day
// removes exactly 2 per cycle.
struct RemovalCase {
    const char* Name;
    bool HomeInArea;
};

TEST(RemovalStep, RemovedHostsLeaveBothArraysAndAreRecordedWhereTheyWere)
{
    const RemovalCase cases[] = {{"in a cell: the cell's removal list", true},
                                 {"in no cell: the area's removal list", false}};
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestModel model;
        model.Config->NumberOfCyclesPerDay = 2;
        auto home = model.AddLocation("Home");
        auto area = model.AddArea("Town", 4);
        area->AddLocationEntry(model.AddLocation("Park"));
        if (c.HomeInArea) area->AddLocationEntry(home);
        model.Populate(*area, model.AddGroup("People", {home}), 1.0f, 365.25f, 0.0f);
        CSimulation& simulation = model.Start();
        model.Run().CurrentCycle = 5;
        // Removes the hosts with ids 2 and 4 (position 2 of the three left).
        model.Random().QueueDraws({0, DrawPicking(4, 1), DrawPicking(3, 2), 32767});
        simulation.Cycle().RemovalAdditionStep(model.AreaRun());
        EXPECT_EQ(model.Random().QueuedDrawsLeft(), 0u);
        EXPECT_EQ(IdsOf(model.Group("People").Hosts), (std::vector<HostId>{1, 3}));

        const RemovalRecordList& records =
            c.HomeInArea ? model.Location("Home").RemovalRecords() : model.AreaRun().RemovedInNoCell;
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].Host->Id(), 2);
        EXPECT_EQ(records[1].Host->Id(), 4);
        for (const RemovalRecord& record : records) {
            EXPECT_EQ(record.Cycle, 5);
            EXPECT_FLOAT_EQ(record.Day, 2.5f);
            EXPECT_EQ(record.Host->GroupListIndex, -1);
            EXPECT_EQ(record.Host->CellIndex, -1);
        }
        if (c.HomeInArea) {
            EXPECT_EQ(IdsOf(model.Location("Home").Hosts), (std::vector<HostId>{1, 3}));
            EXPECT_TRUE(model.AreaRun().RemovedInNoCell.empty());
        }
        EXPECT_TRUE(model.Location("Park").RemovalRecords().empty());
        EngineFixtures::ExpectConsistent(simulation);
    }
}

// Home holds Family (ids 1 and, in some cases, more) followed by Lodgers.
// Family's addition rate adds exactly `added` hosts per cycle; each new host
// goes directly after the sibling drawn, in the group and in the cell.
struct AdditionCase {
    const char* Name;
    bool HomeInArea;
    int Family;
    float AdditionRate;
    std::vector<int> SiblingDraws;
    std::vector<HostId> FamilyAfter;
    std::vector<HostId> HomeAfter;
};

TEST(AdditionStep, NewHostJoinsDirectlyAfterARandomSiblingInGroupAndCell)
{
    // At 1 cycle a day, n x rate / 365.25 new hosts: 2 x 182.625 and
    // 1 x 730.5 both give exactly 1 and 2.
    const AdditionCase cases[] = {
        {"one new host", true, 2, 182.625f, {DrawPicking(2, 0)}, {1, 5, 2}, {1, 5, 2, 3, 4}},
        {"two new hosts after the same old host", true, 1, 730.5f, {DrawPicking(1, 0), DrawPicking(2, 0)},
         {1, 6, 5}, {1, 6, 5, 2, 3, 4}},
        {"a host added in this step can be the sibling", true, 1, 730.5f, {DrawPicking(1, 0), DrawPicking(2, 1)},
         {1, 5, 6}, {1, 5, 6, 2, 3, 4}},
        {"a sibling in no cell gives a host in no cell", false, 2, 182.625f, {DrawPicking(2, 1)}, {1, 2, 5}, {}},
    };
    for (const AdditionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestModel model;
        auto home = model.AddLocation("Home");
        auto area = model.AddArea("Town", 4);
        if (c.HomeInArea) area->AddLocationEntry(home);
        const float familyShare = c.Family / 4.0f;
        model.Populate(*area, model.AddGroup("Family", {home}), familyShare, 0.0f, c.AdditionRate);
        model.Populate(*area, model.AddGroup("Lodgers", {home}), 1.0f - familyShare);
        CSimulation& simulation = model.Start();
        ASSERT_EQ(model.Group("Family").Hosts.Size(), c.Family);

        // Family: removal draw, addition draw, siblings; Lodgers: two draws.
        std::vector<int> draws = {32767, 0};
        draws.insert(draws.end(), c.SiblingDraws.begin(), c.SiblingDraws.end());
        draws.insert(draws.end(), {32767, 32767});
        model.Random().QueueDraws(draws);
        simulation.Cycle().RemovalAdditionStep(model.AreaRun());
        EXPECT_EQ(model.Random().QueuedDrawsLeft(), 0u);

        CGroupPopulation& family = model.Group("Family");
        EXPECT_EQ(IdsOf(family.Hosts), c.FamilyAfter);
        if (c.HomeInArea) {
            EXPECT_EQ(IdsOf(model.Location("Home").Hosts), c.HomeAfter);
        }
        for (CHuman* host : EngineModel::HostsOf(family.Hosts)) {
            if (host->Id() < 5) continue;
            EXPECT_EQ(host->Stage, InfectionStage::Susceptible);
            EXPECT_EQ(model.Run().Tables.DiseaseOf(*host), nullptr);
            EXPECT_EQ(model.Run().Tables.GroupOf(*host), &family);
            if (c.HomeInArea) {
                EXPECT_EQ(host->CurrentCell, &model.Location("Home"));
            } else {
                EXPECT_EQ(host->CurrentCell, nullptr);
                EXPECT_EQ(host->CellIndex, -1);
            }
        }
        EngineFixtures::ExpectConsistent(simulation);
    }
}

TEST(RemovalAdditionStep, AGroupWithoutHostsNeitherRemovesNorAddsButStillDraws)
{
    CTestModel model;
    auto home = model.AddLocation("Home");
    auto area = model.AddArea("Town", 10, {home});
    model.Populate(*area, model.AddGroup("Nobody", {home}), 0.0f, 1000.0f, 1000.0f);
    CSimulation& simulation = model.Start();
    ASSERT_EQ(model.Group("Nobody").Hosts.Size(), 0);
    const auto before = model.Random().DrawCount();
    simulation.Cycle().RemovalAdditionStep(model.AreaRun());
    EXPECT_EQ(model.Random().DrawCount() - before, 2u);
    EXPECT_EQ(model.Group("Nobody").Hosts.Size(), 0);
    EXPECT_EQ(model.Run().Hosts.Count(), 0u);
}

struct MovementCase {
    const char* Name;
    std::vector<std::string> Cycle;
    // Where the hosts are after initial placement and after each move.
    std::vector<std::string> Where;
};

TEST(MoveStep, HostsFollowTheirMovementCycleAndWrapAround)
{
    const MovementCase cases[] = {
        {"two entries alternate", {"A", "B"}, {"A", "B", "A", "B", "A"}},
        {"one entry stays", {"A"}, {"A", "A", "A"}},
        {"an entry missing from the area leaves the hosts where they are", {"A", "B", "Elsewhere"},
         {"A", "B", "B", "A", "B"}},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CTestModel model;
        auto a = model.AddLocation("A");
        auto b = model.AddLocation("B");
        std::vector<std::shared_ptr<CLocation>> cycle;
        for (const std::string& name : c.Cycle) {
            cycle.push_back(name == "A" ? a : name == "B" ? b : model.AddLocation(name));
        }
        auto area = model.AddArea("Town", 3, {a, b});
        model.Populate(*area, model.AddGroup("People", cycle), 1.0f);
        CSimulation& simulation = model.Start();
        for (std::size_t step = 0; step < c.Where.size(); ++step) {
            SCOPED_TRACE(step);
            if (step > 0) simulation.Cycle().MoveStep(model.AreaRun());
            const std::string other = c.Where[step] == "A" ? "B" : "A";
            EXPECT_EQ(IdsOf(model.Location(c.Where[step]).Hosts), (std::vector<HostId>{1, 2, 3}));
            EXPECT_EQ(model.Location(other).HostCount(), 0);
            EXPECT_EQ(model.Group("People").MovementCycleIndex, static_cast<int>(step % c.Cycle.size()));
        }
    }
}

TEST(MoveStep, ATravellerFollowsItsCycleInTheAreaItIsIn)
{
    // West's travellers go Station, Home, Station, ... One of them has
    // travelled to East's station; East may or may not have a Home.
    for (const bool eastHasHome : {true, false}) {
        SCOPED_TRACE(eastHasHome ? "East has a Home" : "East has no Home");
        CTestModel model;
        auto station = model.AddLocation("Station");
        station->InterAreaTransport = true;
        auto home = model.AddLocation("Home");
        auto west = model.AddArea("West", 1);
        west->AddLocationEntry(station).SetLink("East", "Station", 1.0f);
        west->AddLocationEntry(home);
        model.Populate(*west, model.AddGroup("Travellers", {station, home}), 1.0f);
        auto east = model.AddArea("East", 0, {station});
        if (eastHasHome) east->AddLocationEntry(home);
        CSimulation& simulation = model.Start();
        CHuman* traveller = model.Group("Travellers").Hosts.At(0);

        simulation.Cycle().TransportStep(model.AreaRun(0), simulation.AreasOfRun());
        ASSERT_EQ(traveller->CurrentCell, &model.Location("Station", 1));

        simulation.Cycle().MoveStep(model.AreaRun(0));
        CLocationCell& expected = eastHasHome ? model.Location("Home", 1) : model.Location("Station", 1);
        EXPECT_EQ(traveller->CurrentCell, &expected);
        EXPECT_EQ(expected.Hosts.PositionOf(traveller), 0);
        EXPECT_EQ(model.Location("Home", 0).HostCount(), 0);

        // Back to the station: East's, not West's.
        simulation.Cycle().MoveStep(model.AreaRun(0));
        EXPECT_EQ(traveller->CurrentCell, &model.Location("Station", 1));
        EXPECT_EQ(model.Location("Station", 0).HostCount(), 0);
        EngineFixtures::ExpectConsistent(simulation);
    }
}

// A busy town: two groups moving between multi-cell places (homes that take
// a host with a chance between their average and their maximum), deaths,
// draws into a clinic, exchange, heavy removal and addition, and travel to a
// second area and back.
void BuildBusyTown(CTestModel& model)
{
    model.Config->NumberOfCyclesPerDay = 2;
    auto flu = model.AddDisease("Flu");
    flu->ContactCloseAirborne = 0.3f;
    flu->IncubationPeriodRangeDaysHigh = 1;
    flu->ManifestationPeriodRangeDaysHigh = 1;
    flu->FatalProbability = 0.3f;
    flu->RecoveryProbability = 0.5f;
    flu->PeriodOfImmunityDecline = 1;
    auto homes = model.AddLocation("Homes", 40, 20, 30);
    homes->ContactsBitValues = 16;
    homes->ContactFrequency = {4, 0, 0, 0, 0};
    auto work = model.AddLocation("Work", 7, 200, 400);
    work->ContactsBitValues = 16;
    work->ContactFrequency = {6, 0, 0, 0, 0};
    work->RandomExchangeCellFraction = 0.05f;
    auto clinic = model.AddLocation("Clinic");
    clinic->RandomGroupDrawFraction = 0.01f;
    auto station = model.AddLocation("Station");
    station->InterAreaTransport = true;
    auto workers = model.AddGroup("Workers", {homes, work, station});
    auto children = model.AddGroup("Children", {homes, homes, work});
    clinic->AddDrawGroup(workers);
    auto town = model.AddArea("Town", 1500, {homes, work, clinic});
    town->AddLocationEntry(station).SetLink("City", "Station", 0.3f);
    // About ten removals and a dozen additions per cycle.
    model.Populate(*town, workers, 0.6f, 8.0f, 10.0f);
    model.Populate(*town, children, 0.4f, 6.0f, 6.0f);
    auto city = model.AddArea("City", 0);
    city->AddLocationEntry(station).SetLink("Town", "Station", 0.5f);
    city->AddLocationEntry(homes);
    city->AddLocationEntry(work);
    auto vector = model.AddVector("Seed", "Flu");
    VectorAreaLocationsItem& seed = vector->AddAreaLocation("Town", "Homes");
    seed.CountInfectedPerCycle = 20;
    vector->IDAR_NumberOfCyclesToOperate = -1;
}

TEST(AreaSteps, EveryHostsIndicesEqualItsPositionsAfterEachStep)
{
    CTestModel model;
    BuildBusyTown(model);
    CSimulation& simulation = model.Start(4242);
    EngineFixtures::ExpectConsistent(simulation);

    CAreaCycle& steps = simulation.Cycle();
    for (int cycle = 0; cycle < 12; ++cycle) {
        SCOPED_TRACE(cycle);
        model.Run().CurrentCycle = cycle;
        for (CAreaRun* area : simulation.AreaItems()) {
            steps.StageStep(*area, simulation.Detection());
            EngineFixtures::ExpectConsistent(simulation);
        }
        for (const CVectorRun& vectorRun : simulation.Vectors()) {
            vectorRun.Apply(simulation.AreasOfRun(), model.Run(), simulation.Course());
        }
        for (CAreaRun* area : simulation.AreaItems()) {
            steps.MixStep(*area);
            steps.DrawStep(*area);
            EngineFixtures::ExpectConsistent(simulation);
            steps.TransportStep(*area, simulation.AreasOfRun());
            EngineFixtures::ExpectConsistent(simulation);
            steps.ExchangeStep(*area);
            EngineFixtures::ExpectConsistent(simulation);
            steps.RemovalAdditionStep(*area);
            EngineFixtures::ExpectConsistent(simulation);
            steps.MoveStep(*area);
            EngineFixtures::ExpectConsistent(simulation);
        }
    }
    // The run did what the check is about: hosts died, were removed and
    // added, and travelled.
    std::size_t deaths = 0;
    std::size_t removals = model.AreaRun(0).RemovedInNoCell.size();
    for (const auto& location : model.AreaRun(0).Locations) {
        for (const auto& cell : location->Cells()) {
            deaths += cell->DeathRecords().size();
            removals += cell->RemovalRecords().size();
        }
        deaths += location->DeathRecords().size();
        removals += location->RemovalRecords().size();
    }
    EXPECT_GT(deaths, 0u);
    EXPECT_GT(removals, 0u);
    EXPECT_GT(model.Run().NextHostId, 1501);
    std::size_t inCity = 0;
    for (const auto& location : model.AreaRun(1).Locations) inCity += static_cast<std::size_t>(location->HostsPresent());
    EXPECT_GT(inCity, 0u);
}

// Moves every host of the area's groups one at a time, taking it out of its
// cell and placing it at once: the plain form of the move step, which picks
// the cells of many hosts before moving them.
void MoveOneAtATime(CRunState& run, CAreaRun& area)
{
    for (const auto& population : area.Groups) {
        const auto length = static_cast<int>(population->Group->MovementCycleLength());
        if (++population->MovementCycleIndex >= length) population->MovementCycleIndex = 0;
        const MovementCycleItem* step =
            population->Group->MovementCycleEntry(static_cast<std::size_t>(population->MovementCycleIndex));
        if (step == nullptr) continue;
        for (CHuman* host : EngineModel::HostsOf(population->Hosts)) {
            CAreaRun* hostArea = host->CurrentCell ? host->CurrentCell->Area() : &area;
            CLocationCell* destination = hostArea->FindLocation(step->Name());
            if (destination == nullptr) continue;
            if (host->CurrentCell != nullptr && host->InCell()) {
                run.Touch(host->CurrentCell->Hosts);
                host->CurrentCell->RemoveHost(host);
            }
            destination->PlaceHost(host, run);
        }
    }
    run.NormalizeTouched();
}

std::vector<std::vector<HostId>> EveryCell(CSimulation& simulation)
{
    std::vector<std::vector<HostId>> cells;
    for (CAreaRun* area : simulation.AreaItems()) {
        for (const auto& location : area->Locations) {
            cells.push_back(IdsOf(location->Hosts));
            for (CLocationCell* cell : location->Cells()) cells.push_back(IdsOf(cell->Hosts));
        }
    }
    return cells;
}

// Also with the moves carried out on a second thread.
TEST(MoveStep, LeavesEveryCellAsMovingOneHostAtATimeWould)
{
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        CTestModel batched;
        CTestModel single;
        BuildBusyTown(batched);
        BuildBusyTown(single);
        CSimulation& a = batched.Start(77);
        CSimulation& b = single.Start(77);
        a.State().Threads = threads;
        for (int cycle = 0; cycle < 8; ++cycle) {
            SCOPED_TRACE(cycle);
            for (CSimulation* simulation : {&a, &b}) {
                simulation->State().CurrentCycle = cycle;
                simulation->RunCycle();
            }
            a.Cycle().MoveStep(batched.AreaRun(0));
            MoveOneAtATime(single.Run(), single.AreaRun(0));
            ASSERT_EQ(EveryCell(a), EveryCell(b));
            ASSERT_EQ(batched.Random().GetState(), single.Random().GetState());
            ASSERT_EQ(batched.Random().DrawCount(), single.Random().DrawCount());
            EngineFixtures::ExpectConsistent(a);
        }
    }
}

// The move puts each group's array in order and sets the fields of the hosts
// whose place changed as it goes through them; a stop request before the
// first of them must still leave the group's positions right.
TEST(MoveStep, AMoveStoppedBeforeItsFirstHostLeavesTheGroupsPositionsRight)
{
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        CTestModel model;
        BuildBusyTown(model);
        CSimulation& simulation = model.Start(91);
        simulation.State().Threads = threads;
        CAreaRun& town = model.AreaRun(0);
        // Additions put hosts into the middle of the groups' arrays.
        for (int cycle = 0; cycle < 3 && town.Groups.front()->Hosts.IsNormalized(); ++cycle) {
            model.Run().CurrentCycle = cycle;
            simulation.Cycle().RemovalAdditionStep(town);
        }
        ASSERT_FALSE(town.Groups.front()->Hosts.IsNormalized());

        const std::atomic<bool> stop{true};
        model.Run().StopFlag = &stop;
        EXPECT_THROW(simulation.Cycle().MoveStep(town), CRunStopped);
        model.Run().StopFlag = nullptr;
        EXPECT_TRUE(town.Groups.front()->Hosts.IsNormalized());
        EngineFixtures::ExpectConsistent(simulation);
    }
}

} // namespace
