/*
 * Keeps a vector's area-location items in a std::list, finds them by an exact pair of names and
 * removes them by address. A pointer from FindAreaLocation stays valid until that very item is
 * removed.
 */
#include "Vector.h"

#include <utility>

CVector::CVector(std::string name) : Name(std::move(name)) {}

VectorAreaLocationsItem& CVector::AddAreaLocation(const std::string& areaName, const std::string& locationName)
{
    // No duplicate check: a repeated pair adds a second item, and FindAreaLocation returns the
    // first.
    return VectorAreaLocations.emplace_back(areaName, locationName);
}

VectorAreaLocationsItem* CVector::FindAreaLocation(const std::string& areaName, const std::string& locationName)
{
    for (VectorAreaLocationsItem& item : VectorAreaLocations) {
        if (item.VectorAreaName == areaName && item.VectorLocationName == locationName) return &item;
    }
    return nullptr;
}

// Returns false for a pointer that is not one of this vector's items, null included.
bool CVector::RemoveAreaLocation(const VectorAreaLocationsItem* item)
{
    for (auto it = VectorAreaLocations.begin(); it != VectorAreaLocations.end(); ++it) {
        if (&*it == item) {
            VectorAreaLocations.erase(it);
            return true;
        }
    }
    return false;
}
