#pragma once
// One step of a group's movement cycle: a location definition. The step
// keeps the location's last known name, which is what is written when the
// location has since been deleted (or was never found when the file was read).

#include "Location.h"
#include "RecordRef.h"

class MovementCycleItem {
public:
    MovementCycleItem() = default;
    explicit MovementCycleItem(const std::shared_ptr<CLocation>& location) : Location(location) {}

    std::string Name() const { return Location.CurrentName(); }

    CRecordRef<CLocation> Location;
};
