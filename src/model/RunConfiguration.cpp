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
