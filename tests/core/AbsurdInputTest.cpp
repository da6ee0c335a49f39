// Values no sensible model holds, but a hand-edited file can: a run with
// them must stay within its hosts and never do undefined arithmetic (the
// sanitizer builds check the latter).

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "EngineFixtures.h"
#include "EngineModel.h"

namespace {

TEST(AbsurdInput, HugeRatesAndPeriodsStayWithinTheHosts)
{
    struct Case {
        const char* What;
        float RemovalRate;
        float LinkFraction;
        int ImmunityDays;
    };
    const float huge = std::numeric_limits<float>::max();
    const float infinite = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"everything at the limits", huge, huge, INT32_MAX},
        {"infinite rates", infinite, infinite, INT32_MAX},
        {"negative values", -huge, -huge, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EngineModel::CTestModel model;
        auto disease = model.AddDisease("Pox");
        disease->ContactSkin = 1.0f;
        disease->IncubationPeriodInfectFraction = 1.0f;
        disease->RecoveryProbability = 1.0f;
        disease->PeriodOfImmunityDecline = c.ImmunityDays;
        disease->IncubationPeriodRangeDaysHigh = INT32_MAX;
        auto station = model.AddLocation("Station");
        station->InterAreaTransport = true;
        station->ContactsBitValues = 8;
        station->ContactFrequency[0] = 5;
        auto group = model.AddGroup("People", {station});
        auto a = model.AddArea("A", 20, {station});
        auto b = model.AddArea("B", 20, {station});
        EngineModel::CTestModel::Populate(*a, group, 1.0f, c.RemovalRate);
        EngineModel::CTestModel::Populate(*b, group, 1.0f);
        a->LocationsForArea.front().SetLink("B", "Station", c.LinkFraction);
        auto vector = model.AddVector("Seed", "Pox");
        auto& place = vector->AddAreaLocation("A", "Station");
        place.VectorType = 1;
        place.FractionInfectedPerCycle = 0.5f;
        CSimulation& simulation = model.Start();
        for (int cycle = 0; cycle < 3; ++cycle) {
            simulation.State().CurrentCycle = cycle;
            simulation.RunCycle();
            EngineFixtures::ExpectConsistent(simulation);
        }
    }
}

// A small outbreak whose every stage length (the four periods and the
// immunity) is the given number of days.
struct CStageLengthModel {
    explicit CStageLengthModel(int days, int cyclesPerDay)
    {
        auto disease = Model.AddDisease("Pox");
        disease->ContactSkin = 0.5f;
        disease->IncubationPeriodInfectFraction = 1.0f;
        disease->RecoveryProbability = 0.5f;
        disease->ChronicRecoveryProbability = 0.5f;
        disease->IncubationPeriodRangeDaysLow = disease->IncubationPeriodRangeDaysHigh = days;
        disease->ProdromalPeriodRangeDaysLow = disease->ProdromalPeriodRangeDaysHigh = days;
        disease->ManifestationPeriodRangeDaysLow = disease->ManifestationPeriodRangeDaysHigh = days;
        disease->ChronicPeriodRangeDaysLow = disease->ChronicPeriodRangeDaysHigh = days;
        disease->PeriodOfImmunityDecline = days;
        auto market = Model.AddLocation("Market");
        market->ContactsBitValues = 8;
        market->ContactFrequency[0] = 3;
        auto group = Model.AddGroup("People", {market});
        auto town = Model.AddArea("Town", 30, {market});
        EngineModel::CTestModel::Populate(*town, group, 1.0f);
        auto vector = Model.AddVector("Seed", "Pox");
        vector->IDAR_NumberOfCyclesToOperate = -1;
        auto& place = vector->AddAreaLocation("Town", "Market");
        place.VectorType = 1;
        place.FractionInfectedPerCycle = 0.2f;
        Model.Config->NumberOfCyclesPerDay = cyclesPerDay;
        Model.Start(5);
    }

    void RunCycle(int cycle)
    {
        Model.Simulation->State().CurrentCycle = cycle;
        Model.Simulation->RunCycle();
    }

    std::vector<InfectionStage> Stages()
    {
        std::vector<InfectionStage> stages;
        for (CHuman* host : EngineModel::HostsOf(Model.Group("People").Hosts)) stages.push_back(host->Stage);
        return stages;
    }

    EngineModel::CTestModel Model;
};

// A stage length below 0 (a hand-edited file) lasts no cycles, as a length of
// 0 does: the run goes exactly as with 0, however far below 0 the days times
// the cycles per day lie, and no countdown runs past the smallest integer.
TEST(AbsurdInput, NegativeStageLengthsLastNoCyclesLikeZero)
{
    struct Case {
        const char* What;
        int Days;
        int CyclesPerDay;
    };
    const Case cases[] = {
        {"a billion days before, three cycles a day", -1000000000, 3},
        {"the smallest integer, one cycle a day", INT_MIN, 1},
        {"one day before", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CStageLengthModel negative(c.Days, c.CyclesPerDay);
        CStageLengthModel zero(0, c.CyclesPerDay);
        bool anyIll = false;
        for (int cycle = 0; cycle < 6; ++cycle) {
            SCOPED_TRACE(cycle);
            negative.RunCycle(cycle);
            zero.RunCycle(cycle);
            const std::vector<InfectionStage> stages = zero.Stages();
            EXPECT_EQ(negative.Stages(), stages);
            if (negative.Stages() != stages) break;
            for (InfectionStage stage : stages) anyIll = anyIll || stage != InfectionStage::Susceptible;
            EngineFixtures::ExpectConsistent(*negative.Model.Simulation);
        }
        EXPECT_TRUE(anyIll);
    }
}

// A gauge that tells the run it may take `bytes` in all.
CMemoryGauge GaugeOf(std::optional<std::uint64_t> bytes)
{
    CMemoryGauge gauge;
    gauge.Available = [bytes] { return bytes; };
    gauge.Kept = 0;
    return gauge;
}

// Before any cell or host is made the run weighs what all its areas need
// (their hosts, the cells of their locations, their group populations)
// against what the machine can give: a population it cannot hold ends the
// run with nothing made, instead of taking memory until the system kills it.
TEST(AbsurdInput, APopulationTheMachineCannotHoldEndsBeforeAnyHostIsMade)
{
    constexpr std::uint64_t GB = 1000000000;
    struct Case {
        const char* What;
        std::optional<std::uint64_t> Available;
        int Population;
        int Cells;
        bool Refused;
    };
    const Case cases[] = {
        {"room to spare", std::uint64_t{64} << 20, 10000, 1, false},
        {"the second area does not fit", std::uint64_t{1} << 20, 20000, 1, true},
        {"far too many", std::uint64_t{1} << 20, 2000000000, 1, true},
        {"the machine cannot tell", std::nullopt, 10000, 1, false},
        {"cells to spare", std::uint64_t{64} << 20, 10000, 100000, false},
        {"a few hosts in more cells than the machine holds", std::uint64_t{6} * GB, 700, 200000000, true},
        // The synthetic city's shape: 0.305 cells a host. Its hosts alone
        // would fit; with their cells they do not.
        {"300 million hosts on 21.1 GB", std::uint64_t{211} * GB / 10, 300000000, 91571428, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EngineModel::CTestModel model;
        auto market = model.AddLocation("Market", c.Cells);
        auto group = model.AddGroup("People", {market});
        EngineModel::CTestModel::Populate(*model.AddArea("Small", 10000, {market}), group, 1.0f);
        EngineModel::CTestModel::Populate(*model.AddArea("Large", c.Population, {market}), group, 1.0f);
        CSimulation& simulation = model.Create();
        simulation.State().Memory = GaugeOf(c.Available);
        if (c.Refused) {
            EXPECT_THROW(simulation.ResolveAndPrepareAreas(), std::bad_alloc);
            for (CAreaRun* area : simulation.AreaItems()) EXPECT_TRUE(area->Locations.empty());
            EXPECT_EQ(simulation.State().Hosts.Count(), 0u);
            EXPECT_EQ(model.Sink.CountStartingWith("People: Group  Hosts allocated"), 0);
        } else {
            EXPECT_NO_THROW(simulation.ResolveAndPrepareAreas());
            EXPECT_NO_THROW(simulation.AllocateAll());
            EXPECT_EQ(simulation.State().Hosts.Count(), 10000u + static_cast<std::size_t>(c.Population));
        }
    }
}

// Additions at an absurd yearly rate grow a group several times over every
// cycle; before each growth the run asks for the memory, and ends when the
// machine has no more to give.
TEST(AbsurdInput, AdditionsThatOutgrowTheMachineEndTheRun)
{
    constexpr std::uint64_t available = std::uint64_t{4} << 20;
    EngineModel::CTestModel model;
    auto market = model.AddLocation("Market");
    auto group = model.AddGroup("People", {market});
    EngineModel::CTestModel::Populate(*model.AddArea("Town", 100, {market}), group, 1.0f, 0.0f, 1000.0f);
    CSimulation& simulation = model.Create();
    simulation.State().Memory = GaugeOf(available);
    simulation.ResolveAndPrepareAreas();
    simulation.AllocateAll();
    simulation.PlaceAll();
    simulation.ResolveVectorsAndResponses();
    bool ended = false;
    for (int cycle = 0; cycle < 7 && !ended; ++cycle) {
        simulation.State().CurrentCycle = cycle;
        try {
            simulation.RunCycle();
        } catch (const std::bad_alloc&) {
            ended = true;
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_LE(simulation.State().Hosts.MemoryBytes(), available);
}

} // namespace
