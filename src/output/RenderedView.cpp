/*
 * Paints the image its renderer draws at the widget's current size, or the window background
 * colour until a renderer is set. Paint and the screen both go through Render, so an export
 * matches what is shown.
 */
#include "RenderedView.h"

#include <QPainter>

#include "ChartOptions.h"

CRenderedView::CRenderedView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRenderedView::SetRenderer(Renderer renderer)
{
    Draw = std::move(renderer);
    update();
}

QImage CRenderedView::Render(QSize size) const
{
    if (Draw) return Draw(size);
    QImage empty(size, QImage::Format_RGB32);
    empty.fill(CChartOptions::WindowBackground);
    return empty;
}

void CRenderedView::Paint(QPainter& painter, QSize size) const { painter.drawImage(0, 0, Render(size)); }

void CRenderedView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, size());
}
