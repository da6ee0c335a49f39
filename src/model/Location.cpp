/*
 * Holds a location's cell settings and draw groups, and decodes a bit set of contact routes into
 * one contact type per slot.
 */
#include "Location.h"

#include <utility>

#include "ContactType.h"
#include "Group.h"

CLocation::CLocation(std::string name, int humansAveragePerCell, int humansMaxPerCell, int cellCount,
                     bool interAreaTransport)
    : Name(std::move(name)), InterAreaTransport(interAreaTransport), CellCountValue(cellCount),
      HumansAveragePerCellValue(humansAveragePerCell), HumansMaxPerCellValue(humansMaxPerCell)
{
}

void CLocation::SetCells(int cellCount, int humansAveragePerCell, int humansMaxPerCell)
{
    // The three values are stored without checks; their limits are tested through the Location
    // entries of FieldLimits.
    CellCountValue = cellCount;
    HumansAveragePerCellValue = humansAveragePerCell;
    HumansMaxPerCellValue = humansMaxPerCell;
}

void CLocation::AddDrawGroup(const std::shared_ptr<CGroup>& group) { GroupsToDrawFrom.emplace_back(group); }

GroupsToDrawFromItem* CLocation::FindDrawGroup(const std::string& groupName)
{
    for (GroupsToDrawFromItem& entry : GroupsToDrawFrom) {
        // The first entry of that name wins, so a second entry for the same group name is never
        // found here.
        if (entry.Name() == groupName) return &entry;
    }
    return nullptr;
}

bool CLocation::RemoveDrawGroup(const GroupsToDrawFromItem* entry)
{
    // Matches by address, so only a pointer into this location's own list, such as one
    // FindDrawGroup returned, removes anything.
    for (auto it = GroupsToDrawFrom.begin(); it != GroupsToDrawFrom.end(); ++it) {
        if (&*it == entry) {
            GroupsToDrawFrom.erase(it);
            return true;
        }
    }
    return false;
}

int CLocation::NextContactType(int& bits)
{
    if (bits == 0) return ContactType::None;
    // A full set is tested before the per-route loop so that it yields All once instead of eight
    // single types.
    if (bits == ContactType::AllBits) {
        bits = 0;
        return ContactType::All;
    }
    // Each call takes the lowest-numbered type still present, so repeated calls yield the types in
    // ascending order.
    for (int type = ContactType::First; type <= ContactType::Last; ++type) {
        if (bits & ContactType::Bit(type)) {
            bits &= ~ContactType::Bit(type);
            return type;
        }
    }
    // Bits above the eight routes carry no route; they are dropped.
    bits = 0;
    return ContactType::None;
}

std::array<int, CLocation::ContactSlots> CLocation::ContactSlotTypes(int bits)
{
    std::array<int, ContactSlots> types{};
    // Each slot calls NextContactType on the local copy; once the set is empty the remaining slots
    // get None, and routes beyond the fifth are not reached.
    for (int& type : types) type = NextContactType(bits);
    return types;
}
