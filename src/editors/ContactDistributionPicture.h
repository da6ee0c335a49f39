#pragma once
// The location editor's picture of how contacts are spread over the hosts
// present: the Cauchy-shaped curve y = K^2 / (K^2 + x^2) for x from 0 to 1,
// green on black with the area under it blue. The curve is drawn into an
// image the size of the control whenever the size or K changes; painting
// only shows that image.

#include <QImage>
#include <QWidget>

class CContactDistributionPicture : public QWidget {
    Q_OBJECT
public:
    explicit CContactDistributionPicture(QWidget* parent = nullptr);

    // Draws the curve of skew K.
    void SetSkew(float skew);

    // What the control shows now.
    const QImage& Image() const { return Picture; }

    // Draws the curve of skew K into the whole image: each column x of W
    // stands for t = x / W, and the curve's row is H - y x H, truncated.
    static void Draw(QImage& image, float skew);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    float Skew = 0.0f;
    QImage Picture;
};
