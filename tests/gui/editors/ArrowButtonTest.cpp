// The arrows the program draws on its arrow buttons, in all four directions.

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "ArrowButton.h"

TEST(ArrowButton, ArrowsPointTheirWayWithinTheirMargins)
{
    // A left arrow 50 x 30: margin 6, head from the tip to x = 25 spanning
    // y 6..24, shaft to the far margin 3 pixels either side of the middle.
    // The other arrows are the same picture mirrored or turned.
    struct Point {
        int X;
        int Y;
        bool Filled;
    };
    const Point leftArrow[] = {
        {10, 15, true},  // near the tip
        {22, 9, true},   // the head's wide end, above the shaft
        {42, 15, true},  // the shaft's far end
        {8, 8, false},   // beside the tip
        {42, 9, false},  // above the shaft
        {2, 15, false},  // in the margin
        {47, 15, false}, // in the far margin
    };
    using Direction = CArrowButton::Direction;
    const QColor ink(Qt::black);
    const QImage left = CArrowButton::DrawArrow(QSize(50, 30), Direction::Left, ink);
    const QImage right = CArrowButton::DrawArrow(QSize(50, 30), Direction::Right, ink);
    const QImage up = CArrowButton::DrawArrow(QSize(30, 50), Direction::Up, ink);
    const QImage down = CArrowButton::DrawArrow(QSize(30, 50), Direction::Down, ink);
    auto filled = [](const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    for (const Point& p : leftArrow) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        EXPECT_EQ(filled(left, p.X, p.Y), p.Filled) << "left";
        EXPECT_EQ(filled(right, 49 - p.X, p.Y), p.Filled) << "right";
        EXPECT_EQ(filled(up, p.Y, p.X), p.Filled) << "up";
        EXPECT_EQ(filled(down, p.Y, 49 - p.X), p.Filled) << "down";
    }
    EXPECT_EQ(left.pixel(10, 15), ink.rgba());
}
