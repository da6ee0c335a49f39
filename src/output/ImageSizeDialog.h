#pragma once
// Asks for the width and height, in pixels, of a chart picture to export;
// both start at the size proposed (the chart window's own).

#include <QDialog>
#include <QSize>

class QSpinBox;

class CImageSizeDialog : public QDialog {
    Q_OBJECT
public:
    // The largest width or height offered.
    static constexpr int LargestSide = 20000;

    explicit CImageSizeDialog(QSize proposed, QWidget* parent = nullptr);

    QSize ChosenSize() const;

private:
    QSpinBox* AddSide(class QFormLayout* form, const QString& label, int id, int value);

    QSpinBox* Width = nullptr;
    QSpinBox* Height = nullptr;
};
