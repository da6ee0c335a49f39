#pragma once
// Blocks of memory for the arrays a large run reads at random all cycle long.
// A block of a large page or more is aligned to the large page size and
// marked as one that the system may back with large pages, so that a random
// access costs one address translation entry per two megabytes rather than
// per four kilobytes; with millions of hosts, most accesses would otherwise
// also miss the processor's table of translations. Smaller blocks are
// allocated as usual.
//
// The hint changes where memory comes from, never what it holds.

#include <cstddef>

class CLargePageMemory {
public:
    static constexpr std::size_t PageBytes = std::size_t{2} << 20;

    // Whether a block of this many bytes gets large pages.
    static bool IsLarge(std::size_t bytes) { return bytes >= PageBytes; }
    // A block aligned to `alignment` at least (a power of two).
    static void* Allocate(std::size_t bytes, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    // bytes and alignment must be those given to Allocate.
    static void Free(void* block, std::size_t bytes,
                     std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) noexcept;
};
