#pragma once
// One linkage of a transport-node location: the fraction of the hosts present
// that travels each cycle to a named location of a named area.

#include <string>
#include <utility>

#include "NameCleaning.h"

class AreaLocationLinksItem {
public:
    AreaLocationLinksItem(const std::string& linkAreaName, std::string linkLocationName, float fraction)
        : LinkAreaName(CleanAreaName(linkAreaName)), LinkLocationName(std::move(linkLocationName)),
          FractionToSendToThisLink(fraction)
    {
    }

    std::string LinkAreaName;
    std::string LinkLocationName;
    float FractionToSendToThisLink = 0.0f;
};
