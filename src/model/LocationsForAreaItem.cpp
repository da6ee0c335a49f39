/*
 * Keeps the linkages from one placed location, each keyed by destination area name and location
 * name, replacing an old link to the same pair whenever SetLink adds one.
 */
#include "LocationsForAreaItem.h"

void LocationsForAreaItem::SetLink(const std::string& areaName, const std::string& locationName, float fraction)
{
    AreaLocationLinksItem link(areaName, locationName, fraction);
    // The old link to the pair is dropped before the new one is pushed, so the pair stays unique
    // and the link moves to the tail.
    AreaLocationLinks.remove_if([&](const AreaLocationLinksItem& held) {
        return held.LinkAreaName == link.LinkAreaName && held.LinkLocationName == link.LinkLocationName;
    });
    AreaLocationLinks.push_back(std::move(link));
}

const AreaLocationLinksItem* LocationsForAreaItem::FindLink(const std::string& areaName,
                                                            const std::string& locationName) const
{
    for (const AreaLocationLinksItem& link : AreaLocationLinks) {
        // Returns the first match; both names must be equal.
        if (link.LinkAreaName == areaName && link.LinkLocationName == locationName) return &link;
    }
    return nullptr;
}

float LocationsForAreaItem::LinkFraction(const std::string& areaName, const std::string& locationName) const
{
    const AreaLocationLinksItem* link = FindLink(areaName, locationName);
    // -1 marks a missing link because a stored fraction is limited to 0 through 1.
    return link ? link->FractionToSendToThisLink : -1.0f;
}

bool LocationsForAreaItem::RemoveLink(const AreaLocationLinksItem* link)
{
    for (auto it = AreaLocationLinks.begin(); it != AreaLocationLinks.end(); ++it) {
        // Matches by address, so only a pointer into this entry's own list, such as one FindLink
        // returned, removes a link.
        if (&*it == link) {
            AreaLocationLinks.erase(it);
            return true;
        }
    }
    return false;
}
