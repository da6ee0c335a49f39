#pragma once
// The mixing record of one infectious host for one cycle: its position in
// the cell and its contact budget on each of the location's five routes.

#include <array>

#include "Location.h"

class CHuman;

struct CConnectionEntry {
    CHuman* Host;
    int Position;
    std::array<int, CLocation::ContactSlots> ContactBudget;
};
