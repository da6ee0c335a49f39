#pragma once
// What a run's population will take in memory, counted from the model
// before any of it is made: the hosts, the cells of every multi-cell
// location entry, the location entries themselves and the group
// populations with their place in the host tables. Weighed against what the
// machine can give, it lets a run too large for the machine end with a
// message before it has taken memory it cannot use.

#include <cstdint>

class CRunFootprint {
public:
    // Memory one host takes during a run: its record, its places in its
    // group's array and its cell's, and what the steps keep for it.
    // Measured, not worked out: a run of the synthetic city (6 cycles, one
    // thread) peaked at 64 688 KB for 1 M hosts and 243 404 KB for 4 M,
    // 61.0 bytes for each host added. The city has 0.305 cells a host (2/7
    // homes, 1/60 workplaces, 1/350 schools) at 68 bytes each (the cell and
    // its count), so 20.7 of those bytes are cells, weighed on their own
    // below; the host's 40.3 are rounded up.
    static constexpr double HostBytes = 41.0;

    // One cell of a multi-cell location: the cell and its count of hosts
    // (one byte as measured above, four once a cell holds more than 255).
    static double CellBytes();
    // One location entry of an area, with the parts only entries have.
    static double LocationEntryBytes();
    // One group population, with its entry and index in the host tables.
    static double GroupPopulationBytes();

    double Bytes() const;

    std::int64_t Hosts = 0;
    std::int64_t Cells = 0;
    std::int64_t LocationEntries = 0;
    std::int64_t GroupPopulations = 0;
};
