#include "BandChartPainter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "ChartOptions.h"

namespace {
constexpr int Margin = 8;
constexpr int TitleHeight = 18;
// How much of a stage's colour the band keeps over the background.
constexpr int BandAlpha = 70;

// The largest count a plot scales to: a run's totals are 32-bit counts.
constexpr double LargestCount = 2147483647.0;

// A count as a plot can scale it: no less than 0, no more than
// LargestCount, and 0 for what is no number.
double Clamped(double count)
{
    return std::isnan(count) ? 0.0 : std::clamp(count, 0.0, LargestCount);
}

// How many points a band has: as many as its shortest list has entries.
std::size_t PointsOf(const CBandChartPainter::CBand& band)
{
    return std::min({band.Cycles.size(), band.Median.size(), band.Low.size(), band.High.size()});
}

// The panel's scale: the first and last cycle, and the top of its counts.
// Reckoned in doubles, which hold every cycle and count exactly, so that
// no cycle or count however large overflows.
struct CScale {
    double FirstCycle = 0.0;
    double LastCycle = 1.0;
    double Top = 1.0;
};

CScale ScaleOf(const CBandChartPainter::CPanel& panel)
{
    CScale scale{0.0, 0.0, 0.0};
    bool first = true;
    for (const CBandChartPainter::CBand& band : panel.Bands) {
        for (std::size_t i = 0; i < PointsOf(band); ++i) {
            const double cycle = band.Cycles[i];
            scale.FirstCycle = first ? cycle : std::min(scale.FirstCycle, cycle);
            scale.LastCycle = first ? cycle : std::max(scale.LastCycle, cycle);
            scale.Top = std::max({scale.Top, Clamped(band.High[i]), Clamped(band.Median[i])});
            first = false;
        }
    }
    if (scale.LastCycle <= scale.FirstCycle) scale.LastCycle = scale.FirstCycle + 1.0;
    scale.Top = scale.Top > 0.0 ? scale.Top * 1.05 : 1.0;
    return scale;
}

QPointF PointAt(const QRect& plot, const CScale& scale, int cycle, double count)
{
    const double x = plot.left() + plot.width() * (cycle - scale.FirstCycle) / (scale.LastCycle - scale.FirstCycle);
    const double y = plot.bottom() - plot.height() * Clamped(count) / scale.Top;
    return {x, y};
}
} // namespace

QImage CBandChartPainter::Render(const std::vector<CPanel>& panels, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    Paint(painter, panels, size);
    return image;
}

void CBandChartPainter::Paint(QPainter& painter, const std::vector<CPanel>& panels, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(CChartOptions::WindowBackground));
    if (panels.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int height = size.height() / static_cast<int>(panels.size());
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const QRect frame(0, static_cast<int>(p) * height, size.width(), height);
        DrawPanel(painter, panels[p], frame.adjusted(Margin, Margin, -Margin, -Margin));
    }
    painter.restore();
}

void CBandChartPainter::DrawPanel(QPainter& painter, const CPanel& panel, const QRect& frame)
{
    const CChartOptions colours;
    const CScale scale = ScaleOf(panel);
    painter.setPen(QColor(colours.AxisColour));
    const QString title = panel.Title + QStringLiteral("    cycles %1 to %2, hosts 0 to %3")
                                            .arg(static_cast<long long>(scale.FirstCycle))
                                            .arg(static_cast<long long>(scale.LastCycle))
                                            .arg(static_cast<long long>(scale.Top));
    painter.drawText(frame.adjusted(0, 0, 0, -(frame.height() - TitleHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    const QRect plot = frame.adjusted(0, TitleHeight, 0, 0);
    if (plot.height() < 2 || plot.width() < 2) return;
    painter.fillRect(plot, QColor(colours.PanelColour));
    painter.drawRect(plot);
    // Point i of a band's counts (its medians, lows or highs).
    const auto at = [&](const CBand& band, const std::vector<double>& counts, std::size_t i) {
        return PointAt(plot, scale, band.Cycles[i], counts[i]);
    };
    for (const CBand& band : panel.Bands) {
        QPolygonF outline;
        for (std::size_t i = 0; i < PointsOf(band); ++i) outline << at(band, band.High, i);
        for (std::size_t i = PointsOf(band); i-- > 0;) outline << at(band, band.Low, i);
        QPainterPath area;
        area.addPolygon(outline);
        area.closeSubpath();
        QColor fill(band.Colour);
        fill.setAlpha(BandAlpha);
        painter.fillPath(area, fill);
    }
    for (const CBand& band : panel.Bands) {
        QPolygonF median;
        for (std::size_t i = 0; i < PointsOf(band); ++i) median << at(band, band.Median, i);
        painter.setPen(QPen(QColor(band.Colour), 1.5, band.Style));
        painter.drawPolyline(median);
    }
}
