/*
 * Builds a modeless dialog of check boxes, colour swatches and a scale slider that edits the chart
 * options of whichever view it is connected to. The constructor wires each control once to a
 * handler that writes straight into the view's options and redraws it, and every handler does
 * nothing while no view is connected. ConnectToView copies the options into the controls with
 * their signals blocked, so filling the form never comes back as edits, and then enables the
 * slider, which stays disabled until that point.
 */
#include "ColorDisplayDialog.h"

#include <cmath>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "ChartSeries.h"
#include "OutbraxView.h"
#include "ResourceIds.h"

namespace {
using Series = CRunConfiguration::Series;

// The slider position of a scale: the percentage of the normal scale,
// truncated. The scale was set from a position in single precision, so its
// rounding is allowed for, and the same position comes back.
int ScalePosition(float verticalScale)
{
    // Example: position 50 sets 50 × 1.09 / 100 = 0.545 in float; dividing back can land just
    // under 50, and the added thousandth lifts it over before truncation.
    constexpr double Rounding = 1e-3;
    return static_cast<int>(static_cast<double>(verticalScale) / CChartOptions::NormalVerticalScale * 100.0 + Rounding);
}

QCheckBox* NewCheckBox(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}
} // namespace

CColorDisplayDialog::CColorDisplayDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Display Options"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* series = new QGridLayout;
    BuildSeriesRows(series);
    layout->addLayout(series);
    layout->addWidget(BuildGridGroup());
    PosterBox = NewCheckBox(QStringLiteral("PosterColors?"), Ids::Name(Ids::DisplayOptions::PosterColors), this);
    layout->addWidget(PosterBox);
    layout->addWidget(BuildScaleRow());
    ConnectControls();
}

void CColorDisplayDialog::BuildSeriesRows(QGridLayout* grid)
{
    // Row 0 holds the column headers, so the series rows start at 1, in list order.
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Show"), this), 0, 2);
    int row = 1;
    for (const CChartSeries& item : ChartSeriesList) {
        auto* swatch = new QFrame(this);
        swatch->setObjectName(Ids::Name(item.SwatchId));
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setMinimumSize(40, 14);
        // Swatches and ShowBoxes are indexed by the series flag rather than by row, which is how
        // the handlers find them.
        Swatches[item.Series] = swatch;
        ShowBoxes[item.Series] = NewCheckBox(QString(), Ids::Name(item.ShowId), this);
        grid->addWidget(new QLabel(QString::fromLatin1(item.DisplayLabel), this), row, 0);
        grid->addWidget(swatch, row, 1);
        grid->addWidget(ShowBoxes[item.Series], row, 2);
        ++row;
    }
}

QWidget* CColorDisplayDialog::BuildGridGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Grid"), this);
    auto* layout = new QVBoxLayout(group);
    GridBox = NewCheckBox(QStringLiteral("Grid"), Ids::Name(Ids::DisplayOptions::Grid), group);
    TwelfthsBox = NewCheckBox(QStringLiteral("Twelfths of year"), QStringLiteral("idTwelfthsOfYear"), group);
    YearsBox = NewCheckBox(QStringLiteral("Years"), QStringLiteral("idYears"), group);
    IntervalText = new QLabel(group);
    IntervalText->setObjectName(Ids::Name(Ids::DisplayOptions::IntervalText));
    YAxisLabelsBox = NewCheckBox(QStringLiteral("Y axis labels"), Ids::Name(Ids::DisplayOptions::YAxisLabels), group);
    layout->addWidget(GridBox);
    layout->addWidget(new QLabel(QStringLiteral("X axis interval"), group));
    layout->addWidget(IntervalText);
    layout->addWidget(TwelfthsBox);
    layout->addWidget(YearsBox);
    layout->addWidget(YAxisLabelsBox);
    return group;
}

QWidget* CColorDisplayDialog::BuildScaleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    ScaleSlider = new QSlider(Qt::Horizontal, row);
    ScaleSlider->setObjectName(Ids::Name(Ids::DisplayOptions::ScaleSlider));
    // Positions 1 to 100 are percentages of the normal scale; leaving out 0 also keeps ShowScale
    // from dividing by zero.
    ScaleSlider->setRange(1, 100);
    ScaleSlider->setValue(100);
    ScaleSlider->setEnabled(false);
    ScalePercent = new QLineEdit(row);
    ScalePercent->setObjectName(Ids::Name(Ids::DisplayOptions::ScalePercent));
    ScalePercent->setReadOnly(true);
    layout->addWidget(new QLabel(QStringLiteral("Scale:"), row));
    layout->addWidget(ScaleSlider);
    layout->addWidget(ScalePercent);
    layout->addWidget(new QLabel(QStringLiteral("%"), row));
    return row;
}

void CColorDisplayDialog::ConnectControls()
{
    for (const CChartSeries& item : ChartSeriesList) {
        const Series shown = item.Series;
        // The series is captured by value, so each box's handler keeps its own series.
        connect(ShowBoxes[shown], &QCheckBox::toggled, this, [this, shown](bool on) { ShowSeries(shown, on); });
    }
    // One handler serves the four switches, through a pointer to the option member each one sets.
    const auto connectSwitch = [this](QCheckBox* box, bool CChartOptions::*option) {
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) { SetSwitch(option, on); });
    };
    connectSwitch(GridBox, &CChartOptions::Grid);
    connectSwitch(TwelfthsBox, &CChartOptions::TwelfthsOfYear);
    connectSwitch(YearsBox, &CChartOptions::Years);
    connectSwitch(YAxisLabelsBox, &CChartOptions::YAxisLabels);
    connect(PosterBox, &QCheckBox::toggled, this, &CColorDisplayDialog::SetPosterColors);
    connect(ScaleSlider, &QSlider::valueChanged, this, &CColorDisplayDialog::MoveScale);
}

void CColorDisplayDialog::ConnectToView(COutbraxView* view)
{
    View = view;
    if (!View) return;
    const CChartOptions& options = View->Options();
    // Setting the controls from the chart must not write back into it.
    const QSignalBlocker blockSlider(ScaleSlider);
    ScaleSlider->setValue(ScalePosition(options.VerticalScale));
    ShowScale(ScaleSlider->value());
    ScaleSlider->setEnabled(true);
    for (const CChartSeries& item : ChartSeriesList) {
        // Each blocker is scoped to one pass of the loop and unblocks its box when that pass ends.
        const QSignalBlocker block(ShowBoxes[item.Series]);
        ShowBoxes[item.Series]->setChecked(options.Show[item.Series]);
    }
    for (const auto& [box, state] : {std::pair{GridBox, options.Grid}, std::pair{TwelfthsBox, options.TwelfthsOfYear},
                                     std::pair{YearsBox, options.Years}, std::pair{PosterBox, options.PosterColors}}) {
        const QSignalBlocker block(box);
        box->setChecked(state);
    }
    ShowInterval();
    ShowSwatches();
    View->Redraw();
}

void CColorDisplayDialog::ShowSeries(int series, bool shown)
{
    if (!View) return;
    // The series arrives as an int and is cast back to index the array.
    View->Options().Show[static_cast<std::size_t>(series)] = shown;
    View->Redraw();
}

void CColorDisplayDialog::SetSwitch(bool CChartOptions::*option, bool state)
{
    if (!View) return;
    View->Options().*option = state;
    // Twelfths and years change the mark interval, so its text is refreshed after every switch.
    ShowInterval();
    View->Redraw();
}

void CColorDisplayDialog::SetPosterColors(bool on)
{
    if (!View) return;
    View->Options().PosterColors = on;
    // The scheme reads PosterColors, so the flag must be set first; the swatches then show the new
    // colours.
    View->Options().ApplyColourScheme();
    ShowSwatches();
    View->Redraw();
}

void CColorDisplayDialog::MoveScale(int position)
{
    if (!View) return;
    // This is the inverse of ScalePosition: position 100 gives the normal 1.09, and 50 gives
    // 0.545.
    View->Options().VerticalScale = static_cast<float>(position) * CChartOptions::NormalVerticalScale / 100.0f;
    ShowScale(position);
    View->RedrawIfIdle();
}

// Example: position 50 shows 200.000000, since the %f format always writes six decimals.
void CColorDisplayDialog::ShowScale(int position)
{
    // 1.09 / VerticalScale x 100, computed from the position without the
    // rounding of the single-precision scale.
    ScalePercent->setText(QString::asprintf("%f", 10000.0 / position));
}

void CColorDisplayDialog::ShowInterval()
{
    // Shows the interval as the view computes it, followed by two spaces and "days"; without a
    // view, the old text stays.
    if (View) IntervalText->setText(QString::number(View->MarkIntervalDays()) + QStringLiteral("  days"));
}

void CColorDisplayDialog::ShowSwatches()
{
    if (!View) return;
    for (const CChartSeries& item : ChartSeriesList) {
        QPalette palette = Swatches[item.Series]->palette();
        // The Window role is the colour that the frame's automatic background fill paints.
        palette.setColor(QPalette::Window, QColor(View->Options().SeriesColour[item.Series]));
        Swatches[item.Series]->setPalette(palette);
    }
}
