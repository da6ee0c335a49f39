#pragma once
// How the run chart looks: which series it draws, the grid, the time marks,
// the vertical scale, the sine curve and the colours.

#include <array>

#include <QColor>
#include <QFont>

#include "RunConfiguration.h"

class CChartOptions {
public:
    using Series = CRunConfiguration::Series;

    // All switches off, the normal scale and the normal colours.
    CChartOptions() { ApplyColourScheme(); }

    // Sets every colour from the poster or the normal scheme, as
    // PosterColors says.
    void ApplyColourScheme();

    // The days between two time marks: a twelfth of a year, a year, or a
    // tenth of the run (1 when there are no cycles per day).
    int MarkIntervalDays(int cyclesForRun, int cyclesPerDay) const;

    // The font of every text the chart writes: titles, axis numbers, the
    // legend.
    static QFont TextFont();

    static constexpr float NormalVerticalScale = 1.09f;
    static constexpr QRgb WindowBackground = qRgb(48, 48, 48);
    static constexpr QRgb SineColour = qRgb(255, 255, 0);

    // Indexed by CRunConfiguration::Series.
    std::array<bool, CRunConfiguration::SeriesCount> Show{};
    bool Grid = false;
    bool TwelfthsOfYear = false;
    bool Years = false;
    bool YAxisLabels = false;
    bool PosterColors = false;
    bool ShowSine = false;
    // A legend of the series and an axis in days under the panels.
    bool LegendAndTimeAxis = false;
    // The top of every plot is the first population times this factor.
    float VerticalScale = NormalVerticalScale;
    // 0..1000 each: amplitude and offset in thousandths of the population,
    // phase in thousandths of a period, period in days.
    int SineAmplitude = 0;
    int SinePhase = 0;
    int SinePeriod = 0;
    int SineOffset = 0;

    // Indexed by CRunConfiguration::Series.
    std::array<QRgb, CRunConfiguration::SeriesCount> SeriesColour{};
    QRgb AxisColour = 0;
    QRgb PanelColour = 0;
    QRgb AreaPlotColour = 0;
    QRgb OverallPlotColour = 0;
};
