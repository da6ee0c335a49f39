// The values a --set gives: what no field of the model file can hold, or
// holds only as some other number, is refused before any run, naming it.

#include <gtest/gtest.h>

#include "Area.h"
#include "Disease.h"
#include "ModelFileFixture.h"
#include "OutbraxDoc.h"
#include "SweepAxis.h"

using namespace ModelFileFixture;
using namespace TestSupport;

namespace {

TEST(SweepAxisValues, RefusesWhatTheFieldCannotHoldNamingTheValue)
{
    struct Case {
        const char* Setting;
        // Empty: the value is taken.
        const char* Why;
    };
    const Case cases[] = {
        {"Disease:Grippe:ContactSkin=nan", "not a finite number"},
        {"Disease:Grippe:ContactSkin=-nan", "not a finite number"},
        {"Disease:Grippe:ContactSkin=inf", "not a finite number"},
        {"Disease:Grippe:ContactSkin=-Infinity", "not a finite number"},
        {"Disease:Grippe:ContactSkin=1e999", "not a finite number"},
        {"Disease:Grippe:ContactSkin=0.25", ""},
        {"Disease:Grippe:IncubationPeriodRangeDaysLow=inf", "not a finite number"},
        {"Disease:Grippe:IncubationPeriodRangeDaysLow=2.5", "not a whole number"},
        {"Area:Northtown:Population=100.000001", "not a whole number"},
        {"Area:Northtown:Population=1e2", "not a whole number"},
        {"Area:Northtown:Population=2147483648", "out of range"},
        {"Area:Northtown:Population=-2147483649", "out of range"},
        {"Area:Northtown:Population=99999999999999999999", "out of range"},
        {"Area:Northtown:Population=2147483647", ""},
        {"Area:Northtown:Population=100", ""},
        {"Area:Northtown:children.AdditionRate=nan", "not a finite number"},
        {"RunConfiguration:Baseline:NumberOfCyclesForRun=12.5", "not a whole number"},
        // A text key may hold what reads as a number.
        {"Vector:Index cases:DiseaseName=inf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting);
        std::unique_ptr<COutbraxDoc> doc = LoadOrFail(ReadFile(ExampleModel()));
        std::string error;
        const std::optional<CSweepAxis> axis = CSweepAxis::Parse(c.Setting, error);
        ASSERT_TRUE(axis) << error;
        const std::string value = axis->Values().front();
        const std::string applied = axis->Apply(*doc, "Baseline", 0);
        if (std::string(c.Why).empty()) {
            EXPECT_EQ(applied, "");
        } else {
            EXPECT_EQ(applied.rfind("--set " + std::string(c.Setting) + ": ", 0), 0u) << applied;
            const std::string why = " cannot take the value \"" + value + "\" (" + c.Why + ")";
            EXPECT_TRUE(applied.ends_with(why)) << applied;
        }
    }
}

// A value refused before it is set leaves the record as it was.
TEST(SweepAxisValues, ARefusedValueLeavesTheRecordAlone)
{
    std::unique_ptr<COutbraxDoc> doc = LoadOrFail(ReadFile(ExampleModel()));
    CArea& north = *doc->Areas.FindByName("Northtown");
    const int population = north.Population;
    std::string error;
    EXPECT_NE(CSweepAxis::Parse("Area:Northtown:Population=100.5", error)->Apply(*doc, "Baseline", 0), "");
    EXPECT_EQ(north.Population, population);
}

} // namespace
