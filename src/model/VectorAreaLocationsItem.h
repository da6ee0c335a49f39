#pragma once
// One place where a vector acts: an area and a location of it, by name, with
// the strength of the vector there (a count or a fraction of the hosts
// present, by VectorType).

#include <string>
#include <utility>

#include "NameCleaning.h"

class VectorAreaLocationsItem {
public:
    static constexpr int ForcedCount = 0;
    static constexpr int ForcedFraction = 1;

    VectorAreaLocationsItem(const std::string& areaName, std::string locationName)
        : VectorAreaName(CleanAreaName(areaName)), VectorLocationName(std::move(locationName))
    {
    }

    std::string VectorAreaName;
    std::string VectorLocationName;
    float FractionInfectedPerCycle = 0.0f;
    int CountInfectedPerCycle = 0;
    int VectorType = ForcedCount;
};
