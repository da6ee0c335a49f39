#pragma once
// An allocator for the few arrays of a run that grow to many megabytes and
// are read at random: the host pool and the cells of large locations.
//
// Every placement and departure lands on a cell or host picked at random, so
// with ordinary 4 KiB pages nearly every such access also misses the address
// translation cache. Blocks of 2 MiB and more are therefore aligned to 2 MiB
// and offered to the system for huge pages, where it supports them; smaller
// blocks are ordinary allocations.

#include <cstddef>
#include <new>

namespace LargeBlocks {
// Memory for `bytes` bytes aligned to `alignment`; throws std::bad_alloc.
void* Allocate(std::size_t bytes, std::size_t alignment);
// Gives back a block from Allocate with the same size and alignment.
void Free(void* block, std::size_t bytes, std::size_t alignment) noexcept;
} // namespace LargeBlocks

template <class T>
class CLargeAllocator {
public:
    using value_type = T;

    CLargeAllocator() noexcept = default;
    template <class U>
    CLargeAllocator(const CLargeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(LargeBlocks::Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        LargeBlocks::Free(block, count * sizeof(T), alignof(T));
    }

    template <class U>
    bool operator==(const CLargeAllocator<U>&) const noexcept
    {
        return true;
    }
};
