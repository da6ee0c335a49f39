#pragma once
// "Sine Plotter": four sliders that shape the sine curve the chart draws over
// every plot, the formula they make, and a box that shows or hides the curve.

#include <QDialog>

class COutbraxView;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;

class CSinePlotDialog : public QDialog {
    Q_OBJECT

public:
    explicit CSinePlotDialog(QWidget* parent = nullptr);

    // Shows the chart's sine settings and acts on that chart from now on.
    void ConnectToView(COutbraxView* view);

private:
    struct SliderRow {
        QSlider* Slider = nullptr;
        QLineEdit* Value = nullptr;
    };

    SliderRow AddSliderRow(QGridLayout* grid, int row, const QString& title, const QString& range, int sliderId,
                           int valueId, const QString& unit);
    QLabel* AddFormulaValue(QHBoxLayout* line, int id);
    QWidget* BuildFormula();

    // Reads all four sliders into the chart, shows their values and redraws.
    void MoveSliders();
    void ShowValues();
    void ToggleCurve();

    COutbraxView* View = nullptr;
    SliderRow Amplitude;
    SliderRow Phase;
    SliderRow Period;
    SliderRow Offset;
    QLabel* FormulaAmplitude = nullptr;
    QLabel* FormulaPeriod = nullptr;
    QLabel* FormulaPhase = nullptr;
    QLabel* FormulaOffset = nullptr;
    QCheckBox* ShowGraphBox = nullptr;
};
