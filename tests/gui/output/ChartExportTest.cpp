// Exported charts: PNG and SVG files of the size asked for, drawn by the
// window's own painting; and the legend and time axis under the panels.

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "ChartExport.h"
#include "ChartFixture.h"
#include "ChartKey.h"
#include "ChartPainter.h"
#include "ChartSeries.h"
#include "TestFolder.h"

using namespace ChartFixture;

namespace {

using Series = CRunConfiguration::Series;

// Ninety cycles, three a day, a record every third: the living fall and the
// immune rise, so that the panels hold lines of two colours.
struct CRunModel : CChartModel {
    CRunModel() : CChartModel({"North", "South"})
    {
        Configuration->NumberOfCyclesForRun = 90;
        Configuration->NumberOfCyclesPerDay = 3;
        // Twenty-nine records, at cycles 3 to 87: the last holds 913 living and 435 immune, so the
        // two lines move in opposite directions across the plot.
        for (int cycle = 3; cycle < 90; cycle += 3) {
            CTotals record = Living(1000 - cycle);
            record.Cycle = cycle;
            record.Immune = cycle * 5;
            Configuration->Totals.Append(record);
            // Each area gets the same records as the configuration, so every panel draws the same
            // two lines.
            for (const auto& area : Areas) area->Totals.Append(record);
        }
    }
};

void ShowTheRun(COutbraxView& view, bool legend)
{
    CChartOptions& options = view.Options();
    // Every series is switched off first, so only the three set below are drawn, whatever the
    // options held before.
    options.Show.fill(false);
    options.Show[Series::ShowPopulation] = true;
    options.Show[Series::ShowImmune] = true;
    // Grey as the antialiased white text may be: shown, so that the legend
    // test never takes the text for its swatch.
    options.Show[Series::ShowChronic] = true;
    options.Grid = true;
    options.YAxisLabels = true;
    options.LegendAndTimeAxis = legend;
    // The same 90 cycles and 3 a day as the model, with 87, the cycle of its last record.
    view.SetRunFigures(90, 3, 87);
    view.Redraw();
}

// The painting keeps a reference to the view, so the view must outlive every call made through it.
CChartExport::Painting PaintingOf(const COutbraxView& view)
{
    return [&view](QPainter& painter, QSize size) { view.Paint(painter, size); };
}

// A PNG is measured by its pixels. An SVG counts only if its root element states a width and
// height in millimetres that match its view box at 96 pixels an inch, within 0.01 mm; for example,
// 400 pixels must be stated as 105.83 mm. Otherwise the empty size is returned and the comparison
// fails.
QSize SizeOfFile(const QString& path, CChartExport::Format format)
{
    if (format == CChartExport::Format::Png) return QImage(path).size();
    // The drawing's own pixels, and its size in millimetres at 96 of them
    // to an inch.
    const QSvgRenderer drawing(path);
    if (!drawing.isValid()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QSize pixels = drawing.viewBox().size();
    // The attribute must follow a space inside the opening svg tag, so a width elsewhere in the
    // drawing is not matched.
    const auto stated = [&text](const char* side, int pixels) {
        const QRegularExpressionMatch found =
            QRegularExpression(QStringLiteral("<svg[^>]* %1=\"([0-9.]+)mm\"").arg(QLatin1String(side))).match(text);
        return found.hasMatch() && std::abs(found.captured(1).toDouble() - pixels * 25.4 / 96) < 0.01;
    };
    return stated("width", pixels.width()) && stated("height", pixels.height()) ? pixels : QSize();
}

// Pixels are compared exactly, so an antialiased edge counts only where it reaches the full
// colour; the rectangle's right and bottom edges are included.
bool HasColour(const QImage& image, const QRect& rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

} // namespace

TEST(ChartExport, PicturesHaveTheSizeAskedFor)
{
    const CRunModel model;
    CShownView shown(model);
    ShowTheRun(shown.View, true);
    const CTestFolder folder;
    struct Case {
        const char* Name;
        QSize Size;
    };
    // Upper-case extensions and an unknown one are among the names; each file is saved in whatever
    // format FormatOf gives it and is measured in that format.
    const Case cases[] = {
        {"window.png", QSize(400, 300)}, {"wide.PNG", QSize(640, 200)}, {"unknown.pic", QSize(50, 70)},
        {"window.svg", QSize(400, 300)}, {"tall.SVG", QSize(123, 456)},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromStdString((folder / c.Name).string());
        const CChartExport::Format format = CChartExport::FormatOf(path);
        // An empty message means the file was written.
        EXPECT_EQ(CChartExport::Save(folder / c.Name, c.Size, format, PaintingOf(shown.View)), "") << c.Name;
        EXPECT_EQ(SizeOfFile(path, format), c.Size) << c.Name;
    }
    // Only the last extension decides the format, and its letter case does not matter.
    EXPECT_EQ(CChartExport::FormatOf(QStringLiteral("a.svg.png")), CChartExport::Format::Png);
    EXPECT_EQ(CChartExport::FormatOf(QStringLiteral("a.Svg")), CChartExport::Format::Svg);
}

TEST(ChartExport, AFolderOrAnEmptySizeWritesNothing)
{
    const CRunModel model;
    CShownView shown(model);
    const CTestFolder folder;
    // A folder is refused with this message; an empty size is refused with some message and leaves
    // no file behind, in both formats.
    EXPECT_EQ(CChartExport::Save(folder.Path(), QSize(10, 10), CChartExport::Format::Png, PaintingOf(shown.View)),
              "it is a folder, not a file");
    for (const CChartExport::Format format : {CChartExport::Format::Png, CChartExport::Format::Svg}) {
        EXPECT_NE(CChartExport::Save(folder / "empty", QSize(0, 10), format, PaintingOf(shown.View)), "");
        EXPECT_FALSE(std::filesystem::exists(folder / "empty"));
    }
}

TEST(ChartExport, APngAtTheWindowsSizeIsTheWindowPixelForPixel)
{
    const CRunModel model;
    for (const bool legend : {false, true}) {
        CShownView shown(model);
        ShowTheRun(shown.View, legend);
        // Both pictures are converted to the same format, since QImage equality also compares
        // formats.
        const QImage window = shown.View.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const CTestFolder folder;
        ASSERT_EQ(CChartExport::Save(folder / "chart.png", shown.View.size(), CChartExport::Format::Png,
                                     PaintingOf(shown.View)),
                  "");
        const QImage exported =
            QImage(QString::fromStdString((folder / "chart.png").string())).convertToFormat(QImage::Format_RGB32);
        // Exported at the window's size, the file must match the grab exactly, both with the
        // legend strip and without it.
        EXPECT_EQ(exported, window) << "legend " << legend;
    }
}

TEST(ChartLegend, DrawsUnderTheSamePanelsTheColoursOfTheSeriesShown)
{
    const CRunModel model;
    CShownView shown(model);
    ShowTheRun(shown.View, false);
    const QSize size(400, 300);
    const QImage without = shown.View.RenderImage(size);
    shown.View.Options().LegendAndTimeAxis = true;
    const QImage with = shown.View.RenderImage(size);
    EXPECT_NE(with, without);

    // The strip takes a fixed height from the bottom, leaving 300 minus CChartKey::Height for the
    // panels.
    const int panelsHeight = size.height() - CChartKey::Height;
    shown.View.Options().LegendAndTimeAxis = false;
    EXPECT_EQ(with.copy(0, 0, size.width(), panelsHeight), shown.View.RenderImage(QSize(size.width(), panelsHeight)))
        << "the panels are those of a window as much shorter as the strip";
    EXPECT_EQ(shown.View.RenderImage(size), without) << "turned off again, the chart is as before";

    const QRect strip(0, panelsHeight, size.width(), CChartKey::Height);
    const CChartOptions& options = shown.View.Options();
    // Each series' colour must appear in the strip exactly when that series is shown, which also
    // checks that hidden series draw no swatch.
    for (const CChartSeries& series : ChartSeriesList) {
        const QRgb colour = options.SeriesColour[series.Series];
        EXPECT_EQ(HasColour(with, strip, colour), options.Show[series.Series]) << series.DisplayLabel;
    }
}

TEST(ChartLegend, TimeAxisTicksAreRoundDaysWhereThePlotDrawsThem)
{
    using Tick = CChartKey::Tick;
    struct Case {
        int Left;
        int Width;
        int CyclesForRun;
        int CyclesPerDay;
        std::vector<std::pair<int, std::int64_t>> Ticks;
    };
    // In the first case each tick falls at Left plus the day times Width over 30 days, truncated:
    // day 5 lands at 3 + 65.7 = 68 and day 25 at 3 + 328.3 = 331. Day 30 would land at 397, the
    // plot's right edge, and is left out. The last three cases, with no cycles a day, no cycles or
    // no width, give no ticks.
    const Case cases[] = {
        // 30 days over 394 pixels: 48 pixels hold 3.7 days, so every 5th.
        {3, 394, 90, 3, {{3, 0}, {68, 5}, {134, 10}, {200, 15}, {265, 20}, {331, 25}}},
        // A day a cycle and more room than days: every day.
        {0, 480, 5, 1, {{0, 0}, {96, 1}, {192, 2}, {288, 3}, {384, 4}}},
        // Too narrow for a second tick.
        {10, 40, 100, 1, {{10, 0}}},
        {3, 394, 90, 0, {}},
        {3, 394, 0, 3, {}},
        {3, 0, 90, 3, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::int64_t>> ticks;
        for (const Tick& tick : CChartKey::Ticks(c.Left, c.Width, c.CyclesForRun, c.CyclesPerDay)) {
            ticks.emplace_back(tick.X, tick.Day);
        }
        EXPECT_EQ(ticks, c.Ticks) << c.Width << " pixels, " << c.CyclesForRun << " cycles, " << c.CyclesPerDay;
    }
    // The longest run: ticks far apart enough, each within the plot.
    const std::vector<Tick> longest = CChartKey::Ticks(0, 500, INT_MAX, 1);
    ASSERT_GE(longest.size(), 2u);
    EXPECT_LE(longest.size(), 500u / CChartKey::TickSpacing + 1);
    for (const Tick& tick : longest) EXPECT_LT(tick.X, 500);
}
