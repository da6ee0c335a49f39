/*
 * Keeps its own copy of the panels and paints the band painter's image at the widget's full size,
 * which covers every pixel as the opaque-paint flag requires.
 */
#include "BandChartView.h"

#include <QPainter>

CBandChartView::CBandChartView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBandChartView::SetPanels(std::vector<CBandChartPainter::CPanel> panels)
{
    Shown = std::move(panels);
    update();
}

void CBandChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render(size()));
}
