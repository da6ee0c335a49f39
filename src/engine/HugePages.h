#pragma once
// Large memory that a run touches at random (host records, cells, a group's
// host array) is asked to be backed by huge pages (2 MiB on x86-64) where
// the system allows it. With 4 KiB pages a population of millions costs a
// page fault for every page while it is first written, and a TLB miss on
// most later visits. This is advice only: where huge pages are not
// available nothing changes, and no result depends on it.

#include <cstddef>

namespace HugePages {

// The size of a huge page, and the least size worth advising.
constexpr std::size_t PageBytes = std::size_t{2} << 20;

// Advises the whole huge pages inside [start, start + bytes), which should
// not have been written yet (pages already written stay small).
void Advise(void* start, std::size_t bytes);

// Memory for bytes, aligned to a huge page and advised when it spans at
// least one, else aligned to alignment; released by Free. Nothing in it is
// written. Throws std::bad_alloc when there is none.
void* Allocate(std::size_t bytes, std::size_t alignment);
void Free(void* block);

} // namespace HugePages
