/*
 * Hands out hosts in creation order from a list of blocks: New constructs each one at
 * UsedInCurrent in the current block, moving to the next block once that one is full and adding a
 * block when Room is zero. Release frees all blocks and resets the counts.
 */
#include "HostPool.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "HostArena.h"

CHuman* CHostPool::New(HostId id)
{
    if (Room() == 0) AddBlock(GrowthBlock());
    // Room was nonzero, so a later block exists whenever this one is full.
    if (UsedInCurrent == Blocks[Current].Size) {
        ++Current;
        UsedInCurrent = 0;
    }
    CHuman* host = ::new (static_cast<void*>(Blocks[Current].Hosts.get() + UsedInCurrent++)) CHuman{};
    host->SetId(id);
    ++Used;
    return host;
}

void CHostPool::Reserve(std::size_t hosts)
{
    if (hosts > Room()) AddBlock(hosts - Room());
}

std::size_t CHostPool::GrowthBlock() const
{
    return std::clamp(Capacity / 32, SmallestBlock, BlockSize);
}

void CHostPool::AddBlock(std::size_t size)
{
    static_assert(std::is_trivially_destructible_v<CHuman>, "a block is released without destroying its hosts");
    Blocks.push_back({std::unique_ptr<CHuman, CBlockRelease>(CHostArena::Allocate(size), CBlockRelease{size}), size});
    Capacity += size;
}

void CHostPool::CBlockRelease::operator()(CHuman* hosts) const noexcept { CHostArena::Free(hosts, Hosts); }

void CHostPool::Release()
{
    Blocks.clear();
    Current = 0;
    UsedInCurrent = 0;
    Used = 0;
    Capacity = 0;
}
