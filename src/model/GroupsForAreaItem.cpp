/*
 * Copies the group's rates and population fraction when the entry is made, or zeros for a null
 * group; later edits to the group do not reach the entry.
 */
#include "GroupsForAreaItem.h"

GroupsForAreaItem::GroupsForAreaItem(const std::shared_ptr<CGroup>& group)
    : Group(group), RemovalRate(group ? group->RemovalRate : 0.0f), AdditionRate(group ? group->AdditionRate : 0.0f),
      PopulationFraction(group ? group->GetPopulationFraction() : 0.0f)
{
}

bool GroupsForAreaItem::SetPopulationFraction(float f)
{
    if (f > 1.0f) return false;
    PopulationFraction = f;
    return true;
}
