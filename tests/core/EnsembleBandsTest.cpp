// An ensemble's summary read back for its chart: the bands of one point,
// and every line of a damaged or hostile summary refused by name.

#include <gtest/gtest.h>

#include <sstream>

#include "EnsembleBands.h"
#include "EnsembleSummary.h"
#include "TestSupport.h"

namespace {

using Areas = std::vector<CEnsembleBands::CArea>;

// Wraps the text in a stream and reads it under the fixed name "summary.csv", so every error these
// tests expect begins with "summary.csv: ".
std::optional<Areas> ReadText(const std::string& text, int point, std::string& error)
{
    std::istringstream in(text);
    return CEnsembleBands::Read(in, "summary.csv", point, error);
}

// Two areas, the second with a quoted name, two stages each, over cycles 0
// and 4 of point 1, and one line of point 2.
const std::string Summary = CEnsembleSummary::Header() +
                            "1,0,North,living,3,100,100,90,110\n"
                            "1,0,North,immune,3,0,0,0,1.5\n"
                            "1,0,\"South, lower\",living,3,50,50,40,60\n"
                            "1,0,\"South, lower\",immune,3,0,0,0,0\n"
                            "2,0,North,living,3,7,7,7,7\n"
                            "1,4,North,living,3,95,96,80,99.5\n"
                            "1,4,North,immune,3,5,4,1,9\n"
                            "1,4,\"South, lower\",living,3,45,44,30,58\n"
                            "1,4,\"South, lower\",immune,3,5,5,2,8\n";

// Replaces each LF with CR LF and copies every other character unchanged, so a case can be checked
// with both line endings.
std::string WithCrLf(const std::string& text)
{
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

} // namespace

TEST(EnsembleBands, ReadsThePointsBandsByAreaAndStageInTheOrderFirstNamed)
{
    // The same summary must give the same bands whether its lines end in LF or CR LF.
    for (const std::string& text : {Summary, WithCrLf(Summary)}) {
        SCOPED_TRACE(text == Summary ? "LF" : "CR LF");
        std::string error;
        // Only the lines of point 1 count; the single line of point 2 between them must not add a
        // cycle or an area.
        const std::optional<Areas> areas = ReadText(text, 1, error);
        ASSERT_TRUE(areas) << error;
        ASSERT_EQ(areas->size(), 2u);
        // Areas come back in the order they are first named, and a quoted name loses its quotes
        // but keeps its comma.
        EXPECT_EQ((*areas)[0].Name, "North");
        EXPECT_EQ((*areas)[1].Name, "South, lower");
        // Index 1 is North's second stage because "immune" is the second stage North's lines name.
        const CEnsembleBands::CBand& immune = (*areas)[0].Bands.at(1);
        EXPECT_EQ(immune.Stage, "immune");
        EXPECT_EQ(immune.Cycles, (std::vector<int>{0, 4}));
        // The median is the seventh field, not the mean in the sixth: North's immune line of cycle
        // 4 has mean 5 and median 4.
        EXPECT_EQ(immune.Median, (std::vector<double>{0, 4}));
        // Low is the q05 field and High the q95 field, taken per cycle: 0 and 1.5 at cycle 0, 1
        // and 9 at cycle 4.
        EXPECT_EQ(immune.Low, (std::vector<double>{0, 1}));
        EXPECT_EQ(immune.High, (std::vector<double>{1.5, 9}));
        // South's living line of cycle 4 has mean 45 and median 44, so 44 is what must come back.
        EXPECT_EQ((*areas)[1].Bands.at(0).Median, (std::vector<double>{50, 44}));
    }
    std::string error;
    // Point 2 has one line, so it gives one area with one band and one cycle.
    const std::optional<Areas> second = ReadText(Summary, 2, error);
    ASSERT_TRUE(second) << error;
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ(second->front().Bands.front().Median, std::vector<double>{7});
}

// Lines out of the order a summary keeps them in still find their bands:
// an area named again after another, stages in another order each cycle.
TEST(EnsembleBands, LinesInAnyOrderFindTheirBands)
{
    // North names living, immune and chronic in cycle 0, but chronic comes first in cycle 1;
    // South's line sits between North's.
    const std::string text = CEnsembleSummary::Header() +
                             "1,0,North,living,1,1,1,1,1\n"
                             "1,0,South,living,1,2,2,2,2\n"
                             "1,0,North,immune,1,3,3,3,3\n"
                             "1,0,North,chronic,1,5,5,5,5\n"
                             "1,1,North,chronic,1,6,6,6,6\n"
                             "1,1,North,living,1,4,4,4,4\n"
                             "1,1,South,living,1,7,7,7,7\n"
                             "1,1,North,immune,1,8,8,8,8\n";
    std::string error;
    const std::optional<Areas> areas = ReadText(text, 1, error);
    ASSERT_TRUE(areas) << error;
    ASSERT_EQ(areas->size(), 2u);
    // North keeps its three bands in the order of cycle 0, whatever order cycle 1 uses.
    const std::vector<CEnsembleBands::CBand>& north = (*areas)[0].Bands;
    ASSERT_EQ(north.size(), 3u);
    EXPECT_EQ(north[0].Stage, "living");
    // Cycle 1's living median, 4, is joined to the band that cycle 0's living line opened, though
    // it arrives second.
    EXPECT_EQ(north[0].Median, (std::vector<double>{1, 4}));
    EXPECT_EQ(north[1].Stage, "immune");
    EXPECT_EQ(north[1].Median, (std::vector<double>{3, 8}));
    EXPECT_EQ(north[2].Stage, "chronic");
    EXPECT_EQ(north[2].Median, (std::vector<double>{5, 6}));
    EXPECT_EQ((*areas)[1].Bands.at(0).Median, (std::vector<double>{2, 7}));
}

// Areas of many stages, named in reverse order in the second cycle: every
// line still finds its own area's band of its stage.
TEST(EnsembleBands, AreasOfManyStagesFindTheirBands)
{
    // Forty stages per area, so the test covers more bands than a short list would.
    constexpr int Stages = 40;
    std::string text = CEnsembleSummary::Header();
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (const std::string area : {"North", "South"}) {
            for (int i = 0; i < Stages; ++i) {
                // Cycle 0 names s0 to s39 in order and cycle 1 names them from s39 down to s0.
                const int stage = cycle == 0 ? i : Stages - 1 - i;
                // The median encodes area, stage and cycle, so a line joined to the wrong band
                // shows. For example, South's s3 in cycle 1 has median 2000 + 30 + 1 = 2031.
                const int median = (area == "North" ? 1000 : 2000) + 10 * stage + cycle;
                // Fields are point 1, cycle, area, stage, one replicate, mean 0, the median, then
                // q05 and q95 of 0.
                text += "1," + std::to_string(cycle) + "," + area + ",s" + std::to_string(stage) + ",1,0," +
                        std::to_string(median) + ",0,0\n";
            }
        }
    }
    std::string error;
    const std::optional<Areas> areas = ReadText(text, 1, error);
    ASSERT_TRUE(areas) << error;
    ASSERT_EQ(areas->size(), 2u);
    for (std::size_t a = 0; a < 2; ++a) {
        // Each area must end with exactly forty bands, so no stage is opened twice in the reversed
        // cycle.
        ASSERT_EQ((*areas)[a].Bands.size(), std::size_t{Stages});
        for (int stage = 0; stage < Stages; ++stage) {
            SCOPED_TRACE(stage);
            const CEnsembleBands::CBand& band = (*areas)[a].Bands[stage];
            const double median = (a == 0 ? 1000 : 2000) + 10 * stage;
            EXPECT_EQ(band.Stage, "s" + std::to_string(stage));
            // Each band holds its cycle 0 median followed by the same value plus 1 from cycle 1.
            EXPECT_EQ(band.Median, (std::vector<double>{median, median + 1}));
        }
    }
}

// The extremes a summary can hold are read as they are.
TEST(EnsembleBands, TheLargestCycleAndCountAreRead)
{
    // Point, cycle, replicates, mean, median and q95 all hold 2147483647, the largest int. Only
    // q05 is 0.
    const std::string text = CEnsembleSummary::Header() + "2147483647,2147483647,A,living,2147483647,"
                                                          "2147483647,2147483647,0,2147483647\n";
    std::string error;
    // The point asked for is the largest int as well, and it must match the line's point.
    const std::optional<Areas> areas = ReadText(text, 2147483647, error);
    ASSERT_TRUE(areas) << error;
    EXPECT_EQ(areas->front().Bands.front().Cycles, std::vector<int>{2147483647});
    // High is read as a double, and the largest int comes back exactly.
    EXPECT_EQ(areas->front().Bands.front().High, std::vector<double>{2147483647.0});
}

TEST(EnsembleBands, RefusesWhatIsNoSummaryOrHasNoSuchPoint)
{
    struct Case {
        const char* What;
        std::string Text;
        int Point;
        std::string Message;
    };
    // An empty text gets its own message, and a text with another header is not a summary at all.
    // A header with no lines, or a summary that lacks the point, reports the missing point by
    // number.
    const Case cases[] = {
        {"empty", "", 1, "summary.csv: is empty, not the summary of an ensemble"},
        {"another header", "cycle,area,living\n1,A,3\n", 1, "summary.csv: not the summary of an ensemble"},
        {"header only", CEnsembleSummary::Header(), 1, "summary.csv: has no point 1"},
        {"no such point", Summary, 3, "summary.csv: has no point 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string error;
        // A refusal returns no areas and fills the error with the expected text.
        EXPECT_FALSE(ReadText(c.Text, c.Point, error));
        EXPECT_EQ(error, c.Message);
    }
}

// Every hostile line refuses the whole file, whatever its point, naming
// the line, the column and the value.
TEST(EnsembleBands, RefusesHostileLinesNamingLineColumnAndValue)
{
    struct Case {
        std::string Line;
        std::string Message;
    };
    // Shared endings of the expected messages, which name the range each field admits.
    const std::string counts = " is not a count of hosts (0 to 2147483647)";
    const std::string cycles = " is not a display cycle (0 to 2147483647)";
    const Case cases[] = {
        {"1,0,A,living,3,inf,1,1,1", "line 3, column 6 (mean): inf is not a finite number"},
        {"1,0,A,living,3,1,nan,1,1", "line 3, column 7 (median): nan is not a finite number"},
        {"1,0,A,living,3,1,1,-inf,1", "line 3, column 8 (q05): -inf is not a finite number"},
        {"1,0,A,living,3,1,1,1,infinity", "line 3, column 9 (q95): infinity is not a finite number"},
        {"1,0,A,living,3,1,1e308,1,1", "line 3, column 7 (median): 1e308" + counts},
        {"1,0,A,living,3,1,1e400,1,1", "line 3, column 7 (median): 1e400" + counts},
        {"1,0,A,living,3,1,2147483648,1,1", "line 3, column 7 (median): 2147483648" + counts},
        {"1,0,A,living,3,1,1,-1,1", "line 3, column 8 (q05): -1" + counts},
        {"1,0,A,living,3,1,1,1,many", "line 3, column 9 (q95): many is not a number"},
        {"1,0,A,living,3,1,,1,1", "line 3, column 7 (median): an empty field is not a number"},
        {"1,-2147483648,A,living,3,1,1,1,1", "line 3, column 2 (cycle): -2147483648" + cycles},
        {"1,2147483648,A,living,3,1,1,1,1", "line 3, column 2 (cycle): 2147483648" + cycles},
        {"1,99999999999999999999,A,living,3,1,1,1,1", "line 3, column 2 (cycle): 99999999999999999999" + cycles},
        {"1,1.5,A,living,3,1,1,1,1", "line 3, column 2 (cycle): 1.5 is not a whole number"},
        {"0,0,A,living,3,1,1,1,1", "line 3, column 1 (point): 0 is not a point (1 to 2147483647)"},
        {"2,0,A,living,0,1,1,1,1", "line 3, column 5 (replicates): 0 is not a number of replicates (1 to 2147483647)"},
        {"1,0,A,living,3,1,1,1,1" + std::string(50, '0'),
         "line 3, column 9 (q95): 1" + std::string(39, '0') + "..." + counts},
        {"1,0,A,living,3,1,1,1", "line 3 is not a line of a summary (it has 8 fields, not 9)"},
        {"1,0,A,living,3,1,1,1,1,1", "line 3 is not a line of a summary (it has 10 fields, not 9)"},
        {"1,0,\"A,living,3,1,1,1,1", "line 3 is not a line of a summary (a quoted field is not closed)"},
        {"", "line 3 is not a line of a summary (it has 1 field, not 9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        for (const bool crlf : {false, true}) {
            // The bad line of point 2, and the one of point 0, show that lines of other points are
            // still checked and refuse the file.
            std::string text = CEnsembleSummary::Header() + "1,0,A,living,3,1,1,1,1\n" + c.Line + "\n";
            // With CR LF the carriage return must not reach the last field or change the field
            // count: the empty line still has 1 field.
            if (crlf) text = WithCrLf(text);
            std::string error;
            EXPECT_FALSE(ReadText(text, 1, error));
            EXPECT_EQ(error, "summary.csv: " + c.Message);
        }
    }
}

// These calls read by path instead of by stream, so the message names the file and gives the
// system's reason.
TEST(EnsembleBands, AFileThatCannotBeReadIsNamedWithTheReason)
{
    const TestSupport::CScratchDir dir;
    std::string error;
    EXPECT_FALSE(CEnsembleBands::Read((dir.Path() / "absent.csv").string(), 1, error));
    // The checks look for a part of the message only, since the message also carries the path.
    EXPECT_NE(error.find("absent.csv: No such file or directory"), std::string::npos) << error;
    // A folder given as the path is refused by name instead of being read as an empty summary.
    EXPECT_FALSE(CEnsembleBands::Read(dir.Path().string(), 1, error));
    EXPECT_NE(error.find("it is a folder, not a file"), std::string::npos) << error;

    const std::filesystem::path file = dir.Path() / "summary.csv";
    // A summary on disk with CR LF endings reads into the same two areas as the text form.
    TestSupport::WriteFile(file, WithCrLf(Summary));
    const std::optional<Areas> areas = CEnsembleBands::Read(file.string(), 1, error);
    ASSERT_TRUE(areas) << error;
    EXPECT_EQ(areas->size(), 2u);
}
