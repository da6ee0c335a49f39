#pragma once
// A kind of place: its cells and how full they should be, the routes of
// contact present and the contacts per cycle on each, the skew of the contact
// distribution, whether it is a transport node between areas, and the groups
// it draws hosts from. A run never changes a location definition.

#include <array>
#include <list>
#include <memory>
#include <string>

#include "GroupsToDrawFromItem.h"

class CGroup;

class CLocation {
public:
    static constexpr int ContactSlots = 5;

    CLocation(std::string name, int humansAveragePerCell = 1, int humansMaxPerCell = 1, int cellCount = 1,
              bool interAreaTransport = false);

    // The cell count and the two fill limits are set together.
    void SetCells(int cellCount, int humansAveragePerCell, int humansMaxPerCell);
    int CellCount() const { return CellCountValue; }
    int HumansAveragePerCell() const { return HumansAveragePerCellValue; }
    int HumansMaxPerCell() const { return HumansMaxPerCellValue; }

    void AddDrawGroup(const std::shared_ptr<CGroup>& group);
    // The first draw-group entry of that group name, or none.
    GroupsToDrawFromItem* FindDrawGroup(const std::string& groupName);
    bool RemoveDrawGroup(const GroupsToDrawFromItem* entry);

    // Takes the route of the lowest set bit out of bits and returns its
    // contact type; 0 for an empty set; All (9) for exactly 255, which leaves
    // the set empty.
    static int NextContactType(int& bits);
    // The contact types of the five slots of a bit set.
    static std::array<int, ContactSlots> ContactSlotTypes(int bits);

    std::string Name;
    float RandomExchangeCellFraction = 0.0001f;
    bool InterAreaTransport = false;
    float RandomGroupDrawFraction = 0.00001f;
    std::list<GroupsToDrawFromItem> GroupsToDrawFrom;
    int ContactsBitValues = 0;
    std::array<int, ContactSlots> ContactFrequency{};
    float Cauchy_K_Skew = 3.0f;

private:
    int CellCountValue = 1;
    int HumansAveragePerCellValue = 1;
    int HumansMaxPerCellValue = 1;
};
