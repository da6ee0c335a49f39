#pragma once
// A push button that shows a plain arrow pointing left, right, up or down,
// drawn by the program into a picture the size of the button and drawn
// again whenever the button is resized.

#include <QImage>
#include <QPushButton>

class CArrowButton : public QPushButton {
    Q_OBJECT

public:
    enum class Direction { Left, Right, Up, Down };

    CArrowButton(Direction direction, QWidget* parent = nullptr);

    // The arrow on a transparent picture of the size: a filled head at the
    // pointing side taking half the length inside a margin of a fifth of
    // the shorter side, and a shaft a third of the head's breadth behind
    // it. The length runs across the picture for left and right, down it
    // for up and down.
    static QImage DrawArrow(QSize size, Direction direction, const QColor& color);

    // The picture shown now, of the button's size.
    const QImage& Picture() const { return Arrow; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    Direction Pointing;
    QImage Arrow;
};
