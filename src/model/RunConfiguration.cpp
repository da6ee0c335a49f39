#include "RunConfiguration.h"

#include <utility>

#include "AreaList.h"
#include "ResponseList.h"
#include "VectorList.h"

namespace {
template <class Item, class List>
int DropUnnamed(std::list<Item>& items, const List& records)
{
    const auto before = items.size();
    items.remove_if([&](const Item& item) { return records.FindByName(item.Name) == nullptr; });
    return static_cast<int>(before - items.size());
}

template <class Item, class List>
int CountUnnamed(const std::list<Item>& items, const List& records)
{
    int count = 0;
    for (const Item& item : items) count += records.FindByName(item.Name) == nullptr ? 1 : 0;
    return count;
}
} // namespace

CRunConfiguration::CRunConfiguration(std::string name) : Name(std::move(name)) { ChartSeries.fill(true); }

const ConfigAreaItem* CRunConfiguration::FindAreaItem(const std::string& areaName) const
{
    for (const ConfigAreaItem& item : ConfigAreas) {
        if (item.Name == areaName) return &item;
    }
    return nullptr;
}

int CRunConfiguration::CleanDeletedAreas(const CAreaList& areas) { return DropUnnamed(ConfigAreas, areas); }

int CRunConfiguration::CleanDeletedVectors(const CVectorList& vectors) { return DropUnnamed(ConfigVectors, vectors); }

int CRunConfiguration::CleanDeletedResponses(const CResponseList& responses)
{
    return DropUnnamed(ConfigResponses, responses);
}

int CRunConfiguration::CountEntriesNotShown(const CAreaList& areas, const CVectorList& vectors,
                                            const CResponseList& responses) const
{
    int count = vectors.IsEmpty() ? static_cast<int>(ConfigVectors.size()) : 0;
    if (!responses.IsEmpty()) count += CountUnnamed(ConfigResponses, responses);
    if (!areas.IsEmpty()) count += CountUnnamed(ConfigAreas, areas);
    return count;
}

int CRunConfiguration::CleanEntriesNotShown(const CAreaList& areas, const CVectorList& vectors,
                                            const CResponseList& responses)
{
    int dropped = 0;
    if (vectors.IsEmpty()) {
        dropped += static_cast<int>(ConfigVectors.size());
        ConfigVectors.clear();
    }
    if (!responses.IsEmpty()) dropped += CleanDeletedResponses(responses);
    if (!areas.IsEmpty()) dropped += CleanDeletedAreas(areas);
    return dropped;
}

int CRunConfiguration::CountLinksToExcludedAreas(const CAreaList& areas) const
{
    int count = 0;
    for (const ConfigAreaItem& item : ConfigAreas) {
        const std::shared_ptr<CArea> area = areas.FindByName(item.Name);
        if (!area) continue;
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            const std::shared_ptr<CLocation> location = entry.Location.Get();
            if (!location || !location->InterAreaTransport) continue;
            for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
                if (FindAreaItem(link.LinkAreaName) == nullptr) ++count;
            }
        }
    }
    return count;
}
