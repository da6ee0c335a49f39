/*
 * Builds a snapshot of the chart's inputs, in which each area entry yields either a copied panel
 * or an empty slot, so the slots stay aligned with the entries' positions.
 */
#include "ChartData.h"

#include "Area.h"
#include "RunConfiguration.h"

CChartData CChartData::FromConfiguration(const CRunConfiguration& configuration, int cyclesForRun, int cyclesPerDay)
{
    CChartData data;
    data.Overall = {configuration.Name, configuration.Totals.Copy()};
    for (const ConfigAreaItem& item : configuration.ConfigAreas) {
        // The area is held weakly; a lock that yields null means the area is gone, and the slot is
        // kept empty so later panels keep their indices.
        const std::shared_ptr<CArea> area = item.Area.lock();
        if (area) {
            data.Areas.emplace_back(Panel{area->Name, area->Totals.Copy()});
        } else {
            data.Areas.emplace_back(std::nullopt);
        }
    }
    data.CyclesForRun = cyclesForRun;
    data.CyclesPerDay = cyclesPerDay;
    // A run takes totals at least every cycle.
    data.DisplayInterval = configuration.DisplayInterval >= 1 ? configuration.DisplayInterval : 1;
    return data;
}
