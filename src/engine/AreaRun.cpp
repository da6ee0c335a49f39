/*
 * Builds an area's run-time state from its definition: location cells from the location entries
 * and group populations from the group entries, in both cases skipping entries whose definition
 * resolves to nothing. Name lookups scan in order and return the first match. CountFootprint
 * follows the same skipping rules, so its counts match what the two builders make. RefreshRates
 * copies each population's rates again from the group entry it was made from.
 */
#include "AreaRun.h"

CAreaRun::CAreaRun(std::shared_ptr<CArea> area) : Area(std::move(area)) {}

CLocationCell* CAreaRun::FindLocation(const std::string& name) const
{
    for (const auto& location : Locations) {
        if (location->Name() == name) return location.get();
    }
    return nullptr;
}

CGroupPopulation* CAreaRun::FindGroup(const std::string& name) const
{
    for (const auto& group : Groups) {
        if (group->Name == name) return group.get();
    }
    return nullptr;
}

void CAreaRun::CountFootprint(CRunFootprint& footprint) const
{
    for (const LocationsForAreaItem& entry : Area->LocationsForArea) {
        const std::shared_ptr<CLocation> definition = entry.Location.Get();
        if (!definition) continue;
        ++footprint.LocationEntries;
        // Only multi-cell locations add cells: a location of one cell adds none, a location of
        // three adds three.
        if (definition->CellCount() >= 2) footprint.Cells += definition->CellCount();
    }
    for (const GroupsForAreaItem& entry : Area->GroupsForArea) {
        if (entry.Group.Get()) ++footprint.GroupPopulations;
    }
}

void CAreaRun::PrepareLocations()
{
    // Clearing first lets a second call rebuild from scratch; the cells of the earlier call are
    // destroyed with their unique_ptrs.
    Locations.clear();
    for (const LocationsForAreaItem& entry : Area->LocationsForArea) {
        std::shared_ptr<CLocation> definition = entry.Location.Get();
        if (!definition) continue;
        auto cell = std::make_unique<CLocationCell>(this, std::move(definition));
        cell->Prepare();
        Locations.push_back(std::move(cell));
    }
}

void CAreaRun::MakeGroupPopulations()
{
    // A second call keeps the existing populations and their state. An area with no usable group
    // entry stays empty, so each call tries again.
    if (!Groups.empty()) return;
    for (const GroupsForAreaItem& entry : Area->GroupsForArea) {
        std::shared_ptr<CGroup> group = entry.Group.Get();
        if (!group) continue;
        Groups.push_back(std::make_unique<CGroupPopulation>(this, entry, std::move(group)));
    }
}

void CAreaRun::RefreshRates()
{
    for (const auto& population : Groups) {
        for (const GroupsForAreaItem& entry : Area->GroupsForArea) {
            // Matching is by group pointer, and the first entry with that group supplies the
            // rates. A population whose group no longer has an entry keeps its old rates.
            if (entry.Group.Get() == population->Group) {
                population->CopyRates(entry);
                break;
            }
        }
    }
}
