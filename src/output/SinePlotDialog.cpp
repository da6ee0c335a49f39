/*
 * Builds a modeless dialog of four sliders, each with a read-only value field, above a formula
 * line that repeats their values, with a Show Graph box and an OK button. ConnectToView loads a
 * chart's sine settings into the sliders without firing their signals. From then on, any slider
 * move copies all four values into the chart's options and redraws the chart, and each Show Graph
 * click flips the curve. With no view connected, slider moves and clicks change nothing but the
 * controls themselves.
 */
#include "SinePlotDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "OutbraxView.h"
#include "ResourceIds.h"

namespace {
// Every slider runs from 0 to this value, and the chart's options keep the raw slider positions.
constexpr int SliderMaximum = 1000;

// A thousandth-based setting as a fraction with three decimals.
QString Thousandths(int value) { return QString::asprintf("%.3f", value / 1000.0); }
} // namespace

CSinePlotDialog::CSinePlotDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sine Plotter"));
    // Modeless, so the chart can be watched while the sliders move.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Rows 0 to 3 of the grid. Each row's slider and value field get their object names from Ids.
    Amplitude = AddSliderRow(grid, 0, QStringLiteral("Amplitude"), QStringLiteral("0% - 100%  of total population"),
                             Ids::SinePlot::Amplitude, Ids::SinePlot::AmplitudeText, QStringLiteral("%"));
    Phase = AddSliderRow(grid, 1, QStringLiteral("Phase Shift"), QStringLiteral("Fraction of phase 0.000 - 1.000"),
                         Ids::SinePlot::Phase, Ids::SinePlot::PhaseText, QString());
    Period = AddSliderRow(grid, 2, QStringLiteral("Period"), QStringLiteral("0 - 1000 days"), Ids::SinePlot::Period, Ids::SinePlot::PeriodText,
                          QString());
    Offset = AddSliderRow(grid, 3, QStringLiteral("Vertical Offset"), QStringLiteral("0% - 100% of population"),
                          Ids::SinePlot::Offset, Ids::SinePlot::OffsetText, QStringLiteral("%"));
    layout->addLayout(grid);
    layout->addWidget(BuildFormula());
    ShowGraphBox = new QCheckBox(QStringLiteral("Show Graph"), this);
    ShowGraphBox->setObjectName(Ids::Name(Ids::SinePlot::ShowGraph));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(Ids::Name(Ids::SinePlot::Ok));
    layout->addWidget(ShowGraphBox);
    layout->addWidget(ok);
    // All sliders feed one slot, which re-reads all four, so no slider is handled on its own.
    for (const SliderRow* row : {&Amplitude, &Phase, &Period, &Offset}) {
        connect(row->Slider, &QSlider::valueChanged, this, &CSinePlotDialog::MoveSliders);
    }
    // Connected to clicked, not toggled, so setChecked in ConnectToView does not flip the curve.
    connect(ShowGraphBox, &QCheckBox::clicked, this, &CSinePlotDialog::ToggleCurve);
    // OK only closes the dialog, since every change has already reached the chart.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CSinePlotDialog::SliderRow CSinePlotDialog::AddSliderRow(QGridLayout* grid, int row, const QString& title,
                                                         const QString& range, int sliderId, int valueId,
                                                         const QString& unit)
{
    SliderRow made;
    made.Slider = new QSlider(Qt::Horizontal, this);
    made.Slider->setObjectName(Ids::Name(sliderId));
    // DrawSine reads amplitude, phase and offset as thousandths of this 0 to 1000 range, and the
    // period as days.
    made.Slider->setRange(0, SliderMaximum);
    made.Value = new QLineEdit(this);
    made.Value->setObjectName(Ids::Name(valueId));
    // Read-only, because ShowValues fills it from the slider.
    made.Value->setReadOnly(true);
    grid->addWidget(new QLabel(title, this), row, 0);
    grid->addWidget(made.Slider, row, 1);
    grid->addWidget(made.Value, row, 2);
    grid->addWidget(new QLabel(unit, this), row, 3);
    grid->addWidget(new QLabel(range, this), row, 4);
    return made;
}

QLabel* CSinePlotDialog::AddFormulaValue(QHBoxLayout* line, int id)
{
    auto* value = new QLabel(this);
    value->setObjectName(Ids::Name(id));
    line->addWidget(value);
    return value;
}

QWidget* CSinePlotDialog::BuildFormula()
{
    auto* formula = new QWidget(this);
    auto* line = new QHBoxLayout(formula);
    line->addWidget(new QLabel(QStringLiteral("Y = "), formula));
    // These numbers equal Ids::SinePlot::FormulaA, FormulaP, FormulaPhase and FormulaC, so the
    // labels carry the same object names as those ids.
    FormulaAmplitude = AddFormulaValue(line, 1223);
    line->addWidget(new QLabel(QStringLiteral("sin(2Pi/"), formula));
    FormulaPeriod = AddFormulaValue(line, 1222);
    line->addWidget(new QLabel(QStringLiteral("(x - "), formula));
    FormulaPhase = AddFormulaValue(line, 1224);
    line->addWidget(new QLabel(QStringLiteral(")) + "), formula));
    FormulaOffset = AddFormulaValue(line, 1225);
    line->addStretch();
    return formula;
}

void CSinePlotDialog::ConnectToView(COutbraxView* view)
{
    View = view;
    if (!View) return;
    const CChartOptions& options = View->Options();
    // Pairs each slider row with its stored setting, in raw slider units.
    const std::pair<SliderRow*, int> settings[] = {{&Amplitude, options.SineAmplitude},
                                                   {&Phase, options.SinePhase},
                                                   {&Period, options.SinePeriod},
                                                   {&Offset, options.SineOffset}};
    for (const auto& [row, value] : settings) {
        // Blocking the signal keeps each setValue from running MoveSliders, which would write
        // half-loaded sliders back into the chart and redraw it.
        const QSignalBlocker block(row->Slider);
        row->Slider->setValue(value);
    }
    ShowGraphBox->setChecked(options.ShowSine);
    // The values are shown once, after all four sliders are loaded, because the blocked signals
    // showed nothing.
    ShowValues();
}

void CSinePlotDialog::MoveSliders()
{
    if (!View) return;
    CChartOptions& options = View->Options();
    // All four settings are written, even when only one slider moved.
    options.SineAmplitude = Amplitude.Slider->value();
    options.SinePhase = Phase.Slider->value();
    options.SinePeriod = Period.Slider->value();
    options.SineOffset = Offset.Slider->value();
    ShowValues();
    View->Redraw();
}

void CSinePlotDialog::ShowValues()
{
    const int amplitude = Amplitude.Slider->value();
    const int phase = Phase.Slider->value();
    const int period = Period.Slider->value();
    const int offset = Offset.Slider->value();
    // Amplitude and offset show as whole percent: slider 537 shows 53, by integer division. The
    // phase shows 0.537, and the formula shows amplitude and offset as 0.537.
    Amplitude.Value->setText(QString::number(amplitude / 10));
    Phase.Value->setText(Thousandths(phase));
    Period.Value->setText(QString::number(period));
    Offset.Value->setText(QString::number(offset / 10));
    FormulaAmplitude->setText(Thousandths(amplitude));
    FormulaPhase->setText(Thousandths(phase));
    FormulaPeriod->setText(QString::number(period));
    FormulaOffset->setText(Thousandths(offset));
}

void CSinePlotDialog::ToggleCurve()
{
    if (!View) return;
    // The curve flips with every click, whatever the box shows.
    View->Options().ShowSine = !View->Options().ShowSine;
    View->Redraw();
}
