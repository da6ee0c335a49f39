/*
 * Lays out the key strip from fixed pixel sizes: a one-pixel gap, the axis line, ticks of
 * TickLength, a TextHeight row of numbers, and then the legend in whatever height remains. Ticks
 * turns the run's cycles into day marks for a plot's width, DrawAxis draws one axis per column of
 * panels, and DrawLegend writes the swatches from left to right with the unit label at the right
 * edge.
 */
#include "ChartKey.h"

#include <QFontMetrics>
#include <QPainter>

#include "ChartSeries.h"

namespace {
constexpr int TickLength = 4;
constexpr int TextHeight = 13;
constexpr int SwatchWidth = 10;
constexpr int SwatchHeight = 8;
constexpr int EntryGap = 12;
constexpr int Indent = 4;

// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least least.
std::int64_t RoundStep(double least)
{
    // For any least of 1 or less, including 0 or a negative number, the first try returns 1.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            if (static_cast<double>(factor * power) >= least) return factor * power;
        }
    }
}
} // namespace

std::vector<CChartKey::Tick> CChartKey::Ticks(int left, int width, int cyclesForRun, int cyclesPerDay)
{
    if (width <= 0 || cyclesForRun <= 0 || cyclesPerDay <= 0) return {};
    const double cyclesPerPixel = static_cast<double>(cyclesForRun) / width;
    // The step in days is the span of days that TickSpacing pixels cover, rounded up to a round
    // number. Example: a width of 480, 24000 cycles and 24 cycles a day give 50 cycles a pixel, so
    // 48 × 50 / 24 = 100 days, a step of 100, ticks for days 0 to 900, and day 100 lying 48 pixels
    // right of left.
    const std::int64_t step = RoundStep(TickSpacing * cyclesPerPixel / cyclesPerDay);
    const double xScale = static_cast<double>(width) / cyclesForRun;
    std::vector<Tick> ticks;
    for (std::int64_t day = 0; day * cyclesPerDay < cyclesForRun; day += step) {
        ticks.push_back({left + static_cast<int>(static_cast<double>(day * cyclesPerDay) * xScale), day});
    }
    return ticks;
}

void CChartKey::Draw(QPainter& painter, const QRect& strip, const CChartLayout& layout) const
{
    painter.save();
    painter.fillRect(strip, QColor(Options.AreaPlotColour));
    painter.setFont(CChartOptions::TextFont());
    painter.setPen(QColor(Options.AxisColour));
    // Every column's plots span the same columns of pixels as its first
    // panel's plot.
    for (int column = 0; column < layout.Columns; ++column) {
        DrawAxis(painter, strip.top() + 1, layout.AreaPanel(column).Plot);
    }
    // The legend row starts below the axis text, 2 + 4 + 13 = 19 pixels under the strip's top,
    // which in the 34-pixel strip leaves 15 pixels for the row.
    DrawLegend(painter, QRect(strip.left(), strip.top() + 2 + TickLength + TextHeight, strip.width(),
                              strip.height() - 2 - TickLength - TextHeight));
    painter.restore();
}

void CChartKey::DrawAxis(QPainter& painter, int top, const QRect& plot) const
{
    if (plot.width() <= 0) return;
    painter.drawLine(plot.left(), top, plot.right(), top);
    const QFontMetrics metrics(painter.font());
    for (const Tick& tick : Ticks(plot.left(), plot.width(), Data.CyclesForRun, Data.CyclesPerDay)) {
        painter.drawLine(tick.X, top, tick.X, top + TickLength);
        // Centred under its tick, yet kept within the plot's columns so
        // that the numbers of neighbouring columns never meet.
        const QString text = QString::number(tick.Day);
        const int width = metrics.horizontalAdvance(text);
        // Example: a day-0 tick at the plot's left with text 10 pixels wide would start 5 pixels
        // before the plot, so the text is moved to start at the left edge.
        const int x = std::max(plot.left(), std::min(tick.X - width / 2, plot.right() + 1 - width));
        painter.drawText(QRect(x, top + TickLength + 1, width, TextHeight), Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void CChartKey::DrawLegend(QPainter& painter, const QRect& row) const
{
    const QFontMetrics metrics(painter.font());
    const int middle = row.top() + row.height() / 2;
    int x = row.left() + Indent;
    const auto entry = [&](QRgb colour, const QString& name) {
        painter.fillRect(QRect(x, middle - SwatchHeight / 2, SwatchWidth, SwatchHeight), QColor(colour));
        x += SwatchWidth + Indent;
        const int width = metrics.horizontalAdvance(name);
        painter.drawText(QRect(x, row.top(), width, row.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += width + EntryGap;
    };
    for (const CChartSeries& series : ChartSeriesList) {
        if (Options.Show[series.Series]) entry(Options.SeriesColour[series.Series], QString::fromUtf8(series.DisplayLabel));
    }
    if (Options.ShowSine) entry(CChartOptions::SineColour, QStringLiteral("Sine curve"));
    painter.drawText(row.adjusted(0, 0, -Indent, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Time in days"));
}
