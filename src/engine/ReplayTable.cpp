#include "ReplayTable.h"

#include <memory>
#include <set>

#include "NameIndex.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"

namespace {
// The rows of the totals doc holds for configuration, the i'th of each list
// taken at the cycle cycles[i]: each area of the configuration once, in its
// order, then all areas together.
std::vector<CReplayRow> TotalsRows(const COutbraxDoc& doc, const CRunConfiguration& configuration,
                                   const std::vector<int>& cycles)
{
    std::vector<CReplayRow> rows;
    // Each area's totals hold one record per display cycle in which it
    // appeared.
    std::vector<std::pair<std::string, std::vector<CTotals>>> areas;
    std::set<std::string> seen;
    const CNameIndex<CAreaList> index(doc.Areas);
    for (const ConfigAreaItem& item : configuration.ConfigAreas) {
        const std::shared_ptr<CArea> area = index.Find(item.Name);
        if (area && seen.insert(item.Name).second) areas.emplace_back(item.Name, area->Totals.Copy());
    }
    const std::vector<CTotals> sums = configuration.Totals.Copy();
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        for (const auto& [name, totals] : areas) {
            if (i < totals.size()) rows.push_back({cycles[i], name, totals[i]});
        }
        if (i < sums.size()) rows.push_back({cycles[i], "All areas", sums[i]});
    }
    return rows;
}
} // namespace

std::vector<CReplayRow> CReplayTable::Rows(const COutbraxDoc& doc, const CReplayOutcome& outcome)
{
    if (!outcome.Configuration) return {};
    return TotalsRows(doc, *outcome.Configuration, outcome.Cycles);
}

std::vector<CReplayRow> CReplayTable::RunRows(const COutbraxDoc& doc, const CRunConfiguration& configuration)
{
    std::vector<int> cycles;
    for (const CTotals& sum : configuration.Totals.Copy()) cycles.push_back(sum.Cycle);
    return TotalsRows(doc, configuration, cycles);
}

const std::array<const char*, CReplayTable::StageCount>& CReplayTable::StageNames()
{
    static const std::array<const char*, StageCount> names = {
        "living", "incubating", "prodromal", "manifestation", "chronic", "disease_dead", "immune", "removed"};
    return names;
}

std::array<int, CReplayTable::StageCount> CReplayTable::StageCounts(const CTotals& t)
{
    return {t.LivingPopulation, t.Incubating, t.Prodromal, t.Manifestation, t.Chronic, t.DiseaseDead, t.Immune,
            t.Removed};
}
