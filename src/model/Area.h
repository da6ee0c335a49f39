#pragma once
// A populated place: its population, the groups that make it up in the
// area's own shares, and the locations it is made of with their linkages.

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "GroupsForAreaItem.h"
#include "LocationsForAreaItem.h"
#include "TotalsList.h"

class CGroupsList;
class CLocationsList;

class CArea {
public:
    // Commas and semicolons in the name become blanks.
    explicit CArea(const std::string& name, int population = 0);

    void SetPopulation(int population) { Population = population; }

    GroupsForAreaItem& AddGroupEntry(const std::shared_ptr<CGroup>& group);
    GroupsForAreaItem* FindGroupEntry(const std::string& groupName);
    bool RemoveGroupEntry(const GroupsForAreaItem* entry);

    LocationsForAreaItem& AddLocationEntry(const std::shared_ptr<CLocation>& location);
    LocationsForAreaItem* FindLocationEntry(const std::string& locationName);
    const LocationsForAreaItem* FindLocationEntry(const std::string& locationName) const;
    bool RemoveLocationEntry(const LocationsForAreaItem* entry);

    struct GroupCleaning {
        int Removed = 0;
        float FractionTotal = 0.0f;
    };
    // Drops every group entry whose group is no longer one of the model's
    // groups (by identity) and sums the fractions of those that remain.
    GroupCleaning CleanDeletedGroups(const CGroupsList& groups);
    // Drops every location entry whose location is no longer one of the
    // model's locations (by identity); returns how many were dropped.
    int CleanDeletedLocations(const CLocationsList& locations);
    // Whether an entry refers to a group or location that is no longer one
    // of the model's, so that cleaning would change the area.
    bool RefersToDeleted(const CGroupsList& groups, const CLocationsList& locations) const;
    // Both cleanings at once, for an editor that shows the area as it is.
    void CleanDeletedReferences(const CGroupsList& groups, const CLocationsList& locations);

    std::string Name;
    int Population = 0;
    std::list<GroupsForAreaItem> GroupsForArea;
    std::list<LocationsForAreaItem> LocationsForArea;
    CTotalsList Totals;
};
