// The limits of the number fields: which values a field admits, the texts
// that say why it does not, and that every new record starts within them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Area.h"
#include "Disease.h"
#include "FieldLimits.h"
#include "Group.h"
#include "Location.h"
#include "Response.h"
#include "RunConfiguration.h"
#include "Vector.h"

namespace {

using Number = CFieldLimit::Number;

// Arguments are key, label, kind of number, lower bound and an optional upper bound. Share spans 0
// to 1, Rate and Cells have only a lower bound, and AnyWhole has none.
const CFieldLimit Share{"Share", "Share", Number::Real, 0, 1};
const CFieldLimit Rate{"Rate", "Rate", Number::Real, 0};
const CFieldLimit Cells{"Cells", "Number of cells", Number::Whole, 1};
const CFieldLimit AnyWhole{"Cycles", "Cycles", Number::Whole, std::nullopt};

// Whole limits also stay within the int range even when no bound says so: Cells refuses
// 2147483648, and AnyWhole refuses -2147483649. NaN and infinity are refused by every limit.
TEST(FieldLimit, AdmitsWhatLiesWithinItsLimits)
{
    struct Case {
        const CFieldLimit& Limit;
        double Value;
        bool Admitted;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases{
        {Share, 0, true},          {Share, 1, true},         {Share, -0.001, false},     {Share, 1.001, false},
        {Share, nan, false},       {Rate, 1e9, true},        {Rate, infinity, false},    {Rate, -1e-9, false},
        {Cells, 1, true},          {Cells, 0, false},        {Cells, 2147483647.0, true}, {Cells, 2147483648.0, false},
        {AnyWhole, -1, true},      {AnyWhole, -2147483649.0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Limit.Admits(c.Value), c.Admitted) << c.Limit.Label() << " " << c.Value;
}

TEST(FieldLimit, SaysWhatTheFieldMayHold)
{
    struct Case {
        const CFieldLimit& Limit;
        double Value;
        std::string Text;
    };
    // Both bounds are reported as "between". A whole value beyond int range is refused with the
    // int limit as its bound, and an infinite value is refused as not being a number.
    const std::vector<Case> cases{
        {Share, 1.5, "Share must lie between 0 and 1"},
        {Share, -1, "Share must lie between 0 and 1"},
        {Rate, -3, "Rate must be at least 0"},
        {Cells, -5, "Number of cells must be at least 1"},
        {Cells, 1e10, "Number of cells must not exceed 2147483647"},
        {AnyWhole, -1e10, "Cycles must be at least -2147483648"},
        {Rate, std::numeric_limits<double>::infinity(), "Rate must be a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Limit.RefusalOf(c.Value), c.Text);
    EXPECT_EQ(Cells.NotANumberText(), "Number of cells must be a whole number");
    EXPECT_EQ(Share.NotANumberText(), "Share must be a number");
    // NotAboveText relates two fields by their labels, for a value that must not exceed another
    // field.
    EXPECT_EQ(FieldLimits::Location::HumansAverage.NotAboveText(FieldLimits::Location::HumansMax),
              "Humans Ave/cell must not exceed Humans Max/Cell");
}

// The values the field help shows for a field: both bounds, one, or none.
TEST(FieldLimit, TellsTheValuesItTakes)
{
    // An upper bound alone, written as "at most".
    const CFieldLimit atMost{"Weight", "Weight", Number::Real, std::nullopt, 0.5};
    struct Case {
        const CFieldLimit& Limit;
        std::string Text;
    };
    const std::vector<Case> cases{
        {Share, "0 to 1"},
        {Rate, "number, at least 0"},
        {Cells, "whole number, at least 1"},
        {AnyWhole, "any whole number"},
        {atMost, "number, at most 0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Limit.RangeText(), c.Text) << c.Limit.Label();
}

// A limit that refused what a new record holds would refuse every record
// the user has not yet filled in.
TEST(FieldLimits, EveryNewRecordLiesWithinThem)
{
    // Builds one record of each kind with its defaults; the group, vector and link entries come
    // from their owners as a user would add them.
    auto group = std::make_shared<CGroup>("People");
    CArea area("Town");
    const GroupsForAreaItem& entry = area.AddGroupEntry(group);
    CVector vector("Seed");
    const VectorAreaLocationsItem& place = vector.AddAreaLocation("Town", "Home");
    const AreaLocationLinksItem link("Town", "Home", 0.0f);
    const std::vector<std::vector<LimitedValue>> records{
        FieldLimits::ValuesOf(CDisease("Flu")),
        FieldLimits::ValuesOf(*group),
        FieldLimits::ValuesOf(CLocation("Home")),
        FieldLimits::ValuesOf(area),
        FieldLimits::ValuesOf(entry),
        FieldLimits::ValuesOf(link),
        FieldLimits::ValuesOf(vector),
        FieldLimits::ValuesOf(place),
        FieldLimits::ValuesOf(CResponse("Watch")),
        FieldLimits::ValuesOf(CRunConfiguration("Base")),
    };
    for (const std::vector<LimitedValue>& values : records) {
        // Each value must be admitted by its own limit, and a failure names the limit's key and
        // the value.
        for (const LimitedValue& value : values)
            EXPECT_TRUE(value.Limit->Admits(value.Value)) << value.Limit->Key() << " " << value.Value;
    }
}

} // namespace
