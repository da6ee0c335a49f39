// "Display Options" and "Sine Plotter" acting on a chart.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "ChartFixture.h"
#include "ChartSeries.h"
#include "ColorDisplayDialog.h"
#include "ResourceIds.h"
#include "SinePlotDialog.h"

using namespace ChartFixture;

namespace {
namespace Display = Ids::DisplayOptions;
namespace Sine = Ids::SinePlot;
using Series = CRunConfiguration::Series;

// The failure is recorded without stopping the test, and the lookup still returns null. Callers
// that dereference the result depend on the control existing.
template <class Control>
Control* Find(const QWidget& dialog, const QString& name)
{
    Control* control = dialog.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Numeric ids become object names through Ids::Name. Both overloads therefore find a control by
// the same name.
template <class Control>
Control* Find(const QWidget& dialog, int id)
{
    return Find<Control>(dialog, Ids::Name(id));
}

// A value can be shown in an editable box or in a static label. Trying QLineEdit first lets cases
// compare texts without knowing which kind the dialog uses.
QString Text(const QWidget& dialog, int id)
{
    if (const auto* edit = dialog.findChild<QLineEdit*>(Ids::Name(id))) return edit->text();
    return Find<QLabel>(dialog, id)->text();
}

// Counts only pixels whose QRgb, alpha included, equals the colour exactly. Blended edge pixels
// are not counted.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// A chart of a run of 1800 cycles at three a day, and a dialog on it.
template <class DialogType>
struct CDialogOnChart {
    // The run figures are set before ConnectToView so that the dialog reads a 1800-cycle,
    // three-a-day run, which is 600 days. Paints is then reset, so tests count only the repaints
    // their own actions cause.
    CDialogOnChart() : Shown(Model)
    {
        Shown.View.SetRunFigures(1800, 3, 0);
        Dialog.ConnectToView(&Shown.View);
        Shown.Paints = 0;
    }

    CChartOptions& Options() { return Shown.View.Options(); }

    // Model must be declared before Shown. Members initialise in declaration order, and Shown is
    // built from Model.
    CChartModel Model{{"North"}};
    CShownView Shown;
    DialogType Dialog;
};
} // namespace

TEST(DisplayDialogs, EveryControlCarriesItsId)
{
    const CColorDisplayDialog display;
    // Each listed frame is looked up only for existence. Find records a failure for any id the
    // dialog lacks.
    for (int id : {1168, 1169, 1170, 1171, 1175, 1172, 1173, 1174}) Find<QFrame>(display, id);
    for (int id : {1176, 1177, 1178, 1179, 1183, 1180, 1181, 1182, 1206, 1207, 1241}) Find<QCheckBox>(display, id);
    Find<QCheckBox>(display, QStringLiteral("idTwelfthsOfYear"));
    Find<QCheckBox>(display, QStringLiteral("idYears"));
    Find<QLabel>(display, Display::IntervalText);
    Find<QSlider>(display, Display::ScaleSlider);
    Find<QLineEdit>(display, Display::ScalePercent);
    const CSinePlotDialog sine;
    // Every sine slider runs to 1000. The texts checked in SlidersSetTheCurveAndTheTexts are
    // derived from positions in that range.
    for (int id : {Sine::Amplitude, Sine::Phase, Sine::Period, Sine::Offset}) EXPECT_EQ(Find<QSlider>(sine, id)->maximum(), 1000);
    for (int id : {1216, 1217, 1219, 1221}) Find<QLineEdit>(sine, id);
    for (int id : {1223, 1222, 1224, 1225}) Find<QLabel>(sine, id);
    Find<QCheckBox>(sine, Sine::ShowGraph);
    // The dialog's OK button carries id 1. OkCloses relies on the same id.
    Find<QPushButton>(sine, 1);
}

TEST(DisplayOptions, ScaleSlider)
{
    CDialogOnChart<CColorDisplayDialog> chart;
    QSlider* slider = Find<QSlider>(chart.Dialog, Display::ScaleSlider);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(Text(chart.Dialog, Display::ScalePercent), QStringLiteral("100.000000"));
    struct Case {
        int Position;
        float Scale;
        const char* Percent;
    };
    // Each position p gives VerticalScale p*1.09/100 and a percent of 100*100/p, printed with six
    // decimals. For example, 25 gives 0.2725 and "400.000000", and 1 gives 0.0109 and
    // "10000.000000".
    const Case cases[] = {{25, 0.2725f, "400.000000"},
                          {50, 0.545f, "200.000000"},
                          {1, 0.0109f, "10000.000000"},
                          {100, 1.09f, "100.000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        slider->setValue(c.Position);
        EXPECT_FLOAT_EQ(chart.Options().VerticalScale, c.Scale);
        EXPECT_EQ(Text(chart.Dialog, Display::ScalePercent), QString::fromLatin1(c.Percent));
    }
}

TEST(DisplayOptions, SliderComesBackWhereItWasLeft)
{
    COutbraxView view;
    // The scale is written with the same p*1.09/100 formula the slider uses. Each of the 100
    // positions must then come back exactly, so a conversion that loses a step to float rounding
    // fails here.
    for (int position = 1; position <= 100; ++position) {
        view.Options().VerticalScale = static_cast<float>(position) * 1.09f / 100.0f;
        CColorDisplayDialog dialog;
        dialog.ConnectToView(&view);
        EXPECT_EQ(Find<QSlider>(dialog, Display::ScaleSlider)->value(), position);
    }
}

TEST(DisplayOptions, ScaleRedrawsOnlyWithoutARunGoingOn)
{
    // The run-in-progress predicate is a lambda over a local flag, so the test can end the run
    // between steps.
    CDialogOnChart<CColorDisplayDialog> chart;
    bool running = true;
    chart.Shown.View.SetRunInProgress([&running] { return running; });
    Find<QSlider>(chart.Dialog, Display::ScaleSlider)->setValue(50);
    // While the run is in progress, a scale change makes no paint at all.
    EXPECT_EQ(chart.Shown.Paints, 0);
    // Boxes redraw at once even while a run goes on.
    Find<QCheckBox>(chart.Dialog, Display::Grid)->click();
    EXPECT_EQ(chart.Shown.Paints, 1);
    running = false;
    Find<QSlider>(chart.Dialog, Display::ScaleSlider)->setValue(40);
    // Once the predicate reports no run, the scale change paints. The paint count goes 0, 1, 2.
    EXPECT_EQ(chart.Shown.Paints, 2);
}

TEST(DisplayOptions, BoxesSetTheChartAndRedraw)
{
    CDialogOnChart<CColorDisplayDialog> chart;
    struct Case {
        QString Box;
        std::function<bool(const CChartOptions&)> Option;
    };
    // Each case pairs a box's object name with a reader for the option it drives. Boxes without a
    // numeric id are found by their literal names.
    const Case cases[] = {
        {Ids::Name(ShowIdOf(Series::ShowPopulation)), [](const CChartOptions& o) { return o.Show[Series::ShowPopulation]; }},
        {Ids::Name(ShowIdOf(Series::ShowChronic)), [](const CChartOptions& o) { return o.Show[Series::ShowChronic]; }},
        {Ids::Name(ShowIdOf(Series::ShowImmune)), [](const CChartOptions& o) { return o.Show[Series::ShowImmune]; }},
        {Ids::Name(ShowIdOf(Series::ShowRemoved)), [](const CChartOptions& o) { return o.Show[Series::ShowRemoved]; }},
        {Ids::Name(Display::Grid), [](const CChartOptions& o) { return o.Grid; }},
        {Ids::Name(Display::YAxisLabels), [](const CChartOptions& o) { return o.YAxisLabels; }},
        {"idTwelfthsOfYear", [](const CChartOptions& o) { return o.TwelfthsOfYear; }},
        {"idYears", [](const CChartOptions& o) { return o.Years; }},
    };
    int paints = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box.toStdString());
        QCheckBox* box = Find<QCheckBox>(chart.Dialog, c.Box);
        // The first click must set the option, so each listed option starts cleared on the
        // fixture's chart. Both clicks paint, which is why the expected count grows by two per
        // case.
        box->click();
        EXPECT_TRUE(c.Option(chart.Options()));
        box->click();
        EXPECT_FALSE(c.Option(chart.Options()));
        paints += 2;
        EXPECT_EQ(chart.Shown.Paints, paints);
    }
}

TEST(DisplayOptions, IntervalText)
{
    CDialogOnChart<CColorDisplayDialog> chart;
    // The fixture's 600-day run gives 60 days between marks. The text carries two spaces before
    // "days".
    EXPECT_EQ(Text(chart.Dialog, Display::IntervalText), QStringLiteral("60  days"));
    Find<QCheckBox>(chart.Dialog, QStringLiteral("idYears"))->click();
    EXPECT_EQ(Text(chart.Dialog, Display::IntervalText), QStringLiteral("365  days"));
    // Years is still checked when twelfths are added. The result is 30, matching the both-flags
    // case of MarkIntervalDays.
    Find<QCheckBox>(chart.Dialog, QStringLiteral("idTwelfthsOfYear"))->click();
    EXPECT_EQ(Text(chart.Dialog, Display::IntervalText), QStringLiteral("30  days"));
}

TEST(DisplayOptions, PosterColorsAndBack)
{
    CDialogOnChart<CColorDisplayDialog> chart;
    QCheckBox* poster = Find<QCheckBox>(chart.Dialog, Display::PosterColors);
    // A swatch's shown colour is read from the Window role of its frame's palette.
    const auto swatch = [&chart](int id) { return Find<QFrame>(chart.Dialog, id)->palette().color(QPalette::Window); };
    EXPECT_EQ(swatch(1168), QColor(255, 255, 255));
    poster->click();
    EXPECT_TRUE(chart.Options().PosterColors);
    EXPECT_EQ(QColor(chart.Options().OverallPlotColour), QColor(255, 255, 255));
    // Switching to poster changes swatches 1168 and 1170 to black, while 1169 keeps magenta. The
    // swatches follow the applied scheme, not just the flag.
    EXPECT_EQ(swatch(1168), QColor(0, 0, 0));
    EXPECT_EQ(swatch(1170), QColor(0, 0, 0));
    EXPECT_EQ(swatch(1169), QColor(255, 0, 255));
    // One click gives exactly one repaint.
    EXPECT_EQ(chart.Shown.Paints, 1);
    poster->click();
    EXPECT_EQ(QColor(chart.Options().OverallPlotColour), QColor(193, 193, 193));
    EXPECT_EQ(swatch(1168), QColor(255, 255, 255));
    // Clicking back restores the overall plot's grey and the normal swatches.
    EXPECT_EQ(swatch(1170), QColor(255, 255, 0));
}

TEST(DisplayOptions, StartsFromTheChartButWithAxisNumbersClear)
{
    const CChartModel model({});
    COutbraxView view;
    view.Options().Show[Series::ShowProdromal] = true;
    view.Options().Grid = true;
    view.Options().YAxisLabels = true;
    view.Options().PosterColors = true;
    CColorDisplayDialog dialog;
    dialog.ConnectToView(&view);
    // ConnectToView copies the view's series flags, grid and poster setting into the boxes.
    EXPECT_TRUE(Find<QCheckBox>(dialog, ShowIdOf(Series::ShowProdromal))->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, ShowIdOf(Series::ShowPopulation))->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, Display::Grid)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, Display::PosterColors)->isChecked());
    // The axis-labels box starts clear even when the view has labels on, and connecting leaves the
    // view's flag set.
    EXPECT_FALSE(Find<QCheckBox>(dialog, Display::YAxisLabels)->isChecked());
    EXPECT_TRUE(view.Options().YAxisLabels);
}

TEST(SinePlotter, SlidersSetTheCurveAndTheTexts)
{
    CDialogOnChart<CSinePlotDialog> chart;
    struct Case {
        int Slider;
        int Position;
        int Edit;
        const char* EditText;
        int Formula;
        const char* FormulaText;
        // A pointer to a CChartOptions member lets one loop check a different setting in each
        // case.
        int CChartOptions::*Setting;
    };
    // Formula texts show position/1000 to three decimals, except the period, which is shown as it
    // stands. Edit texts show whole tenths for amplitude and offset: 250 gives "25", and 999 gives
    // "99" because the fraction is dropped. Phase shows "0.125" and period shows "365".
    const Case cases[] = {
        {1214, 250, 1216, "25", 1223, "0.250", &CChartOptions::SineAmplitude},
        {1215, 125, 1217, "0.125", 1224, "0.125", &CChartOptions::SinePhase},
        {1218, 365, 1219, "365", 1222, "365", &CChartOptions::SinePeriod},
        {1220, 999, 1221, "99", 1225, "0.999", &CChartOptions::SineOffset},
    };
    int paints = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slider);
        Find<QSlider>(chart.Dialog, c.Slider)->setValue(c.Position);
        EXPECT_EQ(chart.Options().*c.Setting, c.Position);
        EXPECT_EQ(Text(chart.Dialog, c.Edit), QString::fromLatin1(c.EditText));
        EXPECT_EQ(Text(chart.Dialog, c.Formula), QString::fromLatin1(c.FormulaText));
        // Each slider move repaints once.
        EXPECT_EQ(chart.Shown.Paints, ++paints);
    }
    // Each move keeps the others.
    EXPECT_EQ(chart.Options().SineAmplitude, 250);
}

TEST(SinePlotter, StartsFromTheChart)
{
    COutbraxView view;
    view.Options().SineAmplitude = 500;
    view.Options().SinePeriod = 30;
    view.Options().ShowSine = true;
    CSinePlotDialog dialog;
    dialog.ConnectToView(&view);
    EXPECT_EQ(Find<QSlider>(dialog, Sine::Amplitude)->value(), 500);
    EXPECT_EQ(Find<QSlider>(dialog, Sine::Period)->value(), 30);
    EXPECT_TRUE(Find<QCheckBox>(dialog, Sine::ShowGraph)->isChecked());
    // Connecting fills the texts from the view: amplitude 500 shows "50" in the edit and "0.500"
    // in the formula.
    EXPECT_EQ(Text(dialog, Sine::AmplitudeText), QStringLiteral("50"));
    EXPECT_EQ(Text(dialog, Sine::FormulaA), QStringLiteral("0.500"));
    EXPECT_EQ(Text(dialog, Sine::FormulaP), QStringLiteral("30"));
    // Showing the settings changes none of them.
    EXPECT_EQ(view.Options().SineAmplitude, 500);
}

TEST(SinePlotter, ShowGraphTwice)
{
    CDialogOnChart<CSinePlotDialog> chart;
    // Amplitude and period are set before the box is ticked, so the curve has a size when it is
    // shown.
    Find<QSlider>(chart.Dialog, Sine::Amplitude)->setValue(500);
    Find<QSlider>(chart.Dialog, Sine::Period)->setValue(10);
    QCheckBox* show = Find<QCheckBox>(chart.Dialog, Sine::ShowGraph);
    const auto sinePixels = [&chart] {
        // Renders a 400 x 300 chart and counts pixels of exactly the sine colour.
        return CountPixels(chart.Shown.View.RenderImage(QSize(400, 300)), CChartOptions::SineColour);
    };
    EXPECT_EQ(sinePixels(), 0);
    show->click();
    EXPECT_TRUE(chart.Options().ShowSine);
    // The curve appears only while ShowSine is on. The second click must remove it again.
    EXPECT_GT(sinePixels(), 0);
    show->click();
    EXPECT_FALSE(chart.Options().ShowSine);
    EXPECT_EQ(sinePixels(), 0);
}

TEST(SinePlotter, OkCloses)
{
    CSinePlotDialog dialog;
    dialog.show();
    // Clicking OK must hide a shown dialog.
    Find<QPushButton>(dialog, 1)->click();
    EXPECT_FALSE(dialog.isVisible());
}
