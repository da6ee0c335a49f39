#pragma once
// How far a run has come: the cycle it is at, how many it runs, and the
// totals of all its areas at its last display cycle.

#include <cstdint>

#include "Totals.h"

struct CRunProgress {
    std::int32_t Cycle = 0;
    std::int32_t CyclesForRun = 0;
    CTotals Totals;
};
