#pragma once
// A group whose hosts a location draws in at random each cycle.

#include "RecordRef.h"

class CGroup;

class GroupsToDrawFromItem {
public:
    explicit GroupsToDrawFromItem(const std::shared_ptr<CGroup>& group);

    const std::string& Name() const { return Group.Name; }

    CRecordRef<CGroup> Group;
};
