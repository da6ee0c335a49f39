// Values no sensible model holds, but a hand-edited file can: a run with
// them must stay within its hosts and never do undefined arithmetic (the
// sanitizer builds check the latter).

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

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

} // namespace
