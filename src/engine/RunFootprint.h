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
    // group's array and its cell's, and what the steps keep for it. Measured, not worked out: bench/peak-memory.sh on the
    // synthetic city (6 cycles) gave a peak resident set of 90.7 MB for
    // 1 M hosts, 316.1 MB for 4 M and 615.3 MB for 8 M, 78.4 to 78.8 bytes
    // for each host added. The city has 0.305 cells a host (2/7 homes, 1/60
    // workplaces, 1/350 schools), and a cell was measured at 97 bytes (the
    // 4 M city with 2 285 714 more homes took 216 632 KB more), so 29.6 of
    // those bytes are cells, weighed on their own below; 49 are the host's.
    static constexpr double HostBytes = 49.0;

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
