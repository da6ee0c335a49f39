/*
 * Draws a filled arrow polygon into an image the size of the button and paints it over the
 * ordinary button face. The image is redrawn at construction and on every resize, in the palette's
 * button-text colour, and painting only copies it.
 */
#include "ArrowButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace {

bool IsVertical(CArrowButton::Direction direction)
{
    return direction == CArrowButton::Direction::Up || direction == CArrowButton::Direction::Down;
}

// Whether the tip lies at the far end of the arrow's length (right or down).
bool PointsToFarEnd(CArrowButton::Direction direction)
{
    return direction == CArrowButton::Direction::Right || direction == CArrowButton::Direction::Down;
}

} // namespace

CArrowButton::CArrowButton(Direction direction, QWidget* parent) : QPushButton(parent), Pointing(direction)
{
    // Vertical arrows get a taller minimum and horizontal ones a wider one, so the length runs
    // along the longer side.
    if (IsVertical(direction))
        setMinimumSize(32, 40);
    else
        setMinimumSize(40, 28);
    Redraw();
}

QImage CArrowButton::DrawArrow(QSize size, Direction direction, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const bool vertical = IsVertical(direction);
    // The arrow is worked out along its length and across its breadth,
    // with the tip at the near end, then placed on the picture.
    const qreal length = vertical ? size.height() : size.width();
    const qreal breadth = vertical ? size.width() : size.height();
    // Example: 40 by 28 pointing right gives length 40, breadth 28, margin 28 / 5 = 5.6 and inner
    // 16.8.
    const qreal margin = std::min(length, breadth) / 5.0;
    const qreal inner = breadth - 2 * margin;
    // A picture too small for the margins stays fully transparent.
    if (length <= 2 * margin || inner <= 0) return image;

    const qreal middle = breadth / 2.0;
    // In the example the head base lies at 5.6 + 28.8 / 2 = 20, and the shaft's half-width is 16.8
    // / 6 = 2.8.
    const qreal headBase = margin + (length - 2 * margin) / 2.0;
    const qreal shaft = inner / 6.0;
    QPolygonF arrow{{
        {margin, middle},
        {headBase, margin},
        {headBase, middle - shaft},
        {length - margin, middle - shaft},
        {length - margin, middle + shaft},
        {headBase, middle + shaft},
        {headBase, breadth - margin},
    }};
    for (QPointF& point : arrow) {
        // Right and down mirror along the length, so the example's tip at 5.6 moves to 40 - 5.6 =
        // 34.4.
        const qreal along = PointsToFarEnd(direction) ? length - point.x() : point.x();
        // For up and down, the length becomes y and the breadth becomes x.
        point = vertical ? QPointF(point.y(), along) : QPointF(along, point.y());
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
    // The button face is drawn first so that the arrow lies on top.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(0, 0, Arrow);
}

void CArrowButton::Redraw()
{
    Arrow = DrawArrow(size(), Pointing, palette().color(QPalette::ButtonText));
    update();
}
