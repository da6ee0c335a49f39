/*
 * Holds the chart's two colour schemes and the rule for the time-mark interval.
 */
#include "ChartOptions.h"

void CChartOptions::ApplyColourScheme()
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Poster colours give dark series on white plots, while the normal scheme gives light series
    // on black area plots and a grey overall plot.
    SeriesColour[Series::ShowPopulation] = PosterColors ? black : white;
    SeriesColour[Series::ShowIncubation] = qRgb(255, 0, 255);
    SeriesColour[Series::ShowProdromal] = PosterColors ? black : qRgb(255, 255, 0);
    SeriesColour[Series::ShowManifestation] = qRgb(0, 0, 255);
    SeriesColour[Series::ShowChronic] = qRgb(170, 170, 170);
    SeriesColour[Series::ShowImmune] = qRgb(0, 255, 0);
    SeriesColour[Series::ShowDiseaseDead] = qRgb(255, 0, 0);
    SeriesColour[Series::ShowRemoved] = qRgb(0, 255, 255);
    AxisColour = PosterColors ? black : white;
    PanelColour = black;
    AreaPlotColour = PosterColors ? white : black;
    OverallPlotColour = PosterColors ? white : qRgb(193, 193, 193);
}

int CChartOptions::MarkIntervalDays(int cyclesForRun, int cyclesPerDay) const
{
    // Twelfths win over years when both are set; otherwise the tenth of the run is truncated, so
    // 24000 cycles at 24 a day give 100.
    if (TwelfthsOfYear) return 30;
    if (Years) return 365;
    if (cyclesPerDay == 0) return 1;
    return cyclesForRun / cyclesPerDay / 10;
}

QFont CChartOptions::TextFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(12);
    return font;
}
