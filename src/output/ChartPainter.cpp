/*
 * Renders the panels into an RGB32 image pixel by pixel, using a QPainter only for the texts. It
 * then lays that image onto the target painter and, when asked, draws the key strip below it with
 * a layout computed the same way, so the axes sit under the plots. Texts are gathered while the
 * panels are filled and written last, so no fill covers them.
 */
#include "ChartPainter.h"

#include <algorithm>

#include <QPainter>

#include "ChartKey.h"

namespace {
const QRgb White = qRgb(255, 255, 255);
} // namespace

void CChartPainter::Paint(QPainter& painter, const CChartData* data, QSize size) const
{
    if (!data || !Options.LegendAndTimeAxis) {
        painter.drawImage(0, 0, RenderPanels(data, size));
        return;
    }
    // The strip takes at most its own height, so a window shorter than that is all strip and the
    // panels get a height of zero.
    const int stripHeight = std::min(CChartKey::Height, size.height());
    const QSize panels(size.width(), size.height() - stripHeight);
    painter.drawImage(0, 0, RenderPanels(data, panels));
    // This uses the same client rectangle and entry count as RenderPanels, so the axis columns
    // match the drawn panels.
    const CChartLayout layout = CChartLayout::LayOut(QRect(QPoint(0, 0), panels), static_cast<int>(data->Areas.size()));
    CChartKey(Options, *data).Draw(painter, QRect(0, panels.height(), size.width(), stripHeight), layout);
}

QImage CChartPainter::Render(const CChartData* data, QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    Paint(painter, data, size);
    return image;
}

QImage CChartPainter::RenderPanels(const CChartData* data, QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(CChartOptions::WindowBackground);
    // A null image comes from an empty or too large size and is returned as it is.
    if (!data || image.isNull()) return image;
    const CChartLayout layout = CChartLayout::LayOut(image.rect(), static_cast<int>(data->Areas.size()));
    DrawSeparators(image, layout);
    std::vector<Text> titles;
    std::vector<Text> labels;
    for (std::size_t i = 0; i < data->Areas.size(); ++i) {
        if (!data->Areas[i]) continue;
        // Entry i takes cell i + 1, because cell 0 is the configuration's; an entry with no area
        // leaves its cell with only the background.
        const CDisplayArea area = layout.AreaPanel(static_cast<int>(i) + 1);
        DrawPanel(image, area, Options.AreaPlotColour, *data->Areas[i], *data, labels);
        titles.push_back({area.Title, QString::fromStdString(data->Areas[i]->Name)});
    }
    const CDisplayArea overall = layout.OverallPanel();
    DrawPanel(image, overall, Options.OverallPlotColour, data->Overall, *data, labels);
    titles.push_back({overall.Title, QString::fromStdString(data->Overall.Name)});
    // Axis numbers are written before titles, so a title stays on top where the two overlap.
    WriteTexts(image, labels, Qt::AlignLeft | Qt::AlignVCenter);
    WriteTexts(image, titles, Qt::AlignCenter);
    return image;
}

void CChartPainter::DrawSeparators(QImage& image, const CChartLayout& layout) const
{
    // With a cell size of zero, the loops below would never advance.
    if (layout.PanelWidth <= 0 || layout.PanelHeight <= 0) return;
    for (int x = 0; x < image.width(); x += layout.PanelWidth) FillRect(image, QRect(x, 0, 1, image.height()), White);
    for (int y = 0; y < image.height(); y += layout.PanelHeight) FillRect(image, QRect(0, y, image.width(), 1), White);
}

void CChartPainter::DrawPanel(QImage& image, const CDisplayArea& area, QRgb plotColour, const CChartData::Panel& panel,
                              const CChartData& data, std::vector<Text>& texts) const
{
    FillRect(image, area.Panel, Options.PanelColour);
    FillRect(image, area.Plot, plotColour);
    const std::vector<Text> labels = CSeriesPlot(image, area, Options, data).Draw(panel.Totals);
    texts.insert(texts.end(), labels.begin(), labels.end());
}

void CChartPainter::FillRect(QImage& image, const QRect& rect, QRgb colour)
{
    // Clipping lets callers pass rectangles that run past the image; the scanline writes treat
    // each pixel as a 32-bit QRgb, which is the format RenderPanels creates.
    const QRect clipped = rect.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
    }
}

void CChartPainter::WriteTexts(QImage& image, const std::vector<Text>& texts, Qt::Alignment alignment)
{
    if (texts.empty()) return;
    QPainter painter(&image);
    painter.setFont(CChartOptions::TextFont());
    painter.setPen(Qt::black);
    for (const Text& text : texts) {
        // The text's own box is white, the rest of its rectangle untouched.
        const QRect box = painter.boundingRect(text.Rect, static_cast<int>(alignment), text.Text) & text.Rect;
        painter.fillRect(box, Qt::white);
        painter.drawText(text.Rect, static_cast<int>(alignment), text.Text);
    }
}
