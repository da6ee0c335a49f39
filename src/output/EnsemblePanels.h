#pragma once
// The panels of the band chart of one point of an ensemble's summary: one
// per area, each stage in the colour of its series on the run chart.

#include <vector>

#include "BandChartPainter.h"
#include "EnsembleBands.h"

class CEnsemblePanels {
public:
    // One panel per area, titled with the area and the point; the bands'
    // figures are moved over.
    static std::vector<CBandChartPainter::CPanel> Of(std::vector<CEnsembleBands::CArea> areas, int point);
    // The run chart's series colour of a stage named as a summary's column
    // names it.
    static QRgb StageColour(const std::string& stage);
};
