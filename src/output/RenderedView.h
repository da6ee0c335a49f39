#pragma once
// A view that shows a chart drawn as a picture at the view's size, by the
// same function that draws it for export: the band chart of an ensemble, a
// comparison.

#include <QImage>
#include <QWidget>
#include <functional>

class CRenderedView : public QWidget {
    Q_OBJECT

public:
    using Renderer = std::function<QImage(QSize)>;

    explicit CRenderedView(QWidget* parent = nullptr);

    void SetRenderer(Renderer renderer);
    // The picture as the view shows it, at size.
    QImage Render(QSize size) const;
    // The same into painter, over (0, 0) to size: what Export Chart saves.
    void Paint(class QPainter& painter, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Renderer Draw;
};
