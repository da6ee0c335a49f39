/*
 * Hands out memory: blocks under 2 MiB come from aligned operator new, larger ones are rounded up
 * to whole 2 MiB pages, aligned to 2 MiB and, on Linux, advised for huge pages. Free picks its
 * release path from the size alone, so it needs the size given to Allocate.
 */
#include "LargeAllocator.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t HugePage = std::size_t{1} << 21;

bool IsLarge(std::size_t bytes)
{
    return bytes >= HugePage;
}

std::size_t RoundedToHugePages(std::size_t bytes)
{
    // For example, 3 MiB gives (3 MiB + 2 MiB - 1) / 2 MiB = 2 pages, that is 4 MiB;
    // std::aligned_alloc wants a size that is a multiple of its alignment.
    return (bytes + HugePage - 1) / HugePage * HugePage;
}
} // namespace

void* LargeBlocks::Allocate(std::size_t bytes, std::size_t alignment)
{
    if (!IsLarge(bytes)) return ::operator new(bytes, std::align_val_t{alignment});
    const std::size_t rounded = RoundedToHugePages(bytes);
    void* block = std::aligned_alloc(HugePage, rounded);
    if (block == nullptr) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the block works all the same.
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void LargeBlocks::Free(void* block, std::size_t bytes, std::size_t alignment) noexcept
{
    if (block == nullptr) return;
    if (IsLarge(bytes)) {
        std::free(block);
    } else {
        ::operator delete(block, bytes, std::align_val_t{alignment});
    }
}
