#pragma once
// The hosts of one group in one area during a run, with the area's own
// rates for the group and the position in the group's movement cycle where
// all these hosts are.

#include <memory>
#include <string>

#include "Group.h"
#include "HostArray.h"

class CAreaRun;
class GroupsForAreaItem;

class CGroupPopulation {
public:
    CGroupPopulation(CAreaRun* area, const GroupsForAreaItem& entry, std::shared_ptr<CGroup> group);
    CGroupPopulation(const CGroupPopulation&) = delete;
    CGroupPopulation& operator=(const CGroupPopulation&) = delete;

    // Takes the area's current fraction and rates for this group.
    void CopyRates(const GroupsForAreaItem& entry);

    CAreaRun* Area;
    std::shared_ptr<CGroup> Group;
    std::string Name;
    float PopulationFraction = 0.0f;
    float RemovalRate = 0.0f;
    float AdditionRate = 0.0f;
    CHostArray Hosts;
    int MovementCycleIndex = 0;
};
