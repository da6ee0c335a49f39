#pragma once
// Draws the whole run chart into an image: the window background, the lines
// between the panels, each panel with its plot, and the titles and axis
// numbers in black on white. The chart view paints with it and the
// command-line runner saves what it draws.

#include <QImage>
#include <QSize>

#include "ChartData.h"
#include "ChartOptions.h"
#include "ChartLayout.h"
#include "SeriesPlot.h"

class CChartPainter {
public:
    explicit CChartPainter(const CChartOptions& options) : Options(options) {}

    // Without data only the window background is drawn.
    QImage Render(const CChartData* data, QSize size) const;

private:
    // A panel's title or an axis number.
    using Text = CSeriesPlot::Label;

    void DrawSeparators(QImage& image, const CChartLayout& layout) const;
    void DrawPanel(QImage& image, const CDisplayArea& area, QRgb plotColour, const CChartData::Panel& panel,
                   const CChartData& data, std::vector<Text>& texts) const;
    static void FillRect(QImage& image, const QRect& rect, QRgb colour);
    static void WriteTexts(QImage& image, const std::vector<Text>& texts, Qt::Alignment titleAlignment);

    const CChartOptions& Options;
};
