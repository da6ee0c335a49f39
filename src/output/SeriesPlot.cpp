/*
 * Draw sets the scales from the run length and the first record's living population. DrawRecords
 * then paints each record as a run of pixel columns, DrawGrid adds horizontal value lines and
 * vertical time marks, and DrawSine lays the curve over them. XScale and YScale are set only in
 * Draw, and the other drawing methods depend on them, so they run only after it. Every pixel goes
 * through SetPixel, which shifts plot coordinates into the image and drops any point outside the
 * panel or the image. Axis numbers are collected, not written, so the caller can write them as
 * text afterwards.
 */
#include "SeriesPlot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using Series = CRunConfiguration::Series;

// The series in the order they are drawn, later ones over earlier ones.
constexpr Series DrawOrder[] = {Series::ShowPopulation, Series::ShowIncubation,    Series::ShowProdromal,
                                Series::ShowManifestation, Series::ShowImmune, Series::ShowDiseaseDead,
                                Series::ShowRemoved,       Series::ShowChronic};

// The count a series plots for a record. SeriesCount and values outside the enum give 0, which
// DrawRecordColumn skips.
std::int32_t SeriesValue(const CTotals& record, Series series)
{
    switch (series) {
    case Series::ShowPopulation: return record.LivingPopulation;
    case Series::ShowIncubation: return record.Incubating;
    case Series::ShowProdromal: return record.Prodromal;
    case Series::ShowManifestation: return record.Manifestation;
    case Series::ShowChronic: return record.Chronic;
    case Series::ShowImmune: return record.Immune;
    case Series::ShowDiseaseDead: return record.DiseaseDead;
    case Series::ShowRemoved: return record.Removed;
    case Series::SeriesCount: break;
    }
    return 0;
}
} // namespace

CSeriesPlot::CSeriesPlot(QImage& image, const CDisplayArea& area, const CChartOptions& options, const CChartData& data)
    : Image(image), Area(area), Options(options), Data(data), PlotWidth(area.Plot.width()),
      PlotHeight(area.Plot.height())
{
}

// Starts at 10 and multiplies by ten each time p0 exceeds the next power of ten from 1000. So p0 =
// 1000 gives 10, 1001 gives 100 and 10001 gives 1000.
std::int64_t CSeriesPlot::AxisStep(std::int64_t p0)
{
    std::int64_t step = 10;
    for (std::int64_t limit = 1000; p0 > limit; limit *= 10) step *= 10;
    return step;
}

std::vector<CSeriesPlot::Label> CSeriesPlot::Draw(const std::vector<CTotals>& totals)
{
    // No records, a plot with no width or height, or a run of no cycles draw nothing and return no
    // labels.
    if (totals.empty() || PlotWidth <= 0 || PlotHeight <= 0 || Data.CyclesForRun <= 0) return {};
    const std::int32_t p0 = totals.front().LivingPopulation;
    // Without a first population there is no vertical scale.
    if (p0 <= 0 || Options.VerticalScale <= 0.0f) return {};
    // XScale is pixels per cycle: a 600-pixel plot over 1200 cycles gives 0.5. YScale maps p0
    // times the vertical scale onto the plot height, so with VerticalScale 1 the first population
    // reaches the top.
    XScale = static_cast<double>(PlotWidth) / Data.CyclesForRun;
    YScale = PlotHeight / (static_cast<double>(p0) * Options.VerticalScale);
    const RecordsDrawn drawn = DrawRecords(totals);
    std::vector<Label> labels;
    // The grid takes the drawn extent to know where the dotted lines turn solid.
    if (Options.Grid) labels = DrawGrid(p0, drawn.Extent);
    if (Options.ShowSine) DrawSine(p0, drawn.LastPopulation);
    return labels;
}

CSeriesPlot::RecordsDrawn CSeriesPlot::DrawRecords(const std::vector<CTotals>& totals)
{
    RecordsDrawn drawn;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // A record stands for the cycles from its own up to the next
        // record's, however the display interval changed in between.
        const int cycle = totals[i].Cycle;
        // Records before cycle 0, or at or after the end of the run, are skipped.
        if (cycle < 0 || cycle >= Data.CyclesForRun) continue;
        // The next record bounds this one only when its cycle is later. Otherwise, and for the
        // last record, the record spans one display interval. For example, cycle 10 followed by
        // cycle 20 at XScale 2 fills columns 20 to 39.
        const bool next = i + 1 < totals.size() && totals[i + 1].Cycle > cycle;
        const double until = next ? totals[i + 1].Cycle : static_cast<double>(cycle) + Data.DisplayInterval;
        const double end = std::min<double>(PlotWidth, until * XScale);
        for (int x = static_cast<int>(cycle * XScale); x < end; ++x) DrawRecordColumn(x, totals[i]);
        drawn.Extent = std::max(drawn.Extent, end);
        drawn.LastPopulation = totals[i].LivingPopulation;
    }
    return drawn;
}

void CSeriesPlot::DrawRecordColumn(int x, const CTotals& record)
{
    // A paused record gets a dotted vertical line in the Immune series colour before its series
    // dots are set.
    if (record.Paused) DrawDottedMark(x, Options.SeriesColour[Series::ShowImmune]);
    for (const Series series : DrawOrder) {
        const std::int32_t value = SeriesValue(record, series);
        // Zero or negative counts and hidden series draw nothing.
        if (value <= 0 || !Options.Show[series]) continue;
        const double row = std::trunc(RowOf(value));
        // Values above the top of the plot give negative rows and are left out.
        if (row >= 0) SetPixel(x, static_cast<int>(row), Options.SeriesColour[series]);
    }
}

std::vector<CSeriesPlot::Label> CSeriesPlot::DrawGrid(std::int32_t p0, double extent)
{
    const std::int64_t step = AxisStep(p0);
    const int cyclesPerDay = Data.CyclesPerDay;
    const int interval = Options.MarkIntervalDays(Data.CyclesForRun, cyclesPerDay);
    // Spacings of 0 pixels draw no marks of their kind.
    const auto minor = static_cast<std::int64_t>(static_cast<double>(interval) * cyclesPerDay * XScale);
    const auto year = static_cast<std::int64_t>(365.0 * cyclesPerDay * XScale);
    std::vector<Label> labels;
    // Runs from two columns left of the plot to two past the records, so the horizontal lines
    // reach a little beyond both ends.
    for (int t = -2; t < extent + 2; ++t) {
        // Dotted over the records, solid beside them.
        if (t % 3 == 0 || t < 2 || t > extent) DrawGridColumn(t, step, t == -2 ? &labels : nullptr);
        if (t <= 0) continue;
        // A column that is both a year and a minor mark gets the year colour.
        const bool yearMark = year > 0 && t % year == 0;
        if (yearMark || (minor > 0 && t % minor == 0)) {
            DrawDottedMark(t, yearMark ? Options.SeriesColour[Series::ShowImmune] : Options.AxisColour);
        }
    }
    return labels;
}

void CSeriesPlot::DrawGridColumn(int t, std::int64_t step, std::vector<Label>* labels)
{
    // Lines at 0, step, 2 × step and so on, while they stay below the top edge of the plot.
    for (std::int64_t k = 0; static_cast<double>(k) * YScale < PlotHeight; k += step) {
        const int row = static_cast<int>(RowOf(static_cast<double>(k)));
        SetPixel(t, row, Options.AxisColour);
        if (labels && Options.YAxisLabels) {
            // Each label is a 16-pixel-high strip across the plot, centred on its line's row.
            AddLabel(*labels, {QRect(Area.Plot.left(), Area.Plot.top() + row - 8, PlotWidth, 16), QString::number(k)});
        }
    }
}

void CSeriesPlot::AddLabel(std::vector<Label>& labels, Label label) const
{
    // Numbers are written from the bottom up: one that would cover the one
    // below it, or be cut off by the top of the panel, is left out. The
    // lowest ("0") sits on the panel's bottom edge rather than half below it.
    if (label.Rect.bottom() > Area.Panel.bottom()) label.Rect.moveBottom(Area.Panel.bottom());
    if (label.Rect.top() < Area.Panel.top()) return;
    if (!labels.empty() && labels.back().Rect.intersects(label.Rect)) return;
    labels.push_back(std::move(label));
}

void CSeriesPlot::DrawSine(std::int32_t p0, int lastPopulation)
{
    // A period of 0 days, or 0 cycles per day, draws no curve.
    const int cyclesPerPeriod = Options.SinePeriod * Data.CyclesPerDay;
    if (cyclesPerPeriod <= 0) return;
    // The settings are thousandths. Amplitude 500 with p0 = 10000 gives 0.5 × 10000 / 2 = 2500
    // hosts. The offset is a fraction of the last drawn population, and the phase a fraction of
    // one period.
    const double amplitude = Options.SineAmplitude / 1000.0 * p0 / 2.0;
    const double phase = Options.SinePhase / 1000.0;
    const double offset = Options.SineOffset / 1000.0 * lastPopulation;
    for (int c = 0; c < Data.CyclesForRun; ++c) {
        const double y =
            amplitude * std::sin(2.0 * std::numbers::pi / cyclesPerPeriod * (c - phase * cyclesPerPeriod)) + offset;
        // One point per cycle. y counts upward from the bottom of the plot, so the row is the plot
        // height minus the scaled y.
        SetPixel(static_cast<int>(c * XScale), PlotHeight - static_cast<int>(y * YScale), CChartOptions::SineColour);
    }
}

void CSeriesPlot::DrawDottedMark(int x, QRgb colour)
{
    // Starts at k = -5, five rows below the bottom edge of the plot, and dots every third row up
    // to the top.
    for (int k = -5; k < PlotHeight; k += 3) SetPixel(x, PlotHeight - k, colour);
}

void CSeriesPlot::SetPixel(int x, int y, QRgb colour)
{
    const int column = Area.Plot.left() + x;
    const int row = Area.Plot.top() + y;
    // Points outside the panel or the image are dropped, so callers may pass any coordinates.
    if (!Area.Panel.contains(column, row) || !Image.rect().contains(column, row)) return;
    // Writes the 32-bit colour directly into the row's pixel data.
    reinterpret_cast<QRgb*>(Image.scanLine(row))[column] = colour;
}
