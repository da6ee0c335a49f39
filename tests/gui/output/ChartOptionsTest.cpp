// The chart's colour schemes and the spacing of its time marks.

#include <gtest/gtest.h>

#include "ChartOptions.h"

namespace {
using Series = CRunConfiguration::Series;

// Bundles every colour setting of CChartOptions, so a whole scheme can be built as one value and
// compared in one call. Series holds one colour per series flag, indexed in flag order.
struct Colours {
    std::array<QRgb, CRunConfiguration::SeriesCount> Series;
    QRgb Axis;
    QRgb Panel;
    QRgb AreaPlot;
    QRgb OverallPlot;
};

// Aggregate initialisation fills Colours by position, so the option fields must be listed in the
// same order as the struct's members: series, axis, panel, area plot, overall plot.
Colours ColoursOf(const CChartOptions& options)
{
    return {options.SeriesColour, options.AxisColour, options.PanelColour, options.AreaPlotColour,
            options.OverallPlotColour};
}

void ExpectColours(const Colours& actual, const Colours& expected)
{
    // Loops over the expected table's size. The series index goes into each failure message, so a
    // mismatch names the series that differs.
    for (std::size_t i = 0; i < expected.Series.size(); ++i) {
        EXPECT_EQ(QColor(actual.Series[i]), QColor(expected.Series[i])) << "series " << i;
    }
    EXPECT_EQ(QColor(actual.Axis), QColor(expected.Axis));
    EXPECT_EQ(QColor(actual.Panel), QColor(expected.Panel));
    EXPECT_EQ(QColor(actual.AreaPlot), QColor(expected.AreaPlot));
    EXPECT_EQ(QColor(actual.OverallPlot), QColor(expected.OverallPlot));
}

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
// In the order of the series flags: population, incubation, prodromal,
// manifestation, chronic, immune, disease deaths, removed.
const Colours Normal{{White, qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(170, 170, 170),
                      qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 255)},
                     White,
                     Black,
                     Black,
                     qRgb(193, 193, 193)};
// Against Normal, the poster scheme turns the population and prodromal series and the axis black,
// and turns both plot backgrounds white. The panel stays black and the other six series keep their
// colours.
const Colours Poster{{Black, qRgb(255, 0, 255), Black, qRgb(0, 0, 255), qRgb(170, 170, 170), qRgb(0, 255, 0),
                      qRgb(255, 0, 0), qRgb(0, 255, 255)},
                     Black,
                     Black,
                     White,
                     White};
} // namespace

// A default-constructed CChartOptions must already hold the normal scheme. The flag is followed by
// ApplyColourScheme each time, and the way back must restore every normal colour.
TEST(ChartOptions, PosterSchemeAndBack)
{
    CChartOptions options;
    ExpectColours(ColoursOf(options), Normal);
    options.PosterColors = true;
    options.ApplyColourScheme();
    ExpectColours(ColoursOf(options), Poster);
    options.PosterColors = false;
    options.ApplyColourScheme();
    ExpectColours(ColoursOf(options), Normal);
}

TEST(ChartOptions, MarkIntervalDays)
{
    struct Case {
        bool Twelfths;
        bool Years;
        int CyclesForRun;
        int CyclesPerDay;
        int Days;
    };
    // The last three cases are independent of run length: twelfths give 30 days and years give
    // 365. With both flags set, twelfths win and the result is 30.
    const Case cases[] = {
        {false, false, 1800, 3, 60}, // a tenth of the run's 600 days
        {false, false, 1000, 3, 33}, // 333 whole days, a tenth of them
        {false, false, 20, 3, 0},    // runs under ten days
        {false, false, 1000, 0, 1},  // no cycles per day
        {true, false, 1800, 3, 30},  {false, true, 1800, 3, 365}, {true, true, 1800, 3, 30},
    };
    for (const Case& c : cases) {
        // Booleans stream as 0 or 1, so a failing case shows up as, for example, "01 1800/3".
        SCOPED_TRACE(testing::Message() << c.Twelfths << c.Years << " " << c.CyclesForRun << "/" << c.CyclesPerDay);
        CChartOptions options;
        options.TwelfthsOfYear = c.Twelfths;
        options.Years = c.Years;
        EXPECT_EQ(options.MarkIntervalDays(c.CyclesForRun, c.CyclesPerDay), c.Days);
    }
}
