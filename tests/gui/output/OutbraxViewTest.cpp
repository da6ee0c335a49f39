// The chart as a whole: panels, separators, titles, and the view that
// paints it.

#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "ChartPainter.h"

using namespace ChartFixture;

namespace {
const QRgb White = qRgb(255, 255, 255);

// Scans the rectangle including its right and bottom edges, which QRect places inside the
// rectangle.
bool HasColour(const QImage& image, const QRect& rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// Counts rows from fromY up to, but not including, toY.
int CountInColumn(const QImage& image, int x, int fromY, int toY, QRgb colour)
{
    int count = 0;
    for (int y = fromY; y < toY; ++y) count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace

TEST(ChartPainter, PanelsSeparatorsAndAMissingArea)
{
    // Four panels of 200 x 150; the second area is missing.
    const CChartModel model({"North", "Gone", "South"}, {true, false, true});
    const CChartOptions options;
    // FromConfiguration is given 100 cycles at one per day.
    const CChartData data = CChartData::FromConfiguration(*model.Configuration, 100, 1);
    const QImage image = CChartPainter(options).Render(&data, QSize(400, 300));
    // White separators run at x 0 and x 200 and along y 150, splitting the 400 x 300 image into a
    // 2 x 2 grid of panels.
    for (int y : {0, 75, 299}) {
        EXPECT_EQ(image.pixel(0, y), White) << y;
        EXPECT_EQ(image.pixel(200, y), White) << y;
    }
    for (int x : {0, 100, 399}) EXPECT_EQ(image.pixel(x, 150), White) << x;
    // The overall panel is top left and uses the overall plot colour. Area panels use the area
    // plot colour.
    EXPECT_EQ(QColor(image.pixel(100, 100)), QColor(options.OverallPlotColour));
    EXPECT_EQ(QColor(image.pixel(300, 100)), QColor(options.AreaPlotColour));
    // The area whose flag is false leaves the bottom-left panel with only the window background.
    EXPECT_EQ(QColor(image.pixel(100, 225)), QColor(CChartOptions::WindowBackground));
    EXPECT_EQ(QColor(image.pixel(300, 225)), QColor(options.AreaPlotColour));
}

TEST(ChartPainter, TitlesAreBlackOnWhite)
{
    const CChartModel model({"North"});
    const CChartOptions options;
    const CChartData data = CChartData::FromConfiguration(*model.Configuration, 100, 1);
    const QImage image = CChartPainter(options).Render(&data, QSize(400, 300));
    const CChartLayout layout = CChartLayout::LayOut(image.rect(), 1);
    // Each title rectangle must hold both black and white pixels, that is, text on a white ground.
    for (const CDisplayArea& area : {layout.OverallPanel(), layout.AreaPanel(1)}) {
        EXPECT_TRUE(HasColour(image, area.Title, qRgb(0, 0, 0)));
        EXPECT_TRUE(HasColour(image, area.Title, White));
    }
}

TEST(ChartPainter, PosterPlotsAreWhite)
{
    const CChartModel model({"North"});
    CChartOptions options;
    options.PosterColors = true;
    options.ApplyColourScheme();
    const CChartData data = CChartData::FromConfiguration(*model.Configuration, 100, 1);
    const QImage image = CChartPainter(options).Render(&data, QSize(400, 300));
    // Under the poster scheme, both the overall plot and the area plot are white at their panel
    // centres.
    EXPECT_EQ(image.pixel(100, 150), White);
    EXPECT_EQ(image.pixel(300, 150), White);
}

TEST(OutbraxView, ShowsNothingBeforeAConfiguration)
{
    COutbraxView view;
    int paints = 0;
    QObject::connect(&view, &COutbraxView::Painted, [&paints] { ++paints; });
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Paints caused by showing the window are discarded, so only Redraw is counted.
    paints = 0;
    view.Redraw();
    // Without a configuration, Redraw emits no Painted signal. RenderImage still fills the image
    // with the window background.
    EXPECT_EQ(paints, 0);
    const QImage image = view.RenderImage(QSize(200, 100));
    EXPECT_EQ(image.pixel(0, 0), CChartOptions::WindowBackground);
    EXPECT_EQ(image.pixel(100, 50), CChartOptions::WindowBackground);
}

TEST(OutbraxView, RedrawPaintsAtOnceAndTellsTheCycle)
{
    const CChartModel model({"North"});
    CShownView shown(model);
    EXPECT_EQ(shown.View.Configuration(), model.Configuration);
    // The third run figure is the current cycle, and the status line reports it once the redraw
    // completes.
    shown.View.SetRunFigures(90, 3, 7);
    shown.View.Redraw();
    // Redraw paints before it returns, so the count is already 1.
    EXPECT_EQ(shown.Paints, 1);
    EXPECT_EQ(shown.LastStatus, QStringLiteral("Graph complete for cycle: 7"));
}

TEST(OutbraxView, RedrawIfIdleWaitsWhileARunGoesOn)
{
    const CChartModel model({});
    CShownView shown(model);
    bool running = true;
    shown.View.SetRunInProgress([&running] { return running; });
    // RedrawIfIdle asks the predicate each time and paints only once it reports no run.
    shown.View.RedrawIfIdle();
    EXPECT_EQ(shown.Paints, 0);
    running = false;
    shown.View.RedrawIfIdle();
    EXPECT_EQ(shown.Paints, 1);
}

TEST(OutbraxView, CopiesTheConfigurationsSeriesFlags)
{
    CRunConfiguration configuration("Flags");
    configuration.ChartSeries.fill(false);
    configuration.ChartSeries[CRunConfiguration::ShowChronic] = true;
    COutbraxView view;
    view.Options().Show[CRunConfiguration::ShowPopulation] = true;
    // Every flag is replaced from the configuration, so the population flag set before the copy is
    // cleared.
    view.CopySeriesFlags(configuration);
    EXPECT_EQ(view.Options().Show, configuration.ChartSeries);
}

TEST(OutbraxView, ScalesWithTheRunFigures)
{
    // One panel; its plot starts at (3, 3) and is 393 columns wide.
    const CChartModel model({});
    COutbraxView view;
    view.PrepareForConfiguration(model.Configuration);
    view.Options().Show[CRunConfiguration::ShowPopulation] = true;
    const auto populationDots = [&view](int plotColumn) {
        // Counts white dots in one plot column, from y 25 up to y 295, of a fresh 400 x 300
        // render.
        return CountInColumn(view.RenderImage(QSize(400, 300)), 3 + plotColumn, 25, 296, White);
    };
    // Without figures the configuration's 1000 cycles: one column.
    EXPECT_EQ(populationDots(0), 1);
    EXPECT_EQ(populationDots(1), 0);
    // A run of two cycles: the record fills the left half.
    view.SetRunFigures(2, 1, 0);
    // With two cycles, the record reaches column 195 of the 393-column plot but not column 197,
    // roughly half the width.
    EXPECT_EQ(populationDots(195), 1);
    EXPECT_EQ(populationDots(197), 0);
}

TEST(OutbraxView, MarkIntervalFollowsTheRun)
{
    const CChartModel model({});
    COutbraxView view;
    view.PrepareForConfiguration(model.Configuration);
    // The configuration's own 1000 cycles of a third of a day.
    EXPECT_EQ(view.MarkIntervalDays(), 33);
    view.SetRunFigures(1800, 3, 0);
    // The run's 1800 cycles at three a day make 600 days, so marks fall every 60 days.
    EXPECT_EQ(view.MarkIntervalDays(), 60);
}
