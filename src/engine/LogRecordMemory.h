#pragma once
// The records of a message log kept in memory instead of a file, for a run
// whose log is wanted only when it fails: its first records (the model
// check's findings) and its last ones (how the run ended), at most a fixed
// number of each, and how many between them were let go. However long the
// run, the memory it takes stays bounded.

#include <cstdint>
#include <string>
#include <string_view>

class CLogRecordMemory {
public:
    // Keeps at most first records from the start and last from the end,
    // each recordSize bytes.
    CLogRecordMemory(std::size_t recordSize, std::size_t first, std::size_t last);

    // Adds one record of recordSize bytes.
    void Add(std::string_view record);
    // How many records between the first and the last ones were let go.
    std::uint64_t LetGo() const { return Dropped; }
    // The records kept, in the order they came, with gap (a record) between
    // the first and the last ones when some were let go.
    std::string Bytes(std::string_view gap) const;

private:
    std::size_t RecordSize;
    std::size_t FirstCount;
    std::size_t LastCount;
    std::string First;
    // The last records as a ring: the oldest starts at Next once it is full.
    std::string Last;
    std::size_t Next = 0;
    std::uint64_t Dropped = 0;
};
