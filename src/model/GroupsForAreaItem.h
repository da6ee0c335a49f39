#pragma once
// A group as it populates one area: the area's own share of its population
// and its own yearly rates, copied from the group when the entry is made.

#include <memory>
#include <string>

#include "Group.h"
#include "RecordRef.h"

class GroupsForAreaItem {
public:
    explicit GroupsForAreaItem(const std::shared_ptr<CGroup>& group);

    const std::string& Name() const { return Group.Name; }

    // Stores f unless it is above 1 (in single precision); false when refused.
    bool SetPopulationFraction(float f);
    float GetPopulationFraction() const { return PopulationFraction; }

    CRecordRef<CGroup> Group;
    float RemovalRate = 0.0f;
    float AdditionRate = 0.0f;

private:
    float PopulationFraction = 0.0f;
};
