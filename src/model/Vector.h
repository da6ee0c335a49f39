#pragma once
// A source of infection from outside the population: it forces infections
// with one disease, named, at chosen area-location pairs, from a given cycle
// on and for a given number of cycles (0 or less: to the end of the run).

#include <list>
#include <string>

#include "VectorAreaLocationsItem.h"

class CAreaList;

class CVector {
public:
    explicit CVector(std::string name);

    VectorAreaLocationsItem& AddAreaLocation(const std::string& areaName, const std::string& locationName);
    VectorAreaLocationsItem* FindAreaLocation(const std::string& areaName, const std::string& locationName);
    bool RemoveAreaLocation(const VectorAreaLocationsItem* item);

    // Whether the vector acts in every cycle from its first one to the end.
    bool IsContinuous() const { return IDAR_NumberOfCyclesToOperate <= 0; }

    std::string Name;
    std::string DiseaseName;
    int IDAR_NumberOfCyclesToOperate = 1;
    int NumberOfCyclesToDelay = 0;
    std::list<VectorAreaLocationsItem> VectorAreaLocations;
};
