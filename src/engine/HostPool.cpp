#include "HostPool.h"

CHuman* CHostPool::New(HostId id)
{
    const std::size_t block = Used / BlockSize;
    if (block == Blocks.size()) Blocks.push_back(std::make_unique<CHuman[]>(BlockSize));
    CHuman* host = &Blocks[block][Used % BlockSize];
    *host = CHuman{};
    host->SetId(id);
    ++Used;
    return host;
}

void CHostPool::Release()
{
    Blocks.clear();
    Used = 0;
}
