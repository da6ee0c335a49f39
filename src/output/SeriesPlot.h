#pragma once
// Draws the totals of one panel into its plot, pixel by pixel: a column of
// dots per record, the pause marks, the horizontal grid with the time marks,
// and the sine curve. Every pixel stays inside the panel; the records stay
// inside the plot.
//
// Plot coordinates run from the plot's top-left corner: x to the right, y
// down, with the plot's bottom edge at y = plot height.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

#include "ChartData.h"
#include "ChartOptions.h"
#include "DisplayArea.h"

class CSeriesPlot {
public:
    // A text to write once the pixels are done.
    struct Label {
        QRect Rect;
        QString Text;
    };

    CSeriesPlot(QImage& image, const CDisplayArea& area, const CChartOptions& options, const CChartData& data);

    // Draws the totals and returns the axis numbers to write.
    std::vector<Label> Draw(const std::vector<CTotals>& totals);

    // The value between two grid lines for a first population p0: ten for
    // up to 1 000 hosts and ten times more for each further power of ten.
    static std::int64_t AxisStep(std::int64_t p0);

private:
    // What the records left behind for the grid and the sine curve.
    struct RecordsDrawn {
        // Pixel columns from 0 up to here hold records.
        double Extent = 0.0;
        // The living population of the last record drawn.
        int LastPopulation = 0;
    };

    RecordsDrawn DrawRecords(const std::vector<CTotals>& totals);
    void DrawRecordColumn(int x, const CTotals& record);
    std::vector<Label> DrawGrid(std::int32_t p0, double extent);
    void DrawGridColumn(int t, std::int64_t step, std::vector<Label>* labels);
    // Adds the axis number unless it would overlap the one below or be cut off.
    void AddLabel(std::vector<Label>& labels, Label label) const;
    void DrawSine(std::int32_t p0, int lastPopulation);
    // A dotted vertical line at column x, from below the plot to its top.
    void DrawDottedMark(int x, QRgb colour);
    // Sets the pixel at (x, y) in plot coordinates when it lies in the panel.
    void SetPixel(int x, int y, QRgb colour);
    // The row of value v, from the bottom of the plot up.
    double RowOf(double v) const { return PlotHeight - v * YScale; }

    QImage& Image;
    CDisplayArea Area;
    const CChartOptions& Options;
    const CChartData& Data;
    int PlotWidth;
    int PlotHeight;
    double XScale = 0.0;
    double YScale = 0.0;
};
