#pragma once
// "Display Options": the colour of every series beside a box that shows or
// hides it, the grid, the time marks, the axis numbers, the poster colours
// and the vertical scale of the chart. Every change goes to the chart at
// once.

#include <array>

#include <QDialog>

#include "ChartOptions.h"
#include "RunConfiguration.h"

class COutbraxView;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;

class CColorDisplayDialog : public QDialog {
    Q_OBJECT

public:
    explicit CColorDisplayDialog(QWidget* parent = nullptr);

    // Shows the chart's settings and acts on that chart from now on.
    void ConnectToView(COutbraxView* view);

private:
    void BuildSeriesRows(QGridLayout* grid);
    QWidget* BuildGridGroup();
    QWidget* BuildScaleRow();
    void ConnectControls();

    void ShowSeries(int series, bool shown);
    // Sets a chart switch from its box and redraws.
    void SetSwitch(bool CChartOptions::*option, bool state);
    void SetPosterColors(bool on);
    void MoveScale(int position);
    void ShowScale(int position);
    void ShowInterval();
    void ShowSwatches();

    COutbraxView* View = nullptr;
    std::array<QFrame*, CRunConfiguration::SeriesCount> Swatches{};
    std::array<QCheckBox*, CRunConfiguration::SeriesCount> ShowBoxes{};
    QCheckBox* GridBox = nullptr;
    QCheckBox* TwelfthsBox = nullptr;
    QCheckBox* YearsBox = nullptr;
    QLabel* IntervalText = nullptr;
    QCheckBox* YAxisLabelsBox = nullptr;
    QCheckBox* PosterBox = nullptr;
    QSlider* ScaleSlider = nullptr;
    QLineEdit* ScalePercent = nullptr;
};
