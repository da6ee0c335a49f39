#pragma once
// The names of the areas a configuration runs, as the cycle asks about them
// for every linkage and every place of a vector: whether hosts may travel
// to an area, or a vector act there. A run of thousands of areas asks
// without walking the configuration's list. Taken afresh whenever the run
// may have changed its configuration (at the start and after a pause).

#include <string>
#include <unordered_set>

#include "RunConfiguration.h"

class CAreasOfRun {
public:
    CAreasOfRun() = default;
    explicit CAreasOfRun(const CRunConfiguration& configuration)
    {
        Names.reserve(configuration.ConfigAreas.size());
        for (const ConfigAreaItem& item : configuration.ConfigAreas) Names.insert(item.Name);
    }

    // Whether the configuration has an area item of that name.
    bool Includes(const std::string& areaName) const { return Names.contains(areaName); }

private:
    std::unordered_set<std::string> Names;
};
