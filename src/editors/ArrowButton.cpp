#include "ArrowButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

CArrowButton::CArrowButton(Direction direction, QWidget* parent) : QPushButton(parent), Pointing(direction)
{
    setMinimumSize(40, 28);
    Redraw();
}

QImage CArrowButton::DrawArrow(QSize size, Direction direction, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const qreal width = size.width();
    const qreal height = size.height();
    const qreal margin = std::min(width, height) / 5.0;
    const qreal inner = height - 2 * margin;
    if (width <= 2 * margin || inner <= 0) return image;

    // Drawn pointing left, then mirrored for an arrow pointing right.
    const qreal middle = height / 2.0;
    const qreal headBase = margin + (width - 2 * margin) / 2.0;
    const qreal shaft = inner / 6.0;
    QPolygonF arrow{{
        {margin, middle},
        {headBase, margin},
        {headBase, middle - shaft},
        {width - margin, middle - shaft},
        {width - margin, middle + shaft},
        {headBase, middle + shaft},
        {headBase, height - margin},
    }};
    if (direction == Direction::Right) {
        for (QPointF& point : arrow) point.setX(width - point.x());
    }

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(arrow);
    return image;
}

void CArrowButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    Redraw();
}

void CArrowButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(0, 0, Arrow);
}

void CArrowButton::Redraw()
{
    Arrow = DrawArrow(size(), Pointing, palette().color(QPalette::ButtonText));
    update();
}
