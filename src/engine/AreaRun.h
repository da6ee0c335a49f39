#pragma once
// An area during a run: its group populations, its location entries with
// their cells, and the removal records of hosts that were in no cell.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Area.h"
#include "GroupPopulation.h"
#include "LocationCell.h"
#include "RunFootprint.h"

class CAreaRun {
public:
    explicit CAreaRun(std::shared_ptr<CArea> area);
    CAreaRun(const CAreaRun&) = delete;
    CAreaRun& operator=(const CAreaRun&) = delete;

    const std::string& Name() const { return Area->Name; }

    // The first location entry of that name, or none.
    CLocationCell* FindLocation(const std::string& name) const;
    // The first group population of that name, or none.
    CGroupPopulation* FindGroup(const std::string& name) const;

    // Adds what PrepareLocations and MakeGroupPopulations will make (location
    // entries, their cells, group populations) to the footprint.
    void CountFootprint(CRunFootprint& footprint) const;
    // Builds the location entries and their cells from the area's definition.
    void PrepareLocations();
    // Makes the group populations for the area's group entries (once per run).
    void MakeGroupPopulations();
    // Takes the area's current rates for each group population.
    void RefreshRates();

    std::shared_ptr<CArea> Area;
    std::vector<std::unique_ptr<CGroupPopulation>> Groups;
    std::vector<std::unique_ptr<CLocationCell>> Locations;
    // Removal records of hosts that were in no cell when removed.
    RemovalRecordList RemovedInNoCell;
    std::int32_t HostsAllocated = 0;
    std::int64_t BytesAllocated = 0;
};
