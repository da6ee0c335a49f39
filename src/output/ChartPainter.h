#pragma once
// Draws the whole run chart: the window background, the lines between the
// panels, each panel with its plot, and the titles and axis numbers in black
// on white; under the panels, when the options ask for them, the legend and
// the time axis. The chart view paints its window with it, and the exported
// pictures and the command-line runner's charts come from the same drawing.

#include <QImage>
#include <QSize>

class QPainter;

#include "ChartData.h"
#include "ChartOptions.h"
#include "ChartLayout.h"
#include "SeriesPlot.h"

class CChartPainter {
public:
    explicit CChartPainter(const CChartOptions& options) : Options(options) {}

    // Paints the chart into painter over (0, 0) to size. Without data only
    // the window background is drawn.
    void Paint(QPainter& painter, const CChartData* data, QSize size) const;
    // What Paint draws, as an image.
    QImage Render(const CChartData* data, QSize size) const;

private:
    // The panels, pixel by pixel, filling an image of that size.
    QImage RenderPanels(const CChartData* data, QSize size) const;
    // A panel's title or an axis number.
    using Text = CSeriesPlot::Label;

    void DrawSeparators(QImage& image, const CChartLayout& layout) const;
    void DrawPanel(QImage& image, const CDisplayArea& area, QRgb plotColour, const CChartData::Panel& panel,
                   const CChartData& data, std::vector<Text>& texts) const;
    static void FillRect(QImage& image, const QRect& rect, QRgb colour);
    static void WriteTexts(QImage& image, const std::vector<Text>& texts, Qt::Alignment titleAlignment);

    const CChartOptions& Options;
};
