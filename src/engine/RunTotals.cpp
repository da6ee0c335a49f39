#include "RunTotals.h"

#include "AreaList.h"
#include "AreaRun.h"
#include "NameIndex.h"
#include "RunConfiguration.h"

namespace {

std::int32_t Count(std::size_t records) { return static_cast<std::int32_t>(records); }

// Adds the death and removal records of one location entry. A host's
// records go to the cell it was in: the entry itself for a location of one
// cell, one of its cells otherwise. Both are counted, so the totals stay
// right wherever the records of a multi-cell location are kept.
void AddLocationRecords(const CLocationCell& location, CTotals& totals)
{
    totals.DiseaseDead += Count(location.DeathRecords().size());
    totals.Removed += Count(location.RemovalRecords().size());
    // Through a const cell: asking a cell for its records must not give it
    // the parts it lacks.
    for (const CLocationCell* cell : location.Cells()) {
        totals.DiseaseDead += Count(cell->DeathRecords().size());
        totals.Removed += Count(cell->RemovalRecords().size());
    }
}

void AddStage(const CHuman& host, CTotals& totals)
{
    switch (host.Stage) {
    case InfectionStage::Incubation: ++totals.Incubating; break;
    case InfectionStage::Prodromal: ++totals.Prodromal; break;
    case InfectionStage::Manifestation: ++totals.Manifestation; break;
    case InfectionStage::Chronic: ++totals.Chronic; break;
    case InfectionStage::Immune: ++totals.Immune; break;
    default: break;
    }
}

} // namespace

CTotals CountArea(CAreaRun& area)
{
    CTotals totals;
    for (const auto& group : area.Groups) {
        totals.LivingPopulation += group->Hosts.Size();
        group->Hosts.ForEach([&totals](const CHuman* host) { AddStage(*host, totals); });
    }
    for (const auto& location : area.Locations) AddLocationRecords(*location, totals);
    totals.Removed += Count(area.RemovedInNoCell.size());
    return totals;
}

void Totalize(CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems, int cycle, bool paused)
{
    CTotals sum;
    sum.Cycle = cycle;
    for (CAreaRun* area : areaItems) {
        if (area == nullptr) continue;
        CTotals totals = CountArea(*area);
        totals.Paused = paused;
        totals.Cycle = cycle;
        area->Area->Totals.Append(totals);
        sum.AddCounts(totals);
    }
    sum.Paused = paused;
    configuration.Totals.Append(sum);
}

void ResetTotals(CRunConfiguration& configuration, const CAreaList& areas)
{
    configuration.Totals.Clear();
    const CNameIndex<CAreaList> index(areas);
    for (const ConfigAreaItem& item : configuration.ConfigAreas) {
        if (const std::shared_ptr<CArea> area = index.Find(item.Name)) area->Totals.Clear();
    }
}

void ResetTotals(CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems)
{
    configuration.Totals.Clear();
    for (CAreaRun* area : areaItems) {
        if (area != nullptr) area->Area->Totals.Clear();
    }
}
