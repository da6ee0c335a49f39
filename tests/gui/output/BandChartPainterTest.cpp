// The band chart of an ensemble's summary given numbers no summary should
// hold: they are clamped before any arithmetic, so the bands are still drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BandChartPainter.h"

namespace {

constexpr QRgb Green = qRgb(0, 255, 0);
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int Lowest = std::numeric_limits<int>::min();
constexpr int Highest = std::numeric_limits<int>::max();

// Pixels of the picture whose green stands well above their red and blue:
// the band's fill or its median line.
int GreenPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour(image.pixel(x, y));
            count += colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(BandChartPainter, HostileNumbersAreClampedAndTheBandIsStillDrawn)
{
    using CBand = CBandChartPainter::CBand;
    struct Case {
        const char* What;
        CBand Band;
        // A band of one cycle is only its median's upright stroke.
        int LeastGreen;
    };
    const Case cases[] = {
        {"the widest cycles", {Green, {Lowest, Highest}, {10, 20}, {0, 5}, {30, 40}}, 3000},
        {"one cycle, the highest", {Green, {Highest, Highest}, {10, 20}, {0, 5}, {30, 40}}, 10},
        {"infinite and huge counts", {Green, {0, 1, 2}, {Inf, 1e308, 5}, {-Inf, -1e308, 0}, {Inf, 1e308, 9}}, 3000},
        {"counts that are no number", {Green, {0, 1, 2}, {NaN, 50, 60}, {NaN, 0, 10}, {NaN, 90, 100}}, 3000},
        {"lists of different lengths", {Green, {0, 1, 2, 3}, {10, 20}, {0, 5, 7}, {30, 40, 50}}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::vector<CBandChartPainter::CPanel> panels{{QStringLiteral("A"), {c.Band}}};
        const QImage image = CBandChartPainter::Render(panels, QSize(300, 200));
        ASSERT_EQ(image.size(), QSize(300, 200));
        EXPECT_GE(GreenPixels(image), c.LeastGreen);
    }
}
