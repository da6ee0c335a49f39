#pragma once
// One simulated host. Hosts are allocated in bulk by the run's host pool and
// referred to by pointer from the arrays of their group and their cell; a
// host record is kept small because a run holds millions of them.
//
// CellIndex and GroupListIndex are kept by the two arrays that hold the host
// (CHostArray): -1 when the host is in no such array, and equal to its
// position in that array whenever the array is in order (between steps).

#include <cstdint>

#include "InfectionStage.h"

class CDisease;
class CGroupPopulation;
class CLocationCell;

using HostId = std::int64_t;

class CHuman {
public:
    // While an array is out of order within a step, a held host's index may
    // be a negative code of the array's own; only -1 means "not held".
    bool InCell() const { return CellIndex != -1; }
    bool InGroup() const { return GroupListIndex != -1; }

    HostId Id = 0;
    std::int32_t CellIndex = -1;
    std::int32_t GroupListIndex = -1;
    const CDisease* Disease = nullptr;
    CGroupPopulation* GroupEntry = nullptr;
    CLocationCell* CurrentCell = nullptr;
    std::int32_t CyclesLeft = 0;
    InfectionStage Stage = InfectionStage::Susceptible;
};
