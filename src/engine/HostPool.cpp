#include "HostPool.h"

#include <algorithm>

CHuman* CHostPool::New(HostId id)
{
    if (Room() == 0) AddBlock(GrowthBlock());
    if (UsedInCurrent == Blocks[Current].size()) {
        ++Current;
        UsedInCurrent = 0;
    }
    CHuman* host = &Blocks[Current][UsedInCurrent++];
    *host = CHuman{};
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
    Blocks.emplace_back(size);
    Capacity += size;
}

void CHostPool::Release()
{
    Blocks.clear();
    Current = 0;
    UsedInCurrent = 0;
    Used = 0;
    Capacity = 0;
}
