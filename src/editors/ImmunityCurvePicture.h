#pragma once
// The disease editor's small picture of how the protection left after
// recovery declines over the immunity period. The picture is drawn into an
// image the size of the control and drawn again whenever the control is
// resized or told what to show.
//
// Type 0 (no decline) shows a light grey field under a blue line along the
// top. Any other type shows the curve y = x^exponent in green, with x the
// share of the period gone by, and fills the area below it blue: the height
// of that area is the share of the protection still left. The width is the
// vertical scale too, so the picture is meant to be about square.

#include <QImage>
#include <QWidget>
#include <optional>

class CImmunityCurvePicture : public QWidget {
    Q_OBJECT
public:
    CImmunityCurvePicture(QWidget* parent, int id);

    // What to show: the immunity type and the exponent of the curve. No
    // type (nothing loaded yet) shows the black field alone.
    void Show(std::optional<int> type, float exponent);

    // The picture as last drawn.
    const QImage& Image() const { return Picture; }

    // Draws the picture for the type and exponent at the size.
    static QImage Draw(QSize size, std::optional<int> type, float exponent);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    std::optional<int> Type;
    float Exponent = 0.0f;
    QImage Picture;
};
