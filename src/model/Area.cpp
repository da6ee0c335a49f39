/*
 * Keeps an area's group and location entries in std::list, so a reference returned by an Add or
 * Find call stays valid while other entries are added or removed. Remove finds its entry by
 * address. The cleanings drop entries whose group or location is no longer in the model's lists.
 */
#include "Area.h"

#include "GroupsList.h"
#include "LocationsList.h"
#include "NameCleaning.h"

namespace {
// Erases the element stored at the given address; a pointer into another list, or null, matches
// nothing and gives false.
template <class Item>
bool EraseByAddress(std::list<Item>& items, const Item* item)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (&*it == item) {
            items.erase(it);
            return true;
        }
    }
    return false;
}
} // namespace

CArea::CArea(const std::string& name, int population) : Name(CleanAreaName(name)), Population(population) {}

GroupsForAreaItem& CArea::AddGroupEntry(const std::shared_ptr<CGroup>& group)
{
    return GroupsForArea.emplace_back(group);
}

GroupsForAreaItem* CArea::FindGroupEntry(const std::string& groupName)
{
    for (GroupsForAreaItem& entry : GroupsForArea) {
        if (entry.Name() == groupName) return &entry;
    }
    return nullptr;
}

bool CArea::RemoveGroupEntry(const GroupsForAreaItem* entry) { return EraseByAddress(GroupsForArea, entry); }

LocationsForAreaItem& CArea::AddLocationEntry(const std::shared_ptr<CLocation>& location)
{
    return LocationsForArea.emplace_back(location);
}

LocationsForAreaItem* CArea::FindLocationEntry(const std::string& locationName)
{
    for (LocationsForAreaItem& entry : LocationsForArea) {
        if (entry.Name() == locationName) return &entry;
    }
    return nullptr;
}

const LocationsForAreaItem* CArea::FindLocationEntry(const std::string& locationName) const
{
    // Shares the search with the non-const overload and hands the entry back as const.
    return const_cast<CArea*>(this)->FindLocationEntry(locationName);
}

bool CArea::RemoveLocationEntry(const LocationsForAreaItem* entry) { return EraseByAddress(LocationsForArea, entry); }

CArea::GroupCleaning CArea::CleanDeletedGroups(const CGroupsList& groups)
{
    GroupCleaning result;
    // With entries of 0.5 and 0.3 where the 0.3 group was deleted, the result is Removed 1 and
    // FractionTotal 0.5: only the surviving entries are summed.
    for (auto it = GroupsForArea.begin(); it != GroupsForArea.end();) {
        if (!it->Group.IsIn(groups)) {
            it = GroupsForArea.erase(it);
            ++result.Removed;
        } else {
            result.FractionTotal += it->GetPopulationFraction();
            ++it;
        }
    }
    return result;
}

int CArea::CleanDeletedLocations(const CLocationsList& locations)
{
    int removed = 0;
    for (auto it = LocationsForArea.begin(); it != LocationsForArea.end();) {
        if (!it->Location.IsIn(locations)) {
            it = LocationsForArea.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

bool CArea::RefersToDeleted(const CGroupsList& groups, const CLocationsList& locations) const
{
    for (const GroupsForAreaItem& entry : GroupsForArea) {
        // Returns at the first stale entry, checking groups before locations, and changes nothing.
        if (!entry.Group.IsIn(groups)) return true;
    }
    for (const LocationsForAreaItem& entry : LocationsForArea) {
        if (!entry.Location.IsIn(locations)) return true;
    }
    return false;
}

void CArea::CleanDeletedReferences(const CGroupsList& groups, const CLocationsList& locations)
{
    // The removal count and fraction total are not used here.
    CleanDeletedGroups(groups);
    CleanDeletedLocations(locations);
}
