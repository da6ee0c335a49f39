// Vectors seeding infections at their places (how many tries, in which
// cycles, single- and multi-cell locations, the messages), and the response
// watching the stage step: its score, the alert, the countdown that ends it.

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EngineModel.h"
#include "Response.h"
#include "Vector.h"
#include "VectorAreaLocationsItem.h"

namespace {

using EngineModel::CTestModel;
using EngineModel::DrawAtMost;
using EngineModel::DrawForOffset;
using EngineModel::DrawPicking;
using Messages = std::vector<std::pair<std::string, LogKind>>;

// Gives the expected tries for one place. VectorType 1 uses Fraction times the hosts present, and
// the other types in the table use Count. Draws are queued for the call, and Tries is what it must
// return.
struct TriesCase {
    const char* Name;
    int VectorType;
    float Fraction;
    int Count;
    int Present;
    std::vector<int> Draws;
    long long Tries;
};

TEST(VectorTries, FractionIsRandomlyRoundedWithOneDrawCountIsCappedByHostsPresent)
{
    // 8 x 0.25 is exactly 2, so even draw 0 adds no third try. With nobody present, or with an
    // infinite fraction and nobody present, the draw is still taken and the tries are 0. With
    // fraction 1 the product is exactly 10, so the top draw adds nothing.
    const TriesCase cases[] = {
        // 10 x 0.25 = 2.5: 3 tries when the draw is below 0.5.
        {"fraction, draw below the remainder", 1, 0.25f, 0, 10, {DrawAtMost(0.5)}, 3},
        {"fraction, draw above the remainder", 1, 0.25f, 0, 10, {DrawAtMost(0.5) + 1}, 2},
        {"fraction, a remainder is needed above the draw", 1, 0.25f, 0, 8, {0}, 2},
        // 10 x 0.3 is exactly 3 in single precision.
        {"fraction, product in single precision", 1, 0.3f, 0, 10, {0}, 3},
        {"fraction, nobody present still draws", 1, 0.25f, 0, 0, {0}, 0},
        // A fraction above 1 tries as many hosts as are present, as a count
        // above them does.
        {"fraction above 1", 1, 1000000.0f, 0, 10, {0}, 10},
        {"infinite fraction", 1, std::numeric_limits<float>::infinity(), 0, 10, {0}, 10},
        {"infinite fraction, nobody present", 1, std::numeric_limits<float>::infinity(), 0, 0, {0}, 0},
        {"fraction 1, the top draw adds nothing", 1, 1.0f, 0, 10, {32767}, 10},
        {"count below the hosts present", 0, 0.0f, 2, 3, {}, 2},
        {"count above the hosts present", 0, 0.0f, 5, 3, {}, 3},
        {"any other type counts", 2, 0.9f, 4, 10, {}, 4},
    };
    // One state serves every case. Each case queues just the draws it uses, so none carry over to
    // the next.
    CRunState run;
    for (const TriesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CVectorRun::Place place;
        place.VectorType = c.VectorType;
        place.FractionInfectedPerCycle = c.Fraction;
        place.CountInfectedPerCycle = c.Count;
        run.Random.QueueDraws(c.Draws);
        const auto before = run.Random.DrawCount();
        EXPECT_EQ(CVectorRun::TriesFor(place, c.Present, run), c.Tries);
        // The draw count shows that a fraction takes exactly one draw whatever the product, and a
        // count takes none.
        EXPECT_EQ(run.Random.DrawCount() - before, c.Draws.size());
    }
}

// Town with a single-cell Market and a three-cell Homes; the vector Seed
// spreads Flu at one of them.
class CSeededTown {
public:
    // With marketHosts 0 no group is populated, so only hosts added by FillHomes exist. The vector
    // tries one host per cycle at the given place unless a test raises the count.
    CSeededTown(const std::string& place, int marketHosts)
    {
        Flu = Model.AddDisease("Flu");
        auto market = Model.AddLocation("Market");
        auto homes = Model.AddLocation("Homes", 3);
        auto area = Model.AddArea("Town", marketHosts, {market, homes});
        if (marketHosts > 0) Model.Populate(*area, Model.AddGroup("People", {market}), 1.0f);
        Seed = Model.AddVector("Seed", "Flu");
        Item = &Seed->AddAreaLocation("Town", place);
        Item->CountInfectedPerCycle = 1;
    }

    CSimulation& Start()
    {
        CSimulation& simulation = Model.Start();
        // The simulation must have resolved exactly the one vector added here.
        EXPECT_EQ(simulation.Vectors().size(), 1u);
        return simulation;
    }
    // One application of the vector in the given cycle.
    void Apply(int cycle)
    {
        // Sets the cycle by hand and applies the vector outside any full cycle, so only its own
        // draws and messages follow.
        Model.Run().CurrentCycle = cycle;
        Model.Simulation->Vectors().front().Apply(Model.Simulation->AreasOfRun(), Model.Run(),
                                                  Model.Simulation->Course());
    }
    // Hosts of the given ids in the cells of Homes, made by hand.
    std::vector<CHuman*> FillHomes(const std::vector<int>& hostsPerCell)
    {
        // Hosts are made by the run and added straight to cell k of Homes. The returned list
        // follows cell order.
        std::vector<CHuman*> hosts;
        CLocationCell& homes = Model.Location("Homes");
        for (std::size_t k = 0; k < hostsPerCell.size(); ++k) {
            for (int i = 0; i < hostsPerCell[k]; ++i) {
                hosts.push_back(Model.Run().NewHost());
                homes.Cells()[k]->AddHost(hosts.back());
            }
        }
        return hosts;
    }

    CTestModel Model;
    std::shared_ptr<CDisease> Flu;
    std::shared_ptr<CVector> Seed;
    VectorAreaLocationsItem* Item;
};

struct ActingCase {
    const char* Name;
    int Delay;
    int Operate;
    std::vector<int> Cycles;
};

// Each case lists the cycles from 0 to 7 in which the vector must act. Operate -1 and 0 both mean
// it acts on every cycle from its delay.
TEST(VectorApplication, ActsFromItsDelayForItsNumberOfCyclesOrForEver)
{
    const ActingCase cases[] = {
        {"delay 3, two cycles", 3, 2, {3, 4}},
        {"one cycle from the start", 0, 1, {0}},
        {"continuous from the start", 0, -1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"0 cycles to operate is continuous too", 2, 0, {2, 3, 4, 5, 6, 7}},
    };
    for (const ActingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CSeededTown town("Market", 1);
        town.Seed->NumberOfCyclesToDelay = c.Delay;
        town.Seed->IDAR_NumberOfCyclesToOperate = c.Operate;
        town.Start();
        std::vector<int> acted;
        for (int cycle = 0; cycle < 8; ++cycle) {
            const std::size_t before = town.Model.Sink.Messages.size();
            town.Apply(cycle);
            // Each application logs a message, whether the host was infected or not, so new
            // messages in a cycle mark a cycle the vector acted in.
            if (town.Model.Sink.Messages.size() > before) acted.push_back(cycle);
        }
        EXPECT_EQ(acted, c.Cycles);
    }
}

TEST(VectorApplication, SingleCellTriesHostsWithReplacementAndLogsEachTry)
{
    // Count 5 with two hosts present: two tries, both on the host with id 2.
    CSeededTown town("Market", 2);
    town.Item->CountInfectedPerCycle = 5;
    town.Start();
    // The first try picks the second of two hosts and takes one more draw, the 0. The second try
    // picks the same host, now in incubation, and takes only its pick, so three draws in all.
    town.Model.Random().QueueDraws({DrawPicking(2, 1), 0, DrawPicking(2, 1)});
    const auto before = town.Model.Random().DrawCount();
    town.Apply(0);
    EXPECT_EQ(town.Model.Random().DrawCount() - before, 3u);
    const Messages expected = {
        {"Seed: Vector  Random choice host infected with disease Flu to Host ID 2 of location: Market", LogKind::Info},
        {"Seed: Vector  Random choice host not infected with disease Flu Host ID 2 Current Disease: Flu Current "
         "infection status: Incubation",
         LogKind::Info},
    };
    EXPECT_EQ(town.Model.Sink.Messages, expected);
    // The first host was never picked and stays susceptible.
    EXPECT_EQ(town.Model.Location("Market").Hosts.At(0)->Stage, InfectionStage::Susceptible);
}

TEST(VectorApplication, SingleCellWithoutHostsTriesNobodyAndSaysNothing)
{
    CSeededTown town("Market", 0);
    town.Item->CountInfectedPerCycle = 3;
    town.Start();
    const auto before = town.Model.Random().DrawCount();
    town.Apply(0);
    // With no host there is no try, so no draw is taken and nothing is logged.
    EXPECT_EQ(town.Model.Random().DrawCount(), before);
    EXPECT_TRUE(town.Model.Sink.Messages.empty());
}

TEST(VectorApplication, MultiCellDrawsAnOccupiedCellThenAHostAndNamesTheCell)
{
    CSeededTown town("Homes", 0);
    town.Start();
    town.FillHomes({0, 2, 1});
    // cell(k) is the queued draw that lands on cell k of Homes.
    auto cell = [](int k) { return DrawForOffset(2, k); };
    // Cell 0 is empty and drawn again; cell 1, its second host (id 2).
    town.Model.Random().QueueDraws({cell(0), cell(1), DrawPicking(2, 1), 0});
    town.Apply(0);
    // All four queued draws are used: two cell draws, the host pick and one more.
    EXPECT_EQ(town.Model.Random().QueuedDrawsLeft(), 0u);
    // Infection leaves the hosts where they are, so Homes still holds all three.
    EXPECT_EQ(town.Model.Location("Homes").TotalHosts(), 3);
    const Messages expected = {
        {"Seed: Vector  Random choice host infected with disease Flu to Host ID 2 InCell# 1 of location: Homes",
         LogKind::Info},
    };
    EXPECT_EQ(town.Model.Sink.Messages, expected);
}

struct NobodyInfectedCase {
    const char* Name;
    int Operate;
    std::vector<int> HostsPerCell;
    int NotInfectedMessages;
    bool Warning;
};

TEST(VectorApplication, MultiCellWhereNobodyIsInfectedWarnsOnlyForAVectorOfLimitedDuration)
{
    // Every host is fully immune to Flu: each try fails.
    const NobodyInfectedCase cases[] = {
        {"limited duration", 3, {1, 0, 2}, 2, true},
        {"continuous", -1, {1, 0, 2}, 2, false},
        {"limited duration, nobody present", 3, {0, 0, 0}, 0, true},
    };
    for (const NobodyInfectedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CSeededTown town("Homes", 0);
        // Full immunity after recovery, with each host immune for 300 more cycles, makes every try
        // fail.
        town.Flu->FractionImmunityAfterRecovery = 1.0f;
        town.Flu->PeriodOfImmunityDecline = 100;
        town.Seed->IDAR_NumberOfCyclesToOperate = c.Operate;
        town.Item->CountInfectedPerCycle = 2;
        town.Start();
        for (CHuman* host : town.FillHomes(c.HostsPerCell)) {
            host->Stage = InfectionStage::Immune;
            town.Model.Run().Tables.SetDisease(*host, town.Flu.get());
            host->CyclesLeft = 300;
        }
        town.Apply(0);
        // With hosts present, each of the two tries logs a failure. With nobody present, no
        // failure is logged.
        EXPECT_EQ(town.Model.Sink.CountStartingWith("Seed: Vector  Random choice host not infected with disease Flu "
                                                    "Host ID "),
                  c.NotInfectedMessages);
        for (const auto& [text, kind] : town.Model.Sink.Messages) {
            if (kind == LogKind::Info) {
                EXPECT_NE(text.find(" Current Disease: Flu Current infection status: Immune"), std::string::npos);
            }
        }
        const std::string warning = "Seed: Vector  Random choice host not infected with disease Flu No hosts in "
                                    "location: Homes when vector was applied. Check movement of demographic group "
                                    "against location. Remember multiple cycles per day.";
        // The warning, when given, is the last message and of kind Warning. Continuous vectors
        // never get it, while limited ones get it even after failed tries on hosts that are
        // present.
        const bool warned = !town.Model.Sink.Messages.empty() && town.Model.Sink.Messages.back() ==
                                                                      std::pair{warning, LogKind::Warning};
        EXPECT_EQ(warned, c.Warning);
    }
}

// A response watching one single-cell location whose hosts are in the
// given stages, far from the end of them except for one who dies now.
class CWatchedTown {
public:
    // The town runs three cycles a day. A fatal probability of 1 makes the host whose
    // manifestation ends now die. The area's population equals the number of stages, and all of it
    // is placed in Ward.
    explicit CWatchedTown(const std::vector<std::pair<InfectionStage, int>>& stages)
    {
        Model.Config->NumberOfCyclesPerDay = 3;
        Flu = Model.AddDisease("Flu");
        Flu->FatalProbability = 1.0f;
        auto ward = Model.AddLocation("Ward");
        auto area = Model.AddArea("Town", static_cast<int>(stages.size()), {ward});
        Model.Populate(*area, Model.AddGroup("People", {ward}), 1.0f);
        Watch = Model.AddResponse("Watch");
        Stages = stages;
    }

    CSimulation& Start()
    {
        CSimulation& simulation = Model.Start();
        // Hosts get their stages in the order Ward holds them, and any host not susceptible is
        // tied to Flu.
        std::vector<CHuman*> hosts = EngineModel::HostsOf(Model.Location("Ward").Hosts);
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            hosts[i]->Stage = Stages[i].first;
            hosts[i]->CyclesLeft = Stages[i].second;
            if (Stages[i].first != InfectionStage::Susceptible) Model.Run().Tables.SetDisease(*hosts[i], Flu.get());
        }
        return simulation;
    }

    void StageStep(int cycle)
    {
        Model.Run().CurrentCycle = cycle;
        // Runs only the stage step of one cycle, with detection, on the town's area.
        Model.Simulation->Cycle().StageStep(Model.AreaRun(), Model.Simulation->Detection());
    }

    CTestModel Model;
    std::shared_ptr<CDisease> Flu;
    std::shared_ptr<CResponse> Watch;
    std::vector<std::pair<InfectionStage, int>> Stages;
};

// Each case with one thread and with two: with two, the stage step
// prepares cells on the second thread, and a watching response must still
// see every host in order.
template <class Case, std::size_t N> std::vector<std::pair<Case, int>> WithThreads(const Case (&cases)[N])
{
    std::vector<std::pair<Case, int>> all;
    for (const Case& c : cases) {
        // Each case appears twice, first with 1 thread, then with 2.
        for (const int threads : {1, 2}) all.emplace_back(c, threads);
    }
    return all;
}

struct ScoreCase {
    const char* Name;
    int AlertType;
    float Probability;
    float StageFraction;
    float Score;
};

// With the fractions 0.1 to 0.4, the four ill hosts add 1.0 before the probability, and the dying
// host adds nothing for symptoms. So probability 0.5 gives 0.5, and factor 10 gives 1 + 2 + 3 + 4
// = 10. For fatalities, 7 hosts x 0.5 give 3.5.
TEST(ResponseDetection, ScoreAddsUpWhatTheAlertTypeSees)
{
    using S = InfectionStage;
    // The last host dies in this step.
    const std::vector<std::pair<S, int>> stages = {{S::Incubation, 10}, {S::Prodromal, 10}, {S::Manifestation, 10},
                                                   {S::Chronic, 10},    {S::Susceptible, 0}, {S::Immune, 10},
                                                   {S::Manifestation, 1}};
    // Stage fractions 0.1, 0.2, 0.3 and 0.4, times the given factor.
    const ScoreCase cases[] = {
        {"none", 0, 1.0f, 1.0f, 0.0f},
        {"symptoms: the ill, weighted by stage", 1, 0.5f, 1.0f, 0.5f},
        {"advanced instruments: the same", 3, 0.5f, 1.0f, 0.5f},
        {"symptoms, full fractions", 1, 1.0f, 10.0f, 10.0f},
        {"fatalities: every host seen, the dead included", 2, 0.5f, 1.0f, 3.5f},
    };
    for (const auto& [c, threads] : WithThreads(cases)) {
        SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(threads) + " threads");
        CWatchedTown town(stages);
        town.Watch->eAlertType = c.AlertType;
        town.Watch->AlertDetectProbability = c.Probability;
        // AlertOccurrences of 100 keeps all these scores from raising an alert, so the countdown
        // stays 0.
        town.Watch->AlertOccurrences = 100;
        town.Watch->AlertPeriodDays = 1;
        town.Watch->IncubationAlertDetectFraction = 0.1f * c.StageFraction;
        town.Watch->ProdromalAlertDetectFraction = 0.2f * c.StageFraction;
        town.Watch->ManifestationAlertDetectFraction = 0.3f * c.StageFraction;
        town.Watch->ChronicAlertDetectFraction = 0.4f * c.StageFraction;
        town.Start();
        // Threads is set after Start and before the step it governs.
        town.Model.Run().Threads = threads;
        town.StageStep(0);
        EXPECT_FLOAT_EQ(town.Watch->AlertScore, c.Score);
        EXPECT_EQ(town.Model.Run().AlertCountdown, 0);
    }
}

struct AlertCase {
    const char* Name;
    int Occurrences;
    float Probability;
    int AlertPeriodDays;
    int Hosts;
    bool Raised;
    float ScoreAfter;
};

// An alert needs a score strictly above AlertOccurrences. Raising it resets the score and stops
// the step, so five hosts end at 0. With a 0-day period, the second host makes 2, the score resets
// with no message, and the third host makes 1.
TEST(ResponseDetection, AlertComesWhenTheScoreExceedsItsThresholdAndStopsDetectionAtOnce)
{
    // Fatalities appearance: every host seen adds the probability.
    const AlertCase cases[] = {
        {"one host seen: score 1 is not above 1", 1, 1.0f, 2, 1, false, 1.0f},
        {"the second host raises it", 1, 1.0f, 2, 2, true, 0.0f},
        {"hosts behind the one that raised it are not seen", 1, 1.0f, 2, 5, true, 0.0f},
        {"half weights: two hosts make 1", 1, 0.5f, 2, 2, false, 1.0f},
        {"half weights: the third raises it", 1, 0.5f, 2, 3, true, 0.0f},
        {"threshold 2", 2, 1.0f, 2, 2, false, 2.0f},
        {"an alert of no length resets the score and detection goes on", 1, 1.0f, 0, 3, false, 1.0f},
    };
    for (const auto& [c, threads] : WithThreads(cases)) {
        SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(threads) + " threads");
        // Every host is susceptible, yet with fatalities watched each one still adds the
        // probability.
        CWatchedTown town(std::vector<std::pair<InfectionStage, int>>(static_cast<std::size_t>(c.Hosts),
                                                                      {InfectionStage::Susceptible, 0}));
        town.Watch->eAlertType = 2;
        town.Watch->AlertDetectProbability = c.Probability;
        town.Watch->AlertOccurrences = c.Occurrences;
        town.Watch->AlertPeriodDays = c.AlertPeriodDays;
        town.Start();
        town.Model.Run().Threads = threads;
        town.StageStep(5);
        EXPECT_FLOAT_EQ(town.Watch->AlertScore, c.ScoreAfter);
        Messages expected;
        if (c.Raised) {
            // The alert lasts 3 cycles a day times its period in days, so 2 days give 6 cycles.
            expected.emplace_back("Watch: Response  Alert raised at cycle 5 for " +
                                      std::to_string(3 * c.AlertPeriodDays) + " cycles",
                                  LogKind::Info);
        }
        EXPECT_EQ(town.Model.Sink.Messages, expected);
        // After the step, the countdown equals that length when an alert was raised, and 0
        // otherwise.
        EXPECT_EQ(town.Model.Run().AlertCountdown, c.Raised ? 3 * c.AlertPeriodDays : 0);
    }
}

TEST(ResponseDetection, AlertRunsDownOncePerCycleThenDetectionResumes)
{
    // Two hosts seen raise an alert of 2 days at 1 cycle a day.
    CWatchedTown town({{InfectionStage::Susceptible, 0}, {InfectionStage::Susceptible, 0}});
    // This overrides the town's three cycles a day, so a 2-day alert lasts 2 cycles.
    town.Model.Config->NumberOfCyclesPerDay = 1;
    town.Watch->eAlertType = 2;
    town.Watch->AlertPeriodDays = 2;
    CSimulation& simulation = town.Start();
    // The sink is cleared first, so each call returns only its own cycle's messages, from a full
    // cycle rather than the stage step alone.
    const auto runCycle = [&](int cycle) {
        town.Model.Sink.Messages.clear();
        town.Model.Run().CurrentCycle = cycle;
        simulation.RunCycle();
        return town.Model.Sink.Messages;
    };

    EXPECT_EQ(runCycle(0), (Messages{{"Watch: Response  Alert raised at cycle 0 for 2 cycles", LogKind::Info}}));
    // The countdown reads 1 after the raising cycle, so that cycle counts as the first of the two.
    EXPECT_EQ(town.Model.Run().AlertCountdown, 1);
    // In force: nobody is seen.
    EXPECT_EQ(runCycle(1), (Messages{{"Watch: Response  Alert ended at cycle 1", LogKind::Info}}));
    // Ending the alert in cycle 1 brings the countdown to 0, so cycle 2 sees hosts again.
    EXPECT_EQ(town.Model.Run().AlertCountdown, 0);
    EXPECT_FLOAT_EQ(town.Watch->AlertScore, 0.0f);
    // Seen again, and raised again.
    EXPECT_EQ(runCycle(2), (Messages{{"Watch: Response  Alert raised at cycle 2 for 2 cycles", LogKind::Info}}));
}

} // namespace
