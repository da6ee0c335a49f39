/*
 * Draws the contact curve column by column into a cached image, which is refilled only when the
 * size or the skew changes; painting just copies the image.
 */
#include "ContactDistributionPicture.h"

#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {
const QRgb Background = qRgb(0, 0, 0);
const QRgb UnderCurve = qRgb(0, 0, 255);
const QRgb Curve = qRgb(0, 255, 0);

void SetPixel(QImage& image, int x, int y, QRgb colour)
{
    // Only rows are checked: x always lies within the width, but the curve's row and the row under
    // it can fall outside.
    if (y >= 0 && y < image.height()) image.setPixel(x, y, colour);
}
} // namespace

CContactDistributionPicture::CContactDistributionPicture(QWidget* parent) : QWidget(parent)
{
    // The image covers the whole widget, so Qt need not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CContactDistributionPicture::SetSkew(float skew)
{
    Skew = skew;
    Redraw();
}

void CContactDistributionPicture::Draw(QImage& image, float skew)
{
    image.fill(Background);
    const int width = image.width();
    const int height = image.height();
    const double k2 = static_cast<double>(skew) * static_cast<double>(skew);
    for (int x = 0; x < width; ++x) {
        const double t = static_cast<double>(x) / width;
        const double y = k2 / (t * t + k2);
        // A skew of 0 gives no number at the first column; nothing is drawn there.
        if (std::isnan(y)) continue;
        // Example: a height of 100 and y of 0.5 give row 50; rows 50 and 51 are green and rows 52
        // to 99 blue.
        const int r = static_cast<int>(height - y * height);
        SetPixel(image, x, r, Curve);
        SetPixel(image, x, r + 1, Curve);
        for (int k = r + 2; k < height; ++k) image.setPixel(x, k, UnderCurve);
    }
}

void CContactDistributionPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void CContactDistributionPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

void CContactDistributionPicture::Redraw()
{
    // A new image is made only on a size change; a zero size gives a null image, which is not
    // drawn.
    if (Picture.size() != size()) Picture = QImage(size(), QImage::Format_RGB32);
    if (!Picture.isNull()) Draw(Picture, Skew);
    update();
}
