/*
 * Besides the constructor and a linear search for an area item, the configuration's methods
 * compare its area, vector and response items with the model's lists by name. They either drop the
 * items that no record names or only count them, and they count links that lead from included
 * transport locations to areas outside the configuration. The cleaning methods report how many
 * items they removed.
 */
#include "RunConfiguration.h"

#include <unordered_set>
#include <utility>

#include "AreaList.h"
#include "NameIndex.h"
#include "ResponseList.h"
#include "VectorList.h"

// A configuration may name thousands of areas: its items are matched with
// the model's lists through indexes, so that the cost grows with the
// number of items, not with its square.
namespace {
// Removes each item whose name the index does not find, which is exactly what the list's
// FindByName would miss. Example: five items, two of them with unknown names, leave three items
// and return 2.
template <class Item, class List>
int DropUnnamed(std::list<Item>& items, const List& records)
{
    const CNameIndex<List> index(records);
    // The list only shrinks, so before minus the new size cannot go below zero.
    const auto before = items.size();
    items.remove_if([&](const Item& item) { return index.Find(item.Name) == nullptr; });
    return static_cast<int>(before - items.size());
}

// The same name test as DropUnnamed, but it leaves the items untouched.
template <class Item, class List>
int CountUnnamed(const std::list<Item>& items, const List& records)
{
    const CNameIndex<List> index(records);
    int count = 0;
    for (const Item& item : items) count += index.Find(item.Name) == nullptr ? 1 : 0;
    return count;
}
} // namespace

// Every chart series starts out shown.
CRunConfiguration::CRunConfiguration(std::string name) : Name(std::move(name)) { ChartSeries.fill(true); }

// Walks the items in order, so of two items with the same name the first one wins.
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
    // With no vectors in the model, every vector item counts; vector names are never matched here.
    // An empty response or area list counts nothing, so a model without areas keeps all of its
    // area items.
    int count = vectors.IsEmpty() ? static_cast<int>(ConfigVectors.size()) : 0;
    if (!responses.IsEmpty()) count += CountUnnamed(ConfigResponses, responses);
    if (!areas.IsEmpty()) count += CountUnnamed(ConfigAreas, areas);
    return count;
}

int CRunConfiguration::CleanEntriesNotShown(const CAreaList& areas, const CVectorList& vectors,
                                            const CResponseList& responses)
{
    int dropped = 0;
    // Mirrors CountEntriesNotShown case by case, so the two return the same number for the same
    // lists.
    if (vectors.IsEmpty()) {
        dropped += static_cast<int>(ConfigVectors.size());
        ConfigVectors.clear();
    }
    if (!responses.IsEmpty()) dropped += CleanDeletedResponses(responses);
    if (!areas.IsEmpty()) dropped += CleanDeletedAreas(areas);
    return dropped;
}

// The included set holds the configuration's own area names. Area items that the model lacks are
// skipped, and so are locations that no longer exist or have no inter-area transport.
int CRunConfiguration::CountLinksToExcludedAreas(const CAreaList& areas) const
{
    const CNameIndex<CAreaList> index(areas);
    std::unordered_set<std::string> included;
    for (const ConfigAreaItem& item : ConfigAreas) included.insert(item.Name);
    int count = 0;
    for (const ConfigAreaItem& item : ConfigAreas) {
        const std::shared_ptr<CArea> area = index.Find(item.Name);
        if (!area) continue;
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            const std::shared_ptr<CLocation> location = entry.Location.Get();
            if (!location || !location->InterAreaTransport) continue;
            for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
                if (!included.contains(link.LinkAreaName)) ++count;
            }
        }
    }
    return count;
}
