#pragma once
// A standard allocator over CLargePageMemory, for vectors read at random all
// run long, such as the cells of a large location.

#include <cstddef>

#include "LargePageMemory.h"

template <class T>
class CLargePageAllocator {
public:
    using value_type = T;
    static constexpr std::size_t Alignment =
        alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? alignof(T) : __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    CLargePageAllocator() = default;
    template <class U>
    CLargePageAllocator(const CLargePageAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        return static_cast<T*>(CLargePageMemory::Allocate(count * sizeof(T), Alignment));
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        CLargePageMemory::Free(block, count * sizeof(T), Alignment);
    }

    template <class U>
    bool operator==(const CLargePageAllocator<U>&) const noexcept
    {
        return true;
    }
};
