/*
 * Holds only the reference to the drawn group, built from its shared pointer.
 */
#include "GroupsToDrawFromItem.h"

#include "Group.h"

GroupsToDrawFromItem::GroupsToDrawFromItem(const std::shared_ptr<CGroup>& group) : Group(group) {}
