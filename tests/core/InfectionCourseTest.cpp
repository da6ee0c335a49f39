// A host's course through its disease: period lengths, the stage advance
// with its fall-through over periods of no length, outcomes, immunity and its
// decline, the immunity test before a new infection, whether a host is
// infectious at a location, and deaths taken out of a cell.

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "ContactType.h"
#include "Disease.h"
#include "EngineModel.h"
#include "InfectionCourse.h"
#include "RunState.h"

namespace {

using EngineModel::DrawAtMost;

// Run is declared before Course, which is built on it, so declaration order hands Course a
// constructed run state. Course then reads Run's tables and consumes Run's queued random draws.
class InfectionCourseTest : public ::testing::Test {
protected:
    // Three cycles a day: every period of d days in the cases below becomes 3d cycles.
    InfectionCourseTest() : Course(Run), Flu("Flu"), Measles("Measles") { Run.CyclesPerDay = 3; }

    // The disease is registered through Run.Tables, the same tables Course reads, so DiseaseOf on
    // the host finds it; a null disease leaves the host with none.
    CHuman HostIn(InfectionStage stage, int cyclesLeft, const CDisease* disease)
    {
        CHuman host;
        host.SetId(1);
        host.Stage = stage;
        host.CyclesLeft = cyclesLeft;
        Run.Tables.SetDisease(host, disease);
        return host;
    }

    CRunState Run;
    CInfectionCourse Course;
    CDisease Flu;
    CDisease Measles;
};

struct DurationCase {
    const char* Name;
    InfectionStage Stage;
    int Low;
    int High;
    std::vector<int> Draws;
    int Expected;
};

// A length is a whole number of days drawn between low and high, times 3. A range of 2..5 gives 2
// days (6 cycles) on draw 0 and 5 days (15) on draw 32767, and 1..3 with draw 16384 gives 2 days
// (6). Immune takes PeriodOfImmunityDecline, 4 days or 12 cycles, with no draw, while a 0-day
// manifestation still takes its draw.
TEST_F(InfectionCourseTest, StageDurationIsWholeDaysTimesCyclesPerDay)
{
    Flu.PeriodOfImmunityDecline = 4;
    const DurationCase cases[] = {
        {"incubation, lowest draw", InfectionStage::Incubation, 2, 5, {0}, 6},
        {"incubation, highest draw", InfectionStage::Incubation, 2, 5, {32767}, 15},
        {"prodromal, low equals high", InfectionStage::Prodromal, 1, 1, {20000}, 3},
        {"manifestation of 0 days still draws", InfectionStage::Manifestation, 0, 0, {5}, 0},
        {"chronic, middle draw", InfectionStage::Chronic, 1, 3, {16384}, 6},
        {"immune: the immunity period, no draw", InfectionStage::Immune, 0, 0, {}, 12},
        {"susceptible: no draw", InfectionStage::Susceptible, 0, 0, {}, 0},
        {"dead: no draw", InfectionStage::Dead, 0, 0, {}, 0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same range goes on all four periods, so whichever stage the case names reads it.
        Flu.IncubationPeriodRangeDaysLow = Flu.ProdromalPeriodRangeDaysLow = Flu.ManifestationPeriodRangeDaysLow =
            Flu.ChronicPeriodRangeDaysLow = c.Low;
        Flu.IncubationPeriodRangeDaysHigh = Flu.ProdromalPeriodRangeDaysHigh = Flu.ManifestationPeriodRangeDaysHigh =
            Flu.ChronicPeriodRangeDaysHigh = c.High;
        // Counting the draws used catches a stage that takes an extra draw or misses one even when
        // its length comes out right, since every later draw would then shift.
        const auto before = Run.Random.DrawCount();
        Run.Random.QueueDraws(c.Draws);
        EXPECT_EQ(Course.StageDurationCycles(Flu, c.Stage), c.Expected);
        EXPECT_EQ(Run.Random.DrawCount() - before, c.Draws.size());
    }
}

// Marks a case whose cycles left after the advance are not checked.
constexpr int AnyCycles = INT_MIN;

struct AdvanceCase {
    const char* Name;
    InfectionStage From;
    int CyclesLeft;
    // Day ranges (low equal to high) of prodromal, manifestation and chronic.
    int Prodromal;
    int Manifestation;
    int Chronic;
    int ImmunityDays;
    float Fatal;
    float Recovery;
    float ChronicFatal;
    float ChronicRecovery;
    // Every draw the advance must consume, in order.
    std::vector<int> Draws;
    InfectionStage To;
    int CyclesLeftAfter;
    bool Changed;
};

// An ended manifestation draws its outcome: at or below FatalProbability is death, at or below
// fatal plus recovery is immunity for PeriodOfImmunityDecline days, and anything higher is
// chronic. So fatal 0.25 and recovery 0.75 with draw 32767 recovers, 1 day giving 3 cycles. Fatal
// 0 and recovery 0 still die on a draw of exactly 0.
TEST_F(InfectionCourseTest, AdvanceFallsThroughPeriodsOfNoLength)
{
    using S = InfectionStage;
    // A zero-length period still takes its duration draw before passing on. Incubation ending into
    // prodromal and manifestation of 0 days uses {0, 0, 32767}: two lengths, then an outcome that
    // fatal 1.0 makes death. A recovery into 0 days of immunity goes straight to a chronic outcome
    // draw, so {100, 100} with chronic recovery 1.0 gives immune again, which also lasts 0 days,
    // so the host ends susceptible.
    const AdvanceCase cases[] = {
        {"period still running", S::Incubation, 5, 0, 0, 0, 0, 0, 0, 0, 0, {}, S::Incubation, 4, false},
        {"incubation over, prodromal of 2 days", S::Incubation, 1, 2, 0, 0, 0, 0, 0, 0, 0, {0}, S::Prodromal, 6,
         true},
        {"incubation drawn as 0 days ends at the next advance", S::Incubation, 0, 2, 0, 0, 0, 0, 0, 0, 0, {0},
         S::Prodromal, 6, true},
        {"prodromal and manifestation of 0 days: the outcome in the same advance", S::Incubation, 1, 0, 0, 0, 0,
         1.0f, 0, 0, 0, {0, 0, 32767}, S::Dead, 0, true},
        {"prodromal over, manifestation of 1 day", S::Prodromal, 1, 0, 1, 0, 0, 0, 0, 0, 0, {7}, S::Manifestation, 3,
         true},
        {"a draw at or below the fatal probability is death", S::Manifestation, 1, 0, 0, 0, 2, 0.5f, 0.5f, 0, 0,
         {DrawAtMost(0.5)}, S::Dead, 0, true},
        {"a draw just above it recovers", S::Manifestation, 1, 0, 0, 0, 2, 0.5f, 0.5f, 0, 0, {DrawAtMost(0.5) + 1},
         S::Immune, 6, true},
        {"fatal 0 and recovery 0: a draw of exactly 0 is death", S::Manifestation, 1, 0, 0, 0, 0, 0, 0, 0, 0, {0},
         S::Dead, 0, true},
        {"fatal 0 and recovery 0: any other draw is chronic", S::Manifestation, 1, 0, 0, 2, 0, 0, 0, 0, 0, {1, 0},
         S::Chronic, 6, true},
        {"fatal plus recovery 1: the top draw recovers", S::Manifestation, 1, 0, 0, 0, 1, 0.25f, 0.75f, 0, 0,
         {32767}, S::Immune, 3, true},
        {"immune without immunity period draws a chronic outcome, immune again: susceptible", S::Manifestation, 1,
         0, 0, 0, 0, 0, 1.0f, 0, 1.0f, {100, 100}, S::Susceptible, 0, true},
        {"immune without immunity period draws a chronic outcome: chronic", S::Manifestation, 1, 0, 0, 2, 0, 0, 1.0f,
         0, 0, {100, 100, 0}, S::Chronic, 6, true},
        {"chronic of 0 days draws its outcome at once", S::Manifestation, 1, 0, 0, 0, 0, 0, 0, 1.0f, 0,
         {100, 0, 100}, S::Dead, 0, true},
        {"a chronic period ends in another one", S::Chronic, 1, 0, 0, 3, 0, 0, 0, 0, 0, {100, 0}, S::Chronic, 9,
         false},
        // The steps run in the order a to e: a new chronic period of no
        // length falls on to the end of immunity.
        {"a chronic period of 0 days after a chronic one falls through to susceptible", S::Chronic, 1, 0, 0, 0, 0, 0,
         0, 0, 0, {100, 0}, S::Susceptible, 0, true},
        {"chronic period ends in recovery", S::Chronic, 1, 0, 0, 0, 5, 0, 0, 0.1f, 0.2f, {DrawAtMost(0.3)}, S::Immune,
         15, true},
        {"immunity over", S::Immune, 1, 0, 0, 0, 0, 0, 0, 0, 0, {}, S::Susceptible, 0, true},
        {"immunity still running", S::Immune, 4, 0, 0, 0, 0, 0, 0, 0, 0, {}, S::Immune, 3, false},
        {"a susceptible host never changes", S::Susceptible, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, S::Susceptible,
         AnyCycles, false},
    };
    // Each case gets a fresh disease, so no probability or range leaks from the case before. Low
    // equals high, so the draws listed for lengths give the same days whatever their values and
    // are there only to be counted.
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CDisease disease("D");
        disease.ProdromalPeriodRangeDaysLow = disease.ProdromalPeriodRangeDaysHigh = c.Prodromal;
        disease.ManifestationPeriodRangeDaysLow = disease.ManifestationPeriodRangeDaysHigh = c.Manifestation;
        disease.ChronicPeriodRangeDaysLow = disease.ChronicPeriodRangeDaysHigh = c.Chronic;
        disease.PeriodOfImmunityDecline = c.ImmunityDays;
        disease.FatalProbability = c.Fatal;
        disease.RecoveryProbability = c.Recovery;
        disease.ChronicFatalProbability = c.ChronicFatal;
        disease.ChronicRecoveryProbability = c.ChronicRecovery;
        CHuman host = HostIn(c.From, c.CyclesLeft, &disease);
        const auto before = Run.Random.DrawCount();
        Run.Random.QueueDraws(c.Draws);
        // Changed is false when the stage at the end equals the stage at the start, as when a
        // chronic period ends in another one, even though draws were taken and CyclesLeft was
        // renewed.
        EXPECT_EQ(Course.AdvanceStage(host), c.Changed);
        EXPECT_EQ(host.Stage, c.To);
        if (c.CyclesLeftAfter != AnyCycles) {
            EXPECT_EQ(host.CyclesLeft, c.CyclesLeftAfter);
        }
        EXPECT_EQ(Run.Random.DrawCount() - before, c.Draws.size());
    }
}

// Infect sets the disease, enters incubation and draws its length: 2 days at 3 cycles makes 6.
// Each advance takes one cycle off, so advances 1 to 5 stay in incubation and the sixth moves on,
// drawing prodromal's 1 day, or 3 cycles.
TEST_F(InfectionCourseTest, PeriodOfFixedLengthLastsExactlyItsDays)
{
    Flu.IncubationPeriodRangeDaysLow = Flu.IncubationPeriodRangeDaysHigh = 2;
    Flu.ProdromalPeriodRangeDaysLow = Flu.ProdromalPeriodRangeDaysHigh = 1;
    CHuman host = HostIn(InfectionStage::Susceptible, 0, nullptr);
    Course.Infect(host, Flu);
    EXPECT_EQ(Run.Tables.DiseaseOf(host), &Flu);
    EXPECT_EQ(host.Stage, InfectionStage::Incubation);
    EXPECT_EQ(host.CyclesLeft, 6);
    for (int advance = 1; advance < 6; ++advance) {
        EXPECT_FALSE(Course.AdvanceStage(host)) << advance;
        EXPECT_EQ(host.Stage, InfectionStage::Incubation);
    }
    EXPECT_TRUE(Course.AdvanceStage(host));
    EXPECT_EQ(host.Stage, InfectionStage::Prodromal);
    EXPECT_EQ(host.CyclesLeft, 3);
}

struct LevelCase {
    const char* Name;
    int Type;
    float Exponent;
    int CyclesLeft;
    float Expected;
};

TEST_F(InfectionCourseTest, ImmunityLevelDeclinesByType)
{
    // F = 0.8 over a period of 10 days at 3 cycles a day.
    Flu.FractionImmunityAfterRecovery = 0.8f;
    Flu.PeriodOfImmunityDecline = 10;
    // The linear level is F times whole days left over the period: 12 cycles are 4 days, 0.8 ×
    // 4/10 = 0.32, and 14 cycles are still 4 days. The asymptotic level is F × (1 − (1 −
    // days/period)^exponent), so 4 days give 0.8 × (1 − 0.6^6) = 0.8 × 0.953344 = 0.7626752. Under
    // one whole day left both give 0; type 0 keeps F throughout.
    const LevelCase cases[] = {
        {"no decline", 0, 6.0f, 3, 0.8f},
        {"linear, 4 whole days left", 1, 6.0f, 12, 0.32f},
        {"linear, days left are whole days", 1, 6.0f, 14, 0.32f},
        {"linear, at the start", 1, 6.0f, 30, 0.8f},
        {"linear, under a day left", 1, 6.0f, 2, 0.0f},
        {"asymptotic, 4 days left", 2, 6.0f, 12, 0.7626752f},
        {"asymptotic, at the start", 2, 6.0f, 30, 0.8f},
        {"asymptotic, under a day left", 2, 6.0f, 1, 0.0f},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Flu.ImmunityType = c.Type;
        Flu.ImmuneAsymptoticExponent = c.Exponent;
        const CHuman host = HostIn(InfectionStage::Immune, c.CyclesLeft, &Flu);
        EXPECT_FLOAT_EQ(Course.ImmunityLevel(host, Flu), c.Expected);
    }
}

TEST_F(InfectionCourseTest, AsymptoticLevelFollowsEditsOfTheDiseaseBetweenCalls)
{
    // A run paused and edited may change any value the curve depends on;
    // the next test must use the new values, exactly as computed afresh.
    struct Edit {
        const char* Name;
        float Full;
        int Period;
        float Exponent;
    };
    const Edit edits[] = {
        {"first values", 0.9f, 120, 6.0f},  {"exponent edited", 0.9f, 120, 2.5f},
        {"fraction edited", 0.5f, 120, 2.5f}, {"period shortened", 0.5f, 20, 2.5f},
        {"period of 0", 0.5f, 0, 2.5f},      {"period longer than a table", 0.7f, 200000, 3.0f},
    };
    Flu.ImmunityType = 2;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.Name);
        Flu.FractionImmunityAfterRecovery = edit.Full;
        Flu.PeriodOfImmunityDecline = edit.Period;
        Flu.ImmuneAsymptoticExponent = edit.Exponent;
        // Days left within the period, and past it (a period shortened
        // while hosts were immune).
        for (int days : {0, 1, 7, 19, 20, 60, 119, 120, 150}) {
            // One cycle over whole days, so truncating cycles to days must still give days: 60
            // days at 3 cycles a day is 181 cycles.
            const CHuman host = HostIn(InfectionStage::Immune, days * Run.CyclesPerDay + 1, &Flu);
            const float left = static_cast<float>(days) / static_cast<float>(edit.Period);
            const double decline = std::pow(static_cast<double>(1.0f - left), static_cast<double>(edit.Exponent));
            // The expected level is computed afresh. With 0.9, 120 days and exponent 6, 60 days
            // left give left 0.5, decline 0.5^6 = 0.015625 and level 0.9 × 0.984375 = 0.8859375.
            const auto expected = static_cast<float>(static_cast<double>(edit.Full) * std::clamp(1.0 - decline, 0.0, 1.0));
            const float level = Course.ImmunityLevel(host, Flu);
            // Equality is exact, not within a few units in the last place, so a level computed
            // with values from before an edit fails. A period of 0 with 0 days makes 0/0, so both
            // levels are NaN, which never equals itself, hence the check on both sides. Past a
            // shortened period 1 − left is negative, and pow with exponent 2.5 gives NaN as well.
            EXPECT_TRUE(level == expected || (std::isnan(level) && std::isnan(expected))) << days << ": " << level;
        }
    }
}

TEST_F(InfectionCourseTest, AsymptoticDeclineWithExponentOneIsLinear)
{
    Flu.FractionImmunityAfterRecovery = 0.8f;
    Flu.PeriodOfImmunityDecline = 10;
    Flu.ImmuneAsymptoticExponent = 1.0f;
    // With exponent 1 the asymptotic formula F × (1 − (1 − d/p)) reduces to F × d/p, the linear
    // one. Cycles are exact multiples of 3, so both see the same whole days.
    for (int days = 0; days <= 10; ++days) {
        const CHuman host = HostIn(InfectionStage::Immune, days * Run.CyclesPerDay, &Flu);
        // The type is switched on the same disease and host between the two calls, so only the
        // formula differs.
        Flu.ImmunityType = 1;
        const float linear = Course.ImmunityLevel(host, Flu);
        Flu.ImmunityType = 2;
        // The two are computed in different precisions and may differ in the
        // last place.
        EXPECT_FLOAT_EQ(Course.ImmunityLevel(host, Flu), linear) << days;
    }
}

struct ImmunityTestCase {
    const char* Name;
    float Protection;
    int Draw;
    bool ContactGoesOn;
    bool VectorInfects;
};

// Protection is FractionImmunityAfterRecovery, held constant by type 0. The contact goes on only
// on a draw strictly above the protection, while the vector infects on a draw at or above it. With
// full protection only the top draw 32767 lets the vector infect and no draw passes the contact.
// With no protection a draw of 0 blocks the contact but not the vector.
TEST_F(InfectionCourseTest, ImmuneHostFacesContactStrictlyAndVectorInclusively)
{
    Flu.ImmunityType = 0;
    Flu.PeriodOfImmunityDecline = 10;
    const ImmunityTestCase cases[] = {
        {"full protection, top draw", 1.0f, 32767, false, true},
        {"full protection, any lower draw", 1.0f, 32766, false, false},
        {"no protection, draw 0", 0.0f, 0, false, true},
        {"no protection, any higher draw", 0.0f, 1, true, true},
        {"half protection, draw just above", 0.5f, DrawAtMost(0.5) + 1, true, true},
        {"half protection, draw just below", 0.5f, DrawAtMost(0.5), false, false},
    };
    for (const ImmunityTestCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Flu.FractionImmunityAfterRecovery = c.Protection;
        // A fresh host for each case, since a vector infection below moves the host out of Immune.
        CHuman host = HostIn(InfectionStage::Immune, 30, &Flu);
        // The contact test takes exactly one draw, whatever its result.
        Run.Random.QueueDraws({c.Draw});
        auto before = Run.Random.DrawCount();
        EXPECT_EQ(Course.PassesContactImmunityTest(host, Flu), c.ContactGoesOn);
        EXPECT_EQ(Run.Random.DrawCount() - before, 1u);

        // The vector's test, then the incubation draw when it infects.
        Run.Random.QueueDraws({c.Draw, 0});
        before = Run.Random.DrawCount();
        EXPECT_EQ(Course.TryVectorInfection(host, Flu), c.VectorInfects);
        EXPECT_EQ(host.Stage, c.VectorInfects ? InfectionStage::Incubation : InfectionStage::Immune);
        EXPECT_EQ(Run.Random.DrawCount() - before, c.VectorInfects ? 2u : 1u);
        while (Run.Random.QueuedDrawsLeft() > 0) Run.Random.Draw();
    }
}

struct StageTestCase {
    const char* Name;
    InfectionStage Stage;
    const CDisease* Disease;
    bool CanBeInfected;
};

// Protection 1 would stop every draw for a host immune to Flu, yet a host immune to Measles
// passes, so immunity counts only for its own disease. Hosts in a course of any disease fail both
// tests, and neither test draws for them.
TEST_F(InfectionCourseTest, OnlySusceptibleOrOtherwiseImmuneHostsTakeAnInfectionWithoutADraw)
{
    Flu.FractionImmunityAfterRecovery = 1.0f;
    const StageTestCase cases[] = {
        {"susceptible", InfectionStage::Susceptible, nullptr, true},
        {"immune to another disease", InfectionStage::Immune, &Measles, true},
        {"incubation", InfectionStage::Incubation, &Measles, false},
        {"prodromal", InfectionStage::Prodromal, &Flu, false},
        {"manifestation", InfectionStage::Manifestation, &Flu, false},
        {"chronic", InfectionStage::Chronic, &Measles, false},
    };
    for (const StageTestCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CHuman host = HostIn(c.Stage, 30, c.Disease);
        const auto before = Run.Random.DrawCount();
        EXPECT_EQ(Course.PassesContactImmunityTest(host, Flu), c.CanBeInfected);
        EXPECT_EQ(Run.Random.DrawCount(), before);
        // The vector attempt runs on the same host after the contact test, which left it
        // untouched.
        EXPECT_EQ(Course.TryVectorInfection(host, Flu), c.CanBeInfected);
        if (c.CanBeInfected) {
            // A new infection replaces the old state, immunity to the other
            // disease included; the only draw is the incubation period.
            EXPECT_EQ(Run.Tables.DiseaseOf(host), &Flu);
            EXPECT_EQ(host.Stage, InfectionStage::Incubation);
            // The contact test drew nothing, so the single new draw is the incubation length set
            // by the vector infection.
            EXPECT_EQ(Run.Random.DrawCount(), before + 1);
        } else {
            EXPECT_EQ(host.Stage, c.Stage);
            EXPECT_EQ(Run.Tables.DiseaseOf(host), c.Disease);
            EXPECT_EQ(Run.Random.DrawCount(), before);
        }
    }
}

struct InfectiousCase {
    const char* Name;
    InfectionStage Stage;
    float StageInfectFraction;
    int ContactBits;
    bool Expected;
};

TEST_F(InfectionCourseTest, InfectiousAtALocationNeedsAnInfectiousStageAndAMatchingRoute)
{
    // Flu spreads only on close airborne contact (bit 16).
    Flu.ContactCloseAirborne = 0.5f;
    const InfectiousCase cases[] = {
        {"manifestation on its route", InfectionStage::Manifestation, 1.0f, 16, true},
        {"route among others", InfectionStage::Manifestation, 1.0f, 8 | 16 | 128, true},
        {"other routes only", InfectionStage::Manifestation, 1.0f, 8 | 32, false},
        {"all routes", InfectionStage::Manifestation, 1.0f, 255, true},
        {"no routes", InfectionStage::Manifestation, 1.0f, 0, false},
        {"stage not infectious", InfectionStage::Manifestation, 0.0f, 16, false},
        {"incubation with a positive fraction", InfectionStage::Incubation, 0.01f, 16, true},
        {"incubation with fraction 0", InfectionStage::Incubation, 0.0f, 255, false},
        {"prodromal", InfectionStage::Prodromal, 0.5f, 16, true},
        {"chronic with fraction 0", InfectionStage::Chronic, 0.0f, 16, false},
        {"chronic with a positive fraction", InfectionStage::Chronic, 0.2f, 16, true},
        {"immune", InfectionStage::Immune, 1.0f, 255, false},
    };
    for (const InfectiousCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every stage gets the same fraction, so the case's own stage decides. A host is
        // infectious only with a fraction above 0 in its stage and one of the location's bits on a
        // route Flu uses; Immune never is, even with fraction 1 on every route.
        Flu.IncubationPeriodInfectFraction = Flu.ProdromalPeriodInfectFraction = Flu.ManifestationPeriodInfectFraction =
            Flu.ChronicPeriodInfectFraction = c.StageInfectFraction;
        EXPECT_EQ(Course.IsInfectiousAt(HostIn(c.Stage, 5, &Flu), c.ContactBits), c.Expected);
    }
    // A susceptible host with no disease is not infectious even on every route.
    EXPECT_FALSE(Course.IsInfectiousAt(HostIn(InfectionStage::Susceptible, 0, nullptr), 255));
}

// Hosts of one cell in one group; the hosts at the given positions die in
// this step, the others are a long way from the end of their incubation.
struct DeathCase {
    const char* Name;
    std::vector<int> Dying;
};

// Six hosts share one ward cell and one group. The dying ones end manifestation this cycle and,
// with fatal probability 1, die on their single outcome draw; the rest only lose a cycle of
// incubation. The cases place the dead side by side, at either end, alternating and everywhere, so
// removals during the step must never skip the host after a removed one or advance a survivor
// twice.
TEST(CellStageStep, NeighboursDyingInOneStepAreBothRemovedAndEveryOtherHostAdvancesOnce)
{
    const DeathCase cases[] = {
        {"two in the middle", {1, 2}},
        {"the last two", {4, 5}},
        {"the first two", {0, 1}},
        {"every other one", {0, 2, 4}},
        {"all", {0, 1, 2, 3, 4, 5}},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineModel::CTestModel model;
        // Two cycles a day, so cycle 7 below is recorded as day 3.5.
        model.Config->NumberOfCyclesPerDay = 2;
        auto disease = model.AddDisease("Plague");
        disease->FatalProbability = 1.0f;
        auto ward = model.AddLocation("Ward");
        auto area = model.AddArea("Town", 6, {ward});
        model.Populate(*area, model.AddGroup("People", {ward}), 1.0f);
        CSimulation& simulation = model.Start();
        CLocationCell& cell = model.Location("Ward");
        std::vector<CHuman*> hosts = EngineModel::HostsOf(cell.Hosts);
        ASSERT_EQ(hosts.size(), 6u);
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            const bool dies = std::find(c.Dying.begin(), c.Dying.end(), static_cast<int>(i)) != c.Dying.end();
            model.Run().Tables.SetDisease(*hosts[i], disease.get());
            hosts[i]->Stage = dies ? InfectionStage::Manifestation : InfectionStage::Incubation;
            // One cycle left ends manifestation in this step; ten cycles of incubation leave 9 and
            // take no draw.
            hosts[i]->CyclesLeft = dies ? 1 : 10;
        }
        model.Run().CurrentCycle = 7;
        const auto before = model.Random().DrawCount();

        simulation.Cycle().StageStep(model.AreaRun(), simulation.Detection());

        // One outcome draw per death and none for a survivor still in incubation.
        EXPECT_EQ(model.Random().DrawCount() - before, c.Dying.size());
        std::vector<CHuman*> survivors;
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            const bool dies = std::find(c.Dying.begin(), c.Dying.end(), static_cast<int>(i)) != c.Dying.end();
            if (dies) {
                EXPECT_EQ(hosts[i]->Stage, InfectionStage::Dead);
                EXPECT_EQ(hosts[i]->CellIndex, -1);
                EXPECT_EQ(hosts[i]->GroupListIndex, -1);
                // A dead host is out of the cell and group lists, shown by both indices at −1, yet
                // still names the cell it died in.
                EXPECT_EQ(hosts[i]->CurrentCell, &cell);
            } else {
                EXPECT_EQ(hosts[i]->Stage, InfectionStage::Incubation);
                EXPECT_EQ(hosts[i]->CyclesLeft, 9);
                survivors.push_back(hosts[i]);
            }
        }
        // Survivors remain in both the cell and the group list in their original order.
        EXPECT_EQ(EngineModel::HostsOf(cell.Hosts), survivors);
        EXPECT_EQ(EngineModel::HostsOf(model.Group("People").Hosts), survivors);
        ASSERT_EQ(cell.DeathRecords().size(), c.Dying.size());
        // Each death is recorded with the step's cycle and the day it falls on, 7 / 2 = 3.5.
        for (const DeathRecord& record : cell.DeathRecords()) {
            EXPECT_EQ(record.Host->Stage, InfectionStage::Dead);
            EXPECT_EQ(record.Cycle, 7);
            EXPECT_FLOAT_EQ(record.Day, 3.5f);
        }
        EngineFixtures::ExpectConsistent(simulation);
    }
}

} // namespace
