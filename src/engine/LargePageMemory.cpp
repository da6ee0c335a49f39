#include "LargePageMemory.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* CLargePageMemory::Allocate(std::size_t bytes, std::size_t alignment)
{
    if (!IsLarge(bytes)) {
        if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes);
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    void* block = ::operator new(bytes, std::align_val_t(PageBytes));
#if defined(MADV_HUGEPAGE)
    // Only advice: where the system has no large pages to give, the block
    // works the same with small ones. The part of a page at the end stays
    // on small pages, so that the block takes no more memory than it needs.
    ::madvise(block, bytes / PageBytes * PageBytes, MADV_HUGEPAGE);
#endif
    return block;
}

void CLargePageMemory::Free(void* block, std::size_t bytes, std::size_t alignment) noexcept
{
    if (!IsLarge(bytes)) {
        if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete(block);
        } else {
            ::operator delete(block, std::align_val_t(alignment));
        }
        return;
    }
    ::operator delete(block, std::align_val_t(PageBytes));
}
