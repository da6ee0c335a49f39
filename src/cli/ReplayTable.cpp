/*
 * Turns a replay outcome into rows of counts per display cycle and area, and gives the stages'
 * names and their counts from one totals record in one shared order.
 */
#include "ReplayTable.h"

#include <memory>
#include <set>

#include "OutbraxDoc.h"
#include "ReplayReader.h"

std::vector<CReplayRow> CReplayTable::Rows(const COutbraxDoc& doc, const CReplayOutcome& outcome)
{
    std::vector<CReplayRow> rows;
    // Without a configuration there are no areas to name, so the table is empty.
    if (!outcome.Configuration) return rows;
    // Each area's totals hold one record per cycle line in which it appeared.
    std::vector<std::pair<std::string, std::vector<CTotals>>> areas;
    std::set<std::string> seen;
    for (const ConfigAreaItem& item : outcome.Configuration->ConfigAreas) {
        const std::shared_ptr<CArea> area = doc.Areas.FindByName(item.Name);
        // An area not found in the document, or listed again, gives no rows.
        if (area && seen.insert(item.Name).second) areas.emplace_back(item.Name, area->Totals.Copy());
    }
    const std::vector<CTotals> sums = outcome.Configuration->Totals.Copy();
    // Rows go cycle by cycle, each area in configuration order, then "All areas"; a list with
    // fewer records than cycles has no row for the later cycles.
    for (std::size_t i = 0; i < outcome.Cycles.size(); ++i) {
        for (const auto& [name, totals] : areas) {
            if (i < totals.size()) rows.push_back({outcome.Cycles[i], name, totals[i]});
        }
        if (i < sums.size()) rows.push_back({outcome.Cycles[i], "All areas", sums[i]});
    }
    return rows;
}

const std::array<const char*, CReplayTable::StageCount>& CReplayTable::StageNames()
{
    static const std::array<const char*, StageCount> names = {
        "living", "incubating", "prodromal", "manifestation", "chronic", "disease_dead", "immune", "removed"};
    return names;
}

std::array<int, CReplayTable::StageCount> CReplayTable::StageCounts(const CTotals& t)
{
    // The same order as StageNames, so index i of one names index i of the other.
    return {t.LivingPopulation, t.Incubating, t.Prodromal, t.Manifestation, t.Chronic, t.DiseaseDead, t.Immune,
            t.Removed};
}
