#pragma once
// A location definition as placed in an area, with the area's linkages from
// it. The run builds its cells from this entry; the entry itself holds only
// what the model file stores.

#include <list>
#include <memory>
#include <string>

#include "AreaLocationLinksItem.h"
#include "Location.h"
#include "RecordRef.h"

class LocationsForAreaItem {
public:
    explicit LocationsForAreaItem(const std::shared_ptr<CLocation>& location) : Location(location) {}

    const std::string& Name() const { return Location.Name; }

    // Replaces any link to the same area and location name by a new one at the tail.
    void SetLink(const std::string& areaName, const std::string& locationName, float fraction);
    // The first link to that area and location name, or none.
    const AreaLocationLinksItem* FindLink(const std::string& areaName, const std::string& locationName) const;
    // The fraction of that link, or -1 when there is none.
    float LinkFraction(const std::string& areaName, const std::string& locationName) const;
    bool RemoveLink(const AreaLocationLinksItem* link);

    CRecordRef<CLocation> Location;
    std::list<AreaLocationLinksItem> AreaLocationLinks;
};
