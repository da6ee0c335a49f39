/*
 * Holds the shown configuration, the chart options and the run figures, and paints the chart from
 * a fresh copy of the configuration's data at each paint. Redraw does nothing until
 * PrepareForConfiguration has gone through LayOut, which sets LaidOut. Once a positive
 * cycles-for-run figure has been given, the run figures take over from the configuration's cycle
 * settings. After each paint, Painted sends a status text with the current cycle.
 */
#include "OutbraxView.h"

#include <QPainter>

#include "ChartLayout.h"
#include "ChartPainter.h"
#include "RunConfiguration.h"

COutbraxView::COutbraxView(QWidget* parent) : QWidget(parent)
{
    // Every paint covers the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COutbraxView::PrepareForConfiguration(std::shared_ptr<CRunConfiguration> configuration)
{
    ShownConfiguration = std::move(configuration);
    LayOut();
    Redraw();
}

std::shared_ptr<CRunConfiguration> COutbraxView::Configuration() const { return ShownConfiguration; }

void COutbraxView::SetRunFigures(int cyclesForRun, int cyclesPerDay, int currentCycle)
{
    Figures = {cyclesForRun, cyclesPerDay, currentCycle};
}

void COutbraxView::Redraw()
{
    // repaint paints at once rather than queueing a paint; before the first layout the call is
    // skipped.
    if (LaidOut) repaint();
}

void COutbraxView::RedrawIfIdle()
{
    // With no callback set, the view always redraws.
    if (!RunInProgress || !RunInProgress()) Redraw();
}

CChartOptions& COutbraxView::Options() { return ChartOptions; }

const CChartOptions& COutbraxView::Options() const { return ChartOptions; }

void COutbraxView::CopySeriesFlags(const CRunConfiguration& configuration)
{
    ChartOptions.Show = configuration.ChartSeries;
}

void COutbraxView::SetRunInProgress(std::function<bool()> runningAndNotPaused)
{
    RunInProgress = std::move(runningAndNotPaused);
}

int COutbraxView::MarkIntervalDays() const
{
    return ChartOptions.MarkIntervalDays(CyclesForRun(), CyclesPerDay());
}

void COutbraxView::Paint(QPainter& painter, QSize size) const
{
    // A copy taken at each paint, so the painter never holds the live configuration; it is null
    // when there is no configuration.
    const std::unique_ptr<CChartData> data = CopyData();
    CChartPainter(ChartOptions).Paint(painter, data.get(), size);
}

QImage COutbraxView::RenderImage(QSize size) const
{
    const std::unique_ptr<CChartData> data = CopyData();
    return CChartPainter(ChartOptions).Render(data.get(), size);
}

void COutbraxView::paintEvent(QPaintEvent*)
{
    if (ShownConfiguration) LayOut();
    QPainter painter(this);
    Paint(painter, size());
    painter.end();
    // The cycle comes from the last SetRunFigures call, or 0 before any call.
    Q_EMIT Painted(QStringLiteral("Graph complete for cycle: ") + QString::number(Figures.CurrentCycle));
}

// No configuration counts as given, so CyclesForRun and CyclesPerDay never read through a null
// configuration. With a configuration but no figures yet, both come from the configuration.
bool COutbraxView::FiguresGiven() const { return Figures.CyclesForRun > 0 || !ShownConfiguration; }

int COutbraxView::CyclesForRun() const
{
    return FiguresGiven() ? Figures.CyclesForRun : ShownConfiguration->NumberOfCyclesForRun;
}

int COutbraxView::CyclesPerDay() const
{
    return FiguresGiven() ? Figures.CyclesPerDay : ShownConfiguration->NumberOfCyclesPerDay;
}

std::unique_ptr<CChartData> COutbraxView::CopyData() const
{
    // The painter receives null and draws with no data.
    if (!ShownConfiguration) return nullptr;
    return std::make_unique<CChartData>(
        CChartData::FromConfiguration(*ShownConfiguration, CyclesForRun(), CyclesPerDay()));
}

void COutbraxView::LayOut()
{
    // The painter divides the window afresh at every paint; the view only
    // needs to know that it has been divided.
    LaidOut = true;
}
