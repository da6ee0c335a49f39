/*
 * Allocates memory through posix_memalign and, on Linux where MADV_HUGEPAGE exists, advises huge
 * pages; elsewhere Advise does nothing.
 */
#include "HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace HugePages {

void Advise(void* start, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(start);
    // Rounds the start up and the end down to page boundaries: 4 MiB starting at 1 MiB gives 2 MiB
    // to 4 MiB, one page.
    const std::uintptr_t first = (begin + PageBytes - 1) / PageBytes * PageBytes;
    const std::uintptr_t end = (begin + bytes) / PageBytes * PageBytes;
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

void* Allocate(std::size_t bytes, std::size_t alignment)
{
    const bool huge = bytes >= PageBytes;
    const std::size_t align = std::max(huge ? PageBytes : alignment, sizeof(void*));
    void* block = nullptr;
    // A size of at least 1 asks for a real block even when zero bytes are requested.
    if (::posix_memalign(&block, align, std::max<std::size_t>(bytes, 1)) != 0) throw std::bad_alloc();
    if (huge) Advise(block, bytes);
    return block;
}

void Free(void* block) { std::free(block); }

} // namespace HugePages
