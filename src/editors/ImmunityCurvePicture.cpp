#include "ImmunityCurvePicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ResourceIds.h"

namespace {

const QRgb Background = qRgb(0, 0, 0);
const QRgb NoDeclineFill = qRgb(225, 225, 225);
const QRgb Immune = qRgb(0, 0, 255);
const QRgb Curve = qRgb(0, 255, 0);

// Sets the pixels of column x from row top to row bottom (both included)
// that lie inside the image.
void PaintColumn(QImage& image, int x, int top, int bottom, QRgb colour)
{
    const int first = std::max(top, 0);
    const int last = std::min(bottom, image.height() - 1);
    for (int y = first; y <= last; ++y) reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

// Sets the rows from top to bottom (both included) across the whole width.
void PaintRows(QImage& image, int top, int bottom, QRgb colour)
{
    for (int x = 0; x < image.width(); ++x) PaintColumn(image, x, top, bottom, colour);
}

void DrawNoDecline(QImage& image)
{
    const int height = image.height();
    // The grey field starts at row 2 and is as high as the picture; what
    // falls below the picture is cut off.
    PaintRows(image, 2, 2 + height - 1, NoDeclineFill);
    PaintRows(image, 1, 2, Immune);
}

// Row of the curve in column x: (x / width)^exponent times the width,
// truncated. Values beyond the picture (or not a number) give a row below
// everything that can be seen.
int CurveRow(int x, int width, int height, float exponent)
{
    const double row = std::pow(static_cast<double>(x) / width, static_cast<double>(exponent)) * width;
    const double beyond = static_cast<double>(std::max(width, height)) + 2.0;
    return row < beyond ? static_cast<int>(row) : static_cast<int>(beyond);
}

void DrawDecline(QImage& image, float exponent)
{
    const int width = image.width();
    for (int x = 0; x < width; ++x) {
        const int row = CurveRow(x, width, image.height(), exponent);
        PaintColumn(image, x, row, row + 1, Curve);
        PaintColumn(image, x, row + 2, width - 1, Immune);
    }
}

} // namespace

CImmunityCurvePicture::CImmunityCurvePicture(QWidget* parent, int id) : QWidget(parent)
{
    setObjectName(Ids::Name(id));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Redraw();
}

void CImmunityCurvePicture::Show(std::optional<int> type, float exponent)
{
    Type = type;
    Exponent = exponent;
    Redraw();
}

QImage CImmunityCurvePicture::Draw(QSize size, std::optional<int> type, float exponent)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    if (!type || image.isNull()) return image;
    if (*type == 0)
        DrawNoDecline(image);
    else
        DrawDecline(image, exponent);
    return image;
}

QSize CImmunityCurvePicture::sizeHint() const { return {104, 100}; }

void CImmunityCurvePicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

void CImmunityCurvePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void CImmunityCurvePicture::Redraw()
{
    Picture = Draw(size(), Type, Exponent);
    update();
}
