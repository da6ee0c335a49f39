#pragma once
// Draws the summary of an ensemble: one panel per area, stacked, and in
// each the median of every stage as a line over the display cycles, with
// the band from its 5 % to its 95 % quantile as a lighter fill behind it.
// The colours are those of the run chart's series. Counts are drawn
// within 0 and the largest 32-bit count (anything else is clamped to that
// range, what is no number to 0), and a band's points are as many as its
// shortest list holds.

#include <QImage>
#include <QPen>
#include <QRgb>
#include <QSize>
#include <QString>
#include <vector>

class CBandChartPainter {
public:
    struct CBand {
        QRgb Colour;
        std::vector<int> Cycles;
        std::vector<double> Median;
        std::vector<double> Low;
        std::vector<double> High;
        // Of the median's line: a comparison tells its runs apart by it.
        Qt::PenStyle Style = Qt::SolidLine;
    };
    struct CPanel {
        QString Title;
        std::vector<CBand> Bands;
    };

    // Paints the panels into painter over (0, 0) to size.
    static void Paint(class QPainter& painter, const std::vector<CPanel>& panels, QSize size);
    // What Paint draws, as an image.
    static QImage Render(const std::vector<CPanel>& panels, QSize size);

private:
    static void DrawPanel(class QPainter& painter, const CPanel& panel, const QRect& frame);
};
