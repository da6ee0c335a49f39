#include "RunFootprint.h"

#include "GroupPopulation.h"
#include "LocationCell.h"

double CRunFootprint::CellBytes() { return static_cast<double>(sizeof(CLocationCell) + sizeof(std::int32_t)); }

double CRunFootprint::LocationEntryBytes() { return static_cast<double>(CLocationCell::EntryBytes()); }

double CRunFootprint::GroupPopulationBytes()
{
    // The population, the pointer that owns it, its place in the table of
    // group numbers, and the index node and bucket that find that place.
    return static_cast<double>(sizeof(CGroupPopulation) + 5 * sizeof(void*));
}

double CRunFootprint::Bytes() const
{
    return static_cast<double>(Hosts) * HostBytes + static_cast<double>(Cells) * CellBytes() +
           static_cast<double>(LocationEntries) * LocationEntryBytes() +
           static_cast<double>(GroupPopulations) * GroupPopulationBytes();
}
