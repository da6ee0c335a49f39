/*
 * Holds a group's settings and edits its movement cycle, a std::list of steps addressed by
 * position from 0.
 */
#include "Group.h"

#include <iterator>
#include <utility>

CGroup::CGroup(std::string name) : Name(std::move(name)) {}

bool CGroup::SetPopulationFraction(float f)
{
    // Only values above 1 are refused here; the lower limit of 0 is left to the
    // Group::PopulationFraction check in FieldLimits.
    if (f > 1.0f) return false;
    PopulationFraction = f;
    return true;
}

float CGroup::SusceptibilityFor(int contactType) const
{
    return UseContacts ? ContactSusceptibility.Get(contactType) : Susceptibility;
}

const MovementCycleItem* CGroup::MovementCycleEntry(std::size_t position) const
{
    if (position >= MovementCycle.size()) return nullptr;
    // A std::list has no index, so std::next walks position steps from the head.
    return &*std::next(MovementCycle.begin(), static_cast<std::ptrdiff_t>(position));
}

void CGroup::AppendMovementStep(const std::shared_ptr<CLocation>& location)
{
    MovementCycle.emplace_back(location);
}

void CGroup::InsertMovementStep(std::size_t position, const std::shared_ptr<CLocation>& location)
{
    // A position past the end is clamped to the size, so the step is then appended.
    if (position > MovementCycle.size()) position = MovementCycle.size();
    MovementCycle.emplace(std::next(MovementCycle.begin(), static_cast<std::ptrdiff_t>(position)), location);
}

bool CGroup::RemoveMovementStep(std::size_t position)
{
    // No step is removed and false is returned for a position at or past the end.
    if (position >= MovementCycle.size()) return false;
    MovementCycle.erase(std::next(MovementCycle.begin(), static_cast<std::ptrdiff_t>(position)));
    return true;
}
