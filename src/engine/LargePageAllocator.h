#pragma once
// An allocator for the arrays a large run reads at random all cycle long:
// the host records and the cells of a large location. A block of a few
// megabytes or more is aligned to the large page size and marked as one that
// the system may back with large pages, so that a random access costs one
// translation entry per two megabytes rather than per four kilobytes; with
// millions of hosts, most accesses would otherwise also miss the processor's
// table of translations. Smaller blocks are allocated as usual.
//
// The hint changes where memory comes from, never what it holds.

#include <cstddef>
#include <new>

class CLargePageMemory {
public:
    static constexpr std::size_t PageBytes = std::size_t{2} << 20;

    // Whether a block of this many bytes gets large pages.
    static bool IsLarge(std::size_t bytes) { return bytes >= PageBytes; }
    static void* Allocate(std::size_t bytes);
    // bytes must be those given to Allocate.
    static void Free(void* block, std::size_t bytes) noexcept;
};

template <class T>
class CLargePageAllocator {
public:
    using value_type = T;

    CLargePageAllocator() = default;
    template <class U>
    CLargePageAllocator(const CLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(CLargePageMemory::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { CLargePageMemory::Free(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const CLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};
