#pragma once
// A push button that shows a plain arrow pointing left or right, drawn by
// the program into a picture the size of the button and drawn again
// whenever the button is resized.

#include <QImage>
#include <QPushButton>

class CArrowButton : public QPushButton {
    Q_OBJECT

public:
    enum class Direction { Left, Right };

    CArrowButton(Direction direction, QWidget* parent = nullptr);

    // The arrow on a transparent picture of the size: a filled head at the
    // pointing side taking half the width inside a margin of a fifth of the
    // shorter side, and a shaft a third of the head's height behind it.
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
