// The statistics of an ensemble summary and the values a sweep sets, checked
// on hand-made tables and on the example model.

#include <gtest/gtest.h>

#include "Area.h"
#include "CliText.h"
#include "Disease.h"
#include "EnsembleSummary.h"
#include "Location.h"
#include "ModelFileFixture.h"
#include "OutbraxDoc.h"
#include "SweepAxis.h"
#include "TotalsPacket.h"

using namespace ModelFileFixture;
using namespace TestSupport;

namespace {

// Quantile reads sorted values at position p times (n minus 1), interpolating linearly between
// neighbours. For four values at p 0.05 the position is 0.15, giving 10 + 0.15 × 10 = 11.5. For
// five values at p 0.95 it is 3.8, giving 4 + 0.8 × 96 = 80.8.
TEST(EnsembleSummary, QuantilesInterpolateBetweenOrderStatistics)
{
    struct Case {
        std::vector<double> Sorted;
        double P;
        double Expected;
    };
    const Case cases[] = {
        // An even number of replicates: the median lies between the middle two.
        {{10, 20, 30, 40}, 0.5, 25},
        {{10, 20, 30, 40}, 0.05, 11.5},
        {{10, 20, 30, 40}, 0.95, 38.5},
        {{10, 20, 30, 40}, 0.0, 10},
        {{10, 20, 30, 40}, 1.0, 40},
        // An odd number: the median is the middle one.
        {{1, 2, 3, 4, 100}, 0.5, 3},
        {{1, 2, 3, 4, 100}, 0.05, 1.2},
        {{1, 2, 3, 4, 100}, 0.95, 80.8},
        {{7}, 0.05, 7},
        {{7}, 0.95, 7},
        {{}, 0.5, 0},
    };
    // An empty list must give 0 and a single value must give itself at any p.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Sorted.size() << " values, p " << c.P);
        EXPECT_NEAR(CEnsembleSummary::Quantile(c.Sorted, c.P), c.Expected, 1e-9);
    }
}

// Only living and immune are set, so every other stage of the row keeps its default.
CReplayRow Row(int cycle, const std::string& area, int living, int immune)
{
    CReplayRow row;
    row.Cycle = cycle;
    row.Area = area;
    row.Totals.LivingPopulation = living;
    row.Totals.Immune = immune;
    return row;
}

// Returns the first line that starts with the lead, since rfind at position 0 tests only the
// start. If none does, it returns a text naming the lead, so a failed comparison shows what was
// looked for.
std::string LineOf(const std::string& text, const std::string& lead)
{
    for (const std::string& line : SplitLines(text)) {
        if (line.rfind(lead, 0) == 0) return line;
    }
    return "(no line " + lead + ")";
}

// At cycle 0 five replicates give living 10, 20, 25, 30, 40: mean and median 25, q05 at 0.2 is 12,
// q95 at 3.8 is 38. At cycle 3 only four remain, 9 to 39: q05 at 0.15 is 10.5. Immune 2, 4, 6, 8
// gives 2.3 and 7.7.
TEST(EnsembleSummary, PointLinesSummariseEachStageOverUnsortedReplicates)
{
    // Four replicates, given out of order, and a fifth that stopped after
    // its first display cycle.
    const std::vector<std::vector<CReplayRow>> replicates = {
        {Row(0, "Town, north", 40, 1), Row(3, "Town, north", 39, 2)},
        {Row(0, "Town, north", 10, 1), Row(3, "Town, north", 9, 4)},
        {Row(0, "Town, north", 30, 1), Row(3, "Town, north", 29, 6)},
        {Row(0, "Town, north", 20, 1), Row(3, "Town, north", 19, 8)},
        {Row(0, "Town, north", 25, 1)},
    };
    const std::string text = CEnsembleSummary::PointLines(2, replicates);
    // Two cycles of one area give one line per stage per cycle. The fifth replicate's missing
    // cycle 3 lowers the replicate count to 4 instead of dropping lines.
    EXPECT_EQ(SplitLines(text).size(), 2 * CReplayTable::StageCount);
    // The area name holds a comma, so it is written quoted, and each line starts with the point
    // number passed in.
    EXPECT_EQ(LineOf(text, "2,0,\"Town, north\",living,"), "2,0,\"Town, north\",living,5,25,25,12,38");
    EXPECT_EQ(LineOf(text, "2,3,\"Town, north\",living,"), "2,3,\"Town, north\",living,4,24,24,10.5,37.5");
    EXPECT_EQ(LineOf(text, "2,3,\"Town, north\",immune,"), "2,3,\"Town, north\",immune,4,5,5,2.3,7.7");
    // A stage never set in any row is still written, with all its statistics 0.
    EXPECT_EQ(LineOf(text, "2,3,\"Town, north\",removed,"), "2,3,\"Town, north\",removed,4,0,0,0,0");
}

// Rounding to three places drops trailing zeros. A tiny negative such as -0.0001 rounds to "0",
// not "-0", and a million is written without an exponent.
TEST(EnsembleSummary, DecimalsAreRoundedToThreePlacesWithoutTrailingZeros)
{
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"}, {2.5, "2.5"}, {1.0 / 3.0, "0.333"}, {2.0 / 3.0, "0.667"}, {-1.25, "-1.25"}, {-0.0001, "0"},
        {1000000.0, "1000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CliText::Decimal(value), text) << value;
}

// If the setting fails to parse, the failure is recorded and a parse of a fixed setting is
// returned, so the caller can go on.
CSweepAxis ParseOrFail(const std::string& setting)
{
    std::string error;
    std::optional<CSweepAxis> axis = CSweepAxis::Parse(setting, error);
    EXPECT_TRUE(axis.has_value()) << error;
    return axis.value_or(*CSweepAxis::Parse("Disease:x:y=1", error));
}

// A key that contains another key as a part sets only itself: ChronicFatalProbability leaves
// FatalProbability unchanged.
TEST(SweepAxis, RepeatedKeysAreNamedByTheirPlace)
{
    std::unique_ptr<COutbraxDoc> doc = LoadOrFail(ReadFile(ExampleModel()));
    CDisease& disease = *doc->Diseases.FindByName("Grippe");
    CLocation& location = *doc->Locations.FindByName("home");
    const float fatal = disease.FatalProbability;
    const int firstFrequency = location.ContactFrequency[0];

    EXPECT_EQ(ParseOrFail("Disease:Grippe:ChronicFatalProbability=0.25").Apply(*doc, "Baseline", 0), "");
    EXPECT_FLOAT_EQ(disease.ChronicFatalProbability, 0.25f);
    EXPECT_FLOAT_EQ(disease.FatalProbability, fatal);

    EXPECT_EQ(ParseOrFail("Disease:Grippe:RecoveryProbability=0.75").Apply(*doc, "Baseline", 0), "");
    EXPECT_FLOAT_EQ(disease.RecoveryProbability, 0.75f);

    // The last argument picks which listed value to use. Index 1 takes 17 from "1,17", and
    // ContactFrequency3 sets element 2, leaving element 0 alone.
    EXPECT_EQ(ParseOrFail("Location:home:ContactFrequency3=1,17").Apply(*doc, "Baseline", 1), "");
    EXPECT_EQ(location.ContactFrequency[2], 17);
    EXPECT_EQ(location.ContactFrequency[0], firstFrequency);
}

// Area keys set the population, a named group entry's fields, and a link to another area's
// location; each changes only the area it names.
TEST(SweepAxis, AreaKeysReachThePopulationAndTheGroupEntries)
{
    std::unique_ptr<COutbraxDoc> doc = LoadOrFail(ReadFile(ExampleModel()));
    CArea& north = *doc->Areas.FindByName("Northtown");
    CArea& south = *doc->Areas.FindByName("Southtown");
    const float southChildren = south.FindGroupEntry("children")->GetPopulationFraction();

    EXPECT_EQ(ParseOrFail("Area:Northtown:Population=1234").Apply(*doc, "Baseline", 0), "");
    EXPECT_EQ(north.Population, 1234);
    EXPECT_EQ(ParseOrFail("Area:Northtown:children.PopulationFraction=0.125").Apply(*doc, "Baseline", 0), "");
    EXPECT_FLOAT_EQ(north.FindGroupEntry("children")->GetPopulationFraction(), 0.125f);
    EXPECT_FLOAT_EQ(south.FindGroupEntry("children")->GetPopulationFraction(), southChildren);
    EXPECT_EQ(ParseOrFail("Area:Southtown:elderly.RemovalRate=0.5").Apply(*doc, "Baseline", 0), "");
    EXPECT_FLOAT_EQ(south.FindGroupEntry("elderly")->RemovalRate, 0.5f);
    // Index 1 picks 0.125 from the two listed link fractions.
    EXPECT_EQ(ParseOrFail("Area:Northtown:station>Southtown/station=0.2,0.125").Apply(*doc, "Baseline", 1), "");
    EXPECT_FLOAT_EQ(north.FindLocationEntry("station")->LinkFraction("Southtown", "station"), 0.125f);
}

// Totals sent between processes come back exactly, whatever an area is
// called; damaged texts and places the receiver does not have are refused.
TEST(EnsembleSummary, TotalsPacketsCarryEveryRowExactly)
{
    // A name with a colon and a line break, together with the largest int and a negative total,
    // tests that the packet does not split on either character.
    CReplayRow odd;
    odd.Cycle = 12;
    odd.Area = "North: 2 towns\nand a line";
    odd.Totals = CTotals{2147483647, -3, 1, 2, 3, 4, 5, 6, true, 11};
    CReplayRow plain;
    plain.Area = "";
    plain.Totals.LivingPopulation = 9;
    CTotalsPacket packet;
    // The first argument of Add is the point and the second the replicate, which matches tables
    // indexed by point and then by replicate.
    packet.Add(1, 0, {odd, plain});
    packet.Add(0, 1, {});

    // The receiver sizes its tables ahead, 2 points by 2 replicates, and Unpack must refuse places
    // outside them.
    CTotalsPacket::Tables tables(2, std::vector<std::vector<CReplayRow>>(2));
    // Two replicate tables were added, one of them empty, and Unpack returns 2 for them; an empty
    // text returns 0.
    EXPECT_EQ(CTotalsPacket::Unpack(packet.Text(), tables), 2);
    ASSERT_EQ(tables[1][0].size(), 2u);
    EXPECT_EQ(tables[1][0][0].Area, odd.Area);
    EXPECT_EQ(tables[1][0][0].Cycle, 12);
    EXPECT_EQ(tables[1][0][0].Totals, odd.Totals);
    EXPECT_EQ(tables[1][0][1].Area, "");
    EXPECT_EQ(tables[1][0][1].Totals, plain.Totals);
    EXPECT_TRUE(tables[0][1].empty());
    EXPECT_EQ(CTotalsPacket::Unpack("", tables), 0);

    const std::string text = packet.Text();
    const std::string damaged[] = {
        text.substr(0, text.size() - 5),                  // cut short
        "replicate 2 0 0\n",                               // no such point
        "replicate 0 2 0\n",                               // no such replicate
        "replicate 0 0 1\n1 2 3 4 5 6 7 8 9 10 11 0:\n",   // a paused flag of 2
        "replicate 0 0 1000000\n",                         // more rows than the text can hold
        "totals 0 0 0\n",
    };
    for (const std::string& bad : damaged) {
        SCOPED_TRACE(bad);
        // Each damaged text returns -1: a cut-short packet, a point or replicate beyond the
        // tables, a flag of 2, a row count the text cannot hold, or an unknown record.
        EXPECT_EQ(CTotalsPacket::Unpack(bad, tables), -1);
    }
}

} // namespace
