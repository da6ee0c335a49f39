#pragma once
// One simulated host. Hosts are allocated in bulk by the run's host pool and
// referred to by pointer from the arrays of their group and their cell; a
// host record is kept small (32 bytes) because a run holds millions of them.
// Its disease and its group population are numbers into the run's host
// tables (CHostTables), and its identifier is stored in 40 bits.
//
// CellIndex and GroupListIndex are kept by the two arrays that hold the host
// (CHostArray): -1 when the host is in no such array, and otherwise a code of
// the array's own from which it finds the host's position (CHostArray::
// PositionOf); the array is in order between steps for a cell, after the
// group's move for a group.

#include <cstdint>

#include "InfectionStage.h"

class CLocationCell;

using HostId = std::int64_t;

class CHuman {
public:
    // The largest identifier a host record can hold: more hosts than a run
    // could create in any practical time.
    static constexpr HostId MaxId = (HostId{1} << 40) - 1;

    // While an array is out of order within a step, a held host's index may
    // be a negative code of the array's own; only -1 means "not held".
    bool InCell() const { return CellIndex != -1; }
    bool InGroup() const { return GroupListIndex != -1; }

    HostId Id() const { return static_cast<HostId>(IdLow) | static_cast<HostId>(IdHigh) << 32; }
    // id must lie in 0..MaxId.
    void SetId(HostId id)
    {
        IdLow = static_cast<std::uint32_t>(id);
        IdHigh = static_cast<std::uint8_t>(id >> 32);
    }
    // Numbers in the run's host tables; 0 is "none".
    std::uint16_t DiseaseNumber() const { return Disease; }
    void SetDiseaseNumber(std::uint16_t number) { Disease = number; }
    std::uint32_t GroupNumber() const { return Group; }
    void SetGroupNumber(std::uint32_t number) { Group = number; }

    CLocationCell* CurrentCell = nullptr;
    std::int32_t CellIndex = -1;
    std::int32_t GroupListIndex = -1;
    std::int32_t CyclesLeft = 0;

private:
    std::uint32_t Group = 0;
    std::uint32_t IdLow = 0;
    std::uint16_t Disease = 0;
    std::uint8_t IdHigh = 0;

public:
    InfectionStage Stage = InfectionStage::Susceptible;
};
