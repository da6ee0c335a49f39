#pragma once
// What a cell keeps of the hosts that left the population there: the host
// itself (which the record keeps alive in the run's pool), the cycle and the
// day. The lists are counted by the totals.

#include <cstdint>
#include <vector>

#include "Human.h"

struct DeathRecord {
    CHuman* Host;
    std::int32_t Cycle;
    float Day;
};

struct RemovalRecord {
    CHuman* Host;
    std::int32_t Cycle;
    float Day;
};

// Records in the order they were made; the newest is at the back.
using DeathRecordList = std::vector<DeathRecord>;
using RemovalRecordList = std::vector<RemovalRecord>;
