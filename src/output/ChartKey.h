#pragma once
// The strip under the run chart's panels when the chart shows its legend and
// time axis: under the plots of each column of panels an axis in days (the
// run's cycles divided by its cycles per day), and below the axes the colour
// and name of every series the chart draws.

#include <cstdint>
#include <vector>

#include <QRect>

#include "ChartData.h"
#include "ChartLayout.h"
#include "ChartOptions.h"

class QPainter;

class CChartKey {
public:
    // The strip's height in pixels.
    static constexpr int Height = 34;
    // The least room between two numbered ticks of an axis.
    static constexpr int TickSpacing = 48;

    struct Tick {
        int X = 0;
        std::int64_t Day = 0;
    };

    // The ticks of an axis under a plot that starts at column left and is
    // width pixels wide, for a run of cyclesForRun cycles with cyclesPerDay
    // cycles a day: whole days a round number apart (1, 2 or 5 times a power
    // of ten), at least TickSpacing pixels apart, at the columns where the
    // plot draws the first cycle of those days. None without cycles or days.
    static std::vector<Tick> Ticks(int left, int width, int cyclesForRun, int cyclesPerDay);

    CChartKey(const CChartOptions& options, const CChartData& data) : Options(options), Data(data) {}

    // Draws the strip into its rectangle, the axes under the columns of the
    // panels laid out by layout.
    void Draw(QPainter& painter, const QRect& strip, const CChartLayout& layout) const;

private:
    void DrawAxis(QPainter& painter, int top, const QRect& plot) const;
    void DrawLegend(QPainter& painter, const QRect& row) const;

    const CChartOptions& Options;
    const CChartData& Data;
};
