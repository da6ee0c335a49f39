#pragma once
// Owns every host of a run. Hosts are allocated in large blocks so that a
// population of millions costs one allocation per block, and their addresses
// never change, so arrays can refer to them by pointer. Dead and removed hosts
// stay in the pool until the run's hosts are released.

#include <cstddef>
#include <memory>
#include <vector>

#include "Human.h"

class CHostPool {
public:
    static constexpr std::size_t BlockSize = 1u << 16;

    // A new host with the given identifier, in its initial state.
    CHuman* New(HostId id);
    void Release();

    std::size_t Count() const { return Used; }
    std::size_t MemoryBytes() const { return Blocks.size() * BlockSize * sizeof(CHuman); }

private:
    std::vector<std::unique_ptr<CHuman[]>> Blocks;
    std::size_t Used = 0;
};
