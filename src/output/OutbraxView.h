#pragma once
// The run chart: one panel for the configuration as a whole and one for each
// of its areas, redrawn from copies of their totals at every paint.

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "ChartData.h"
#include "ChartOptions.h"

class CRunConfiguration;
class QPainter;

class COutbraxView : public QWidget {
    Q_OBJECT

public:
    explicit COutbraxView(QWidget* parent = nullptr);

    // Remembers the configuration whose run is shown, lays the panels out
    // and redraws.
    void PrepareForConfiguration(std::shared_ptr<CRunConfiguration> configuration);
    std::shared_ptr<CRunConfiguration> Configuration() const;

    // The run-wide numbers the chart is scaled with. Until they are given,
    // the configuration's own cycles for the run and cycles per day are used.
    void SetRunFigures(int cyclesForRun, int cyclesPerDay, int currentCycle);

    // Repaints at once once the panels have been laid out.
    void Redraw();
    // Redraws unless a run is going on and is not paused.
    void RedrawIfIdle();

    CChartOptions& Options();
    const CChartOptions& Options() const;
    // Copies the configuration's eight series flags into the options.
    void CopySeriesFlags(const CRunConfiguration& configuration);

    // Tells whether a run is going on and is not paused; without it no run
    // is ever in progress.
    void SetRunInProgress(std::function<bool()> runningAndNotPaused);

    // The days between two time marks, as the chart draws them now.
    int MarkIntervalDays() const;

    // Paints the chart into painter at that size, as the window shows it:
    // the window's paint and the exported pictures draw with this.
    void Paint(QPainter& painter, QSize size) const;
    // The chart as paint draws it, at that size.
    QImage RenderImage(QSize size) const;

Q_SIGNALS:
    // After every paint: the text for the status bar.
    void Painted(const QString& statusText);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct RunFigures {
        // 0 until the figures are given.
        int CyclesForRun = 0;
        int CyclesPerDay = 0;
        int CurrentCycle = 0;
    };

    // Copies of what the configuration's run has to show; none without a
    // configuration.
    std::unique_ptr<CChartData> CopyData() const;
    // The run's figures once given, otherwise the configuration's.
    bool FiguresGiven() const;
    int CyclesForRun() const;
    int CyclesPerDay() const;
    void LayOut();

    std::shared_ptr<CRunConfiguration> ShownConfiguration;
    bool LaidOut = false;
    RunFigures Figures;
    CChartOptions ChartOptions;
    std::function<bool()> RunInProgress;
};
