// The pixels one panel's plot gets: record columns, pause marks, the grid,
// the time marks and the sine curve.

#include <gtest/gtest.h>

#include "SeriesPlot.h"

namespace {
using Series = CRunConfiguration::Series;

const QRgb Untouched = qRgb(1, 2, 3);

CTotals Record(int living, int incubating = 0)
{
    CTotals record;
    record.LivingPopulation = living;
    record.Incubating = incubating;
    return record;
}

// A plot of the given size with a 2-pixel panel frame around it, on a
// slightly larger image. The vertical scale is 1, so the plot's top is the
// first population.
class CPlotFixture {
public:
    CPlotFixture(int plotWidth, int plotHeight) : Image(plotWidth + 20, plotHeight + 20, QImage::Format_RGB32)
    {
        Image.fill(Untouched);
        Area.Panel = QRect(8, 8, plotWidth + 4, plotHeight + 4);
        Area.Plot = Area.Panel.adjusted(2, 2, -2, -2);
        Options.VerticalScale = 1.0f;
        Data.CyclesPerDay = 1;
    }

    // Draws records taken one display interval apart from cycle 0.
    std::vector<CSeriesPlot::Label> Draw(std::vector<CTotals> records)
    {
        for (std::size_t i = 0; i < records.size(); ++i) records[i].Cycle = static_cast<int>(i) * Data.DisplayInterval;
        return DrawAsTaken(records);
    }

    // Draws records at the cycles they carry.
    std::vector<CSeriesPlot::Label> DrawAsTaken(const std::vector<CTotals>& records)
    {
        return CSeriesPlot(Image, Area, Options, Data).Draw(records);
    }

    // The pixel at (x, y) from the plot's top-left corner.
    QRgb At(int x, int y) const { return Image.pixel(Area.Plot.left() + x, Area.Plot.top() + y); }

    // The rows of column x that hold colour, top first.
    std::vector<int> RowsOf(int x, QRgb colour) const
    {
        std::vector<int> rows;
        for (int y = -2; y < Area.Plot.height() + 2; ++y) {
            if (At(x, y) == colour) rows.push_back(y);
        }
        return rows;
    }

    QRgb Colour(Series series) const { return Options.SeriesColour[series]; }

    QImage Image;
    CDisplayArea Area;
    CChartOptions Options;
    CChartData Data;
};
} // namespace

TEST(SeriesPlot, RecordDotsAtTheirValues)
{
    // 100 cycles in 300 columns: each record covers three.
    CPlotFixture plot(300, 100);
    plot.Data.CyclesForRun = 100;
    plot.Options.Show[Series::ShowPopulation] = true;
    plot.Options.Show[Series::ShowIncubation] = true;
    plot.Options.Show[Series::ShowImmune] = true;
    CTotals second = Record(1000, 0);
    second.Immune = 1500; // above the top of the plot
    plot.Draw({Record(1000, 500), second});
    const QRgb incubation = plot.Colour(Series::ShowIncubation);
    for (int x : {0, 1, 2}) {
        EXPECT_EQ(plot.RowsOf(x, incubation), std::vector<int>{50}) << x;
        EXPECT_EQ(plot.At(x, 0), plot.Colour(Series::ShowPopulation)) << x;
    }
    for (int x : {3, 4, 5}) {
        // Only the population: no zero count along the bottom, no value
        // above the top.
        EXPECT_EQ(plot.RowsOf(x, Untouched).size(), 103u) << x;
        EXPECT_EQ(plot.At(x, 0), plot.Colour(Series::ShowPopulation)) << x;
    }
    EXPECT_EQ(plot.RowsOf(6, Untouched).size(), 104u);
}

TEST(SeriesPlot, HiddenSeriesAndEmptyListsDrawNothing)
{
    CPlotFixture plot(100, 100);
    plot.Data.CyclesForRun = 100;
    plot.Draw({Record(1000, 500)});
    plot.Options.Show[Series::ShowPopulation] = true;
    plot.Draw({});
    EXPECT_EQ(plot.RowsOf(0, Untouched).size(), 104u);
}

TEST(SeriesPlot, RecordsSitAtTheColumnsOfTheirCycles)
{
    struct Case {
        const char* What;
        int CyclesForRun;
        int DisplayInterval;
        std::vector<int> Labels;
        int Records;
        // Column, and the record drawn there (-1 for none).
        std::vector<std::pair<int, int>> Columns;
    };
    const Case cases[] = {
        {"every cycle", 100, 1, {}, 2, {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, -1}}},
        {"every fifth cycle", 100, 5, {}, 2, {{14, 0}, {15, 1}, {29, 1}, {30, -1}}},
        {"labelled, the last one at the end of the run",
         10,
         4,
         {0, 4, 8, 10},
         4,
         {{119, 0}, {120, 1}, {239, 1}, {240, 2}, {299, 2}, {300, -1}}},
        {"labelled off the interval", 100, 4, {0, 4, 6}, 3, {{11, 0}, {12, 1}, {17, 1}, {24, 2}, {29, 2}, {30, -1}}},
        // Three records every 3 cycles, then the interval became 1: the
        // early records keep their columns and leave no gaps.
        {"interval changed from 3 to 1", 100, 1, {0, 3, 6, 7}, 4,
         {{8, 0}, {9, 1}, {17, 1}, {18, 2}, {20, 2}, {21, 3}, {23, 3}, {24, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CPlotFixture plot(300, 100);
        plot.Data.CyclesForRun = c.CyclesForRun;
        plot.Data.DisplayInterval = c.DisplayInterval;
        plot.Options.Show[Series::ShowIncubation] = true;
        // Record i is told by its row: 10 x (i + 1) hosts incubating.
        std::vector<CTotals> records;
        for (int i = 0; i < c.Records; ++i) {
            records.push_back(Record(100, 10 * (i + 1)));
            records.back().Cycle = c.Labels.empty() ? i * c.DisplayInterval : c.Labels[static_cast<std::size_t>(i)];
        }
        plot.DrawAsTaken(records);
        for (const auto& [x, record] : c.Columns) {
            const std::vector<int> rows = plot.RowsOf(x, plot.Colour(Series::ShowIncubation));
            EXPECT_EQ(rows, record < 0 ? std::vector<int>{} : std::vector<int>{100 - 10 * (record + 1)}) << x;
        }
    }
}

TEST(SeriesPlot, PauseMarkIsDottedUpTheColumn)
{
    CPlotFixture plot(100, 100);
    plot.Data.CyclesForRun = 100;
    CTotals paused = Record(100);
    paused.Paused = true;
    plot.Draw({paused});
    std::vector<int> rows;
    for (int y = 99; y > 0; y -= 3) rows.insert(rows.begin(), y);
    EXPECT_EQ(plot.RowsOf(0, plot.Colour(Series::ShowImmune)), rows);
    EXPECT_EQ(plot.RowsOf(1, plot.Colour(Series::ShowImmune)), std::vector<int>{});
}

TEST(SeriesPlot, AxisStep)
{
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {1, 10},           {1000, 10},          {1001, 100},         {5000, 100},
        {10000, 100},      {10001, 1000},       {1000000, 10000},    {1000000000, 10000000},
        {1000000001, 100000000}, {2147483647, 100000000},
    };
    for (const auto& [population, step] : cases) EXPECT_EQ(CSeriesPlot::AxisStep(population), step) << population;
}

TEST(SeriesPlot, GridIsDottedOverTheRecordsAndSolidBesideThem)
{
    // 5000 hosts: a line every 100 hosts, that is every 2 rows.
    CPlotFixture plot(300, 100);
    plot.Data.CyclesForRun = 100;
    plot.Options.Grid = true;
    plot.Draw({Record(5000), Record(5000)});
    const QRgb axis = plot.Options.AxisColour;
    for (int x : {-2, -1, 0, 1, 3, 6, 7}) {
        EXPECT_EQ(plot.At(x, 98), axis) << x;
        EXPECT_EQ(plot.At(x, 2), axis) << x;
        EXPECT_NE(plot.At(x, 97), axis) << x;
    }
    // Records end at column 6; the grid stops two columns after.
    for (int x : {2, 4, 5, 8}) EXPECT_NE(plot.At(x, 98), axis) << x;
    EXPECT_EQ(plot.At(3, 100), axis);
}

TEST(SeriesPlot, AxisNumbersBesideEachGridLine)
{
    CPlotFixture plot(300, 100);
    plot.Data.CyclesForRun = 100;
    plot.Options.Grid = true;
    plot.Options.YAxisLabels = true;
    const std::vector<CSeriesPlot::Label> labels = plot.Draw({Record(20)});
    // 20 hosts: a line every 10 hosts, at rows 100 and 50.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Text, QStringLiteral("0"));
    EXPECT_EQ(labels[1].Text, QStringLiteral("10"));
    EXPECT_EQ(labels[1].Rect, QRect(plot.Area.Plot.left(), plot.Area.Plot.top() + 50 - 8, 300, 16));
    plot.Options.YAxisLabels = false;
    EXPECT_TRUE(plot.Draw({Record(20)}).empty());
}

TEST(SeriesPlot, AxisNumbersNeverOverlapNorLeaveThePanel)
{
    // 700 hosts in 500 rows: a line every 10 hosts, about 7 rows apart.
    CPlotFixture plot(300, 500);
    plot.Data.CyclesForRun = 100;
    plot.Options.Grid = true;
    plot.Options.YAxisLabels = true;
    const std::vector<CSeriesPlot::Label> labels = plot.Draw({Record(700)});
    ASSERT_GE(labels.size(), 10u);
    EXPECT_EQ(labels.front().Text, QStringLiteral("0"));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].Rect.top(), plot.Area.Panel.top()) << labels[i].Text.toStdString();
        EXPECT_LE(labels[i].Rect.bottom(), plot.Area.Panel.bottom()) << labels[i].Text.toStdString();
        if (i > 0) {
            EXPECT_FALSE(labels[i].Rect.intersects(labels[i - 1].Rect)) << labels[i].Text.toStdString();
        }
    }
    // Every grid line is still drawn.
    EXPECT_EQ(plot.At(-2, static_cast<int>(500 - 690 * 500 / 700.0)), plot.Options.AxisColour);
}

TEST(SeriesPlot, TimeMarks)
{
    struct Case {
        bool Twelfths;
        bool Years;
        std::vector<int> Marked;
        std::vector<int> Unmarked;
    };
    // 300 cycles of half a day in 300 columns: a tenth of the run is 15
    // days or 30 columns, a twelfth of a year 60 columns.
    const Case cases[] = {
        {false, false, {30, 60, 90}, {15, 45}},
        {true, false, {60, 120}, {30, 90}},
        {false, true, {}, {30, 60, 120}},
        {true, true, {60, 120}, {30, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "twelfths " << c.Twelfths << " years " << c.Years);
        CPlotFixture plot(300, 100);
        plot.Data.CyclesForRun = 300;
        plot.Data.CyclesPerDay = 2;
        // One record that covers the whole run.
        plot.Data.DisplayInterval = 300;
        plot.Options.Grid = true;
        plot.Options.TwelfthsOfYear = c.Twelfths;
        plot.Options.Years = c.Years;
        plot.Draw({Record(100)});
        for (int x : c.Marked) EXPECT_EQ(plot.At(x, 99), plot.Options.AxisColour) << x;
        for (int x : c.Unmarked) EXPECT_EQ(plot.At(x, 99), Untouched) << x;
    }
}

TEST(SeriesPlot, YearMarksInTheImmuneColour)
{
    // One cycle a day, one column a cycle.
    CPlotFixture plot(730, 100);
    plot.Data.CyclesForRun = 730;
    plot.Data.DisplayInterval = 730;
    plot.Options.Grid = true;
    plot.Draw({Record(100)});
    EXPECT_EQ(plot.At(365, 99), plot.Colour(Series::ShowImmune));
    EXPECT_EQ(plot.At(73, 99), plot.Options.AxisColour);
}

TEST(SeriesPlot, MarksOfZeroSpacingAreNotDrawn)
{
    // A million cycles in 300 columns: neither a twelfth of a year nor a
    // year spans a whole column.
    CPlotFixture plot(300, 100);
    plot.Data.CyclesForRun = 1000000;
    plot.Data.DisplayInterval = 1000000;
    plot.Options.Grid = true;
    plot.Options.TwelfthsOfYear = true;
    plot.Draw({Record(100)});
    for (int x = 1; x < 300; ++x) ASSERT_EQ(plot.At(x, 99), Untouched) << x;
}

TEST(SeriesPlot, SineCurve)
{
    struct Case {
        bool Shown;
        int PeriodDays;
        bool Drawn;
    };
    const Case cases[] = {{true, 20, true}, {false, 20, false}, {true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.Shown << " period " << c.PeriodDays);
        CPlotFixture plot(100, 100);
        plot.Data.CyclesForRun = 100;
        plot.Options.ShowSine = c.Shown;
        // Half the first population above and below half the last one.
        plot.Options.SineAmplitude = 1000;
        plot.Options.SineOffset = 500;
        plot.Options.SinePeriod = c.PeriodDays;
        plot.Draw({Record(100), Record(100)});
        const QRgb expected = c.Drawn ? CChartOptions::SineColour : Untouched;
        EXPECT_EQ(plot.At(0, 50), expected);
        EXPECT_EQ(plot.At(5, 0), expected);
        EXPECT_EQ(plot.At(10, 50), expected);
    }
}

TEST(SeriesPlot, SinePhaseShiftsTheCurve)
{
    CPlotFixture plot(100, 100);
    plot.Data.CyclesForRun = 100;
    plot.Options.ShowSine = true;
    plot.Options.SineAmplitude = 1000;
    plot.Options.SineOffset = 500;
    plot.Options.SinePeriod = 20;
    plot.Options.SinePhase = 250; // a quarter period: the top moves from cycle 5 to 10
    plot.Draw({Record(100)});
    EXPECT_EQ(plot.At(10, 0), CChartOptions::SineColour);
    EXPECT_NE(plot.At(5, 0), CChartOptions::SineColour);
}
