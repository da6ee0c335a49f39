#include "HostPool.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "HugePages.h"

CHuman* CHostPool::New(HostId id)
{
    if (Room() == 0) AddBlock(GrowthBlock());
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
    // Hosts are constructed as they are handed out, so a block's pages are
    // first written in the order hosts are created.
    static_assert(std::is_trivially_destructible_v<CHuman>, "a block is released without destroying its hosts");
    Blocks.push_back({std::unique_ptr<CHuman, CBlockRelease>(
                          static_cast<CHuman*>(HugePages::Allocate(size * sizeof(CHuman), alignof(CHuman)))),
                      size});
    Capacity += size;
}

void CHostPool::CBlockRelease::operator()(CHuman* hosts) const { HugePages::Free(hosts); }

void CHostPool::Release()
{
    Blocks.clear();
    Current = 0;
    UsedInCurrent = 0;
    Used = 0;
    Capacity = 0;
}
