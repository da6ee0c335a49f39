#include "HostArena.h"

#include <sys/mman.h>

#include <iterator>
#include <map>
#include <mutex>
#include <new>

namespace {

// Ranges are handed out in whole pages, so that each can be given memory
// and given it back on its own; a range of a large page or more starts on a
// large page, so that the system can back it with large pages.
constexpr std::size_t PageBytes = 4096;
constexpr std::size_t LargePageBytes = std::size_t{2} << 20;
constexpr std::size_t PageHosts = PageBytes / sizeof(CHuman);
constexpr std::size_t LargePageHosts = LargePageBytes / sizeof(CHuman);
// As many hosts as numbers; a system that will not reserve that much
// address space gets a smaller range, down to this.
constexpr std::size_t MostHosts = std::size_t{1} << 32;
constexpr std::size_t FewestHosts = std::size_t{1} << 20;

static_assert(PageBytes % sizeof(CHuman) == 0, "a page holds whole hosts");

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

// The reserved range and its free parts, in hosts from the range's start.
struct CRange {
    std::mutex Lock;
    char* Start = nullptr;
    std::size_t Hosts = 0;
    std::map<std::size_t, std::size_t> Free;
};

CRange& Range()
{
    static CRange range;
    return range;
}

// Reserves the address range on first use; returns its start. Called with
// the lock held. The start is written to the arena's base only once, before
// any host exists, so the threads that read it without the lock (all of
// them holding hosts) never see it change.
char* Reserve(CRange& range)
{
    if (range.Start != nullptr) return range.Start;
    for (std::size_t hosts = MostHosts; hosts >= FewestHosts; hosts /= 2) {
        void* start = ::mmap(nullptr, hosts * sizeof(CHuman), PROT_NONE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (start == MAP_FAILED) continue;
        range.Start = static_cast<char*>(start);
        range.Hosts = hosts;
        // The first page is never handed out: number 0 is no host.
        range.Free.emplace(PageHosts, hosts - PageHosts);
        return range.Start;
    }
    throw std::bad_alloc();
}

// Takes `hosts` (whole pages) starting at a multiple of `align` out of the
// free parts; returns the first host's place, or the range's size when no
// free part has room.
std::size_t TakeFree(CRange& range, std::size_t hosts, std::size_t align)
{
    for (auto part = range.Free.begin(); part != range.Free.end(); ++part) {
        const std::size_t start = part->first;
        const std::size_t end = start + part->second;
        const std::size_t taken = RoundUp(start, align);
        if (taken > end || end - taken < hosts) continue;
        range.Free.erase(part);
        if (taken > start) range.Free.emplace(start, taken - start);
        if (taken + hosts < end) range.Free.emplace(taken + hosts, end - taken - hosts);
        return taken;
    }
    return range.Hosts;
}

// Puts a part back among the free ones, joined with its neighbours.
void GiveBack(CRange& range, std::size_t start, std::size_t hosts)
{
    auto next = range.Free.lower_bound(start);
    if (next != range.Free.end() && next->first == start + hosts) {
        hosts += next->second;
        next = range.Free.erase(next);
    }
    if (next != range.Free.begin()) {
        const auto before = std::prev(next);
        if (before->first + before->second == start) {
            before->second += hosts;
            return;
        }
    }
    range.Free.emplace(start, hosts);
}

} // namespace

CHuman* CHostArena::Allocate(std::size_t hosts)
{
    CRange& range = Range();
    const std::size_t taken = RoundUp(hosts == 0 ? 1 : hosts, PageHosts);
    const std::size_t align = taken >= LargePageHosts ? LargePageHosts : PageHosts;
    std::size_t start = 0;
    {
        const std::lock_guard<std::mutex> lock(range.Lock);
        if (Base == nullptr) Base = reinterpret_cast<CHuman*>(Reserve(range));
        start = TakeFree(range, taken, align);
        if (start == range.Hosts) throw std::bad_alloc();
    }
    char* memory = range.Start + start * sizeof(CHuman);
    const std::size_t bytes = taken * sizeof(CHuman);
    if (::mprotect(memory, bytes, PROT_READ | PROT_WRITE) != 0) {
        const std::lock_guard<std::mutex> lock(range.Lock);
        GiveBack(range, start, taken);
        throw std::bad_alloc();
    }
#if defined(MADV_HUGEPAGE)
    // Only advice: hosts are read at random all run long, and where the
    // system has no large pages to give, small ones work the same.
    if (bytes >= LargePageBytes) ::madvise(memory, bytes / LargePageBytes * LargePageBytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<CHuman*>(memory);
}

void CHostArena::Free(CHuman* hosts, std::size_t count) noexcept
{
    if (hosts == nullptr) return;
    CRange& range = Range();
    const std::size_t taken = RoundUp(count == 0 ? 1 : count, PageHosts);
    // Mapping fresh reserved pages over the part drops its memory at once.
    ::mmap(hosts, taken * sizeof(CHuman), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
    const std::lock_guard<std::mutex> lock(range.Lock);
    GiveBack(range, static_cast<std::size_t>(reinterpret_cast<char*>(hosts) - range.Start) / sizeof(CHuman), taken);
}

std::size_t CHostArena::Capacity()
{
    CRange& range = Range();
    const std::lock_guard<std::mutex> lock(range.Lock);
    if (Base == nullptr) Base = reinterpret_cast<CHuman*>(Reserve(range));
    return range.Hosts;
}
