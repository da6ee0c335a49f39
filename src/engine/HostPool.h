#pragma once
// Owns every host of a run. Hosts are allocated in large blocks of the
// process's host range (CHostArena) so that a population of millions costs
// one allocation per block, and their addresses never change, so arrays can
// refer to them by number. Dead and removed hosts
// stay in the pool until the run's hosts are released.

#include <cstddef>
#include <memory>
#include <vector>

#include "Human.h"

class CHostPool {
public:
    // Blocks added on demand hold a thirty-second of the hosts so far,
    // within these bounds: a run that adds hosts as it goes gets blocks in
    // proportion to its size.
    static constexpr std::size_t SmallestBlock = 1u << 10;
    static constexpr std::size_t BlockSize = 1u << 16;

    // A new host with the given identifier, in its initial state.
    CHuman* New(HostId id);
    // Makes room for this many more hosts: when the blocks lack it, a block
    // of just the missing size is added, so that a population created at
    // once wastes nothing on a partly used block.
    void Reserve(std::size_t hosts);
    void Release();

    std::size_t Count() const { return Used; }
    // Hosts that can be created without another block.
    std::size_t Room() const { return Capacity - Used; }
    std::size_t MemoryBytes() const { return Capacity * sizeof(CHuman); }

private:
    // Raw memory for Size hosts, each constructed when New hands it out,
    // so that a block's pages are first written in the order hosts are
    // created.
    struct CBlockRelease {
        std::size_t Hosts;
        void operator()(CHuman* hosts) const noexcept;
    };
    struct CBlock {
        std::unique_ptr<CHuman, CBlockRelease> Hosts;
        std::size_t Size;
    };
    void AddBlock(std::size_t size);
    std::size_t GrowthBlock() const;

    std::vector<CBlock> Blocks;
    // The block new hosts come from, and how many it holds.
    std::size_t Current = 0;
    std::size_t UsedInCurrent = 0;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
};
