/*
 * Maps a summary's stage names to the run chart's series colours and turns the areas of one
 * ensemble point into band chart panels, one per area, titled with the area and the point.
 */
#include "EnsemblePanels.h"

#include <array>

#include "ChartOptions.h"
#include "ReplayTable.h"
#include "RunConfiguration.h"

QRgb CEnsemblePanels::StageColour(const std::string& stage)
{
    using Series = CRunConfiguration::Series;
    // Position i here belongs to position i of StageNames, so both lists must keep the same order.
    constexpr std::array<Series, CReplayTable::StageCount> series{
        Series::ShowPopulation, Series::ShowIncubation, Series::ShowProdromal, Series::ShowManifestation,
        Series::ShowChronic,    Series::ShowDiseaseDead, Series::ShowImmune,   Series::ShowRemoved};
    const CChartOptions options;
    const auto& names = CReplayTable::StageNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (stage == names[i]) return options.SeriesColour[series[i]];
    }
    // A stage name not in StageNames is drawn in the axis colour.
    return options.AxisColour;
}

std::vector<CBandChartPainter::CPanel> CEnsemblePanels::Of(std::vector<CEnsembleBands::CArea> areas, int point)
{
    std::vector<CBandChartPainter::CPanel> panels;
    panels.reserve(areas.size());
    for (CEnsembleBands::CArea& area : areas) {
        CBandChartPainter::CPanel& panel = panels.emplace_back();
        // Area "North" at point 3 gives the title "North, point 3".
        panel.Title = QString::fromStdString(area.Name) + QStringLiteral(", point %1").arg(point);
        panel.Bands.reserve(area.Bands.size());
        for (CEnsembleBands::CBand& band : area.Bands) {
            // The areas were taken by value, so their figures can be moved out without touching
            // the caller's copy.
            panel.Bands.push_back({StageColour(band.Stage), std::move(band.Cycles), std::move(band.Median),
                                   std::move(band.Low), std::move(band.High)});
        }
    }
    return panels;
}
