#pragma once
// The address range every host record of the process lives in, so that a
// host can be named by a 32-bit number (its place in the range) instead of
// a 64-bit pointer. The arrays of cells and groups hold such numbers: half
// the bytes of pointers, so that a cell with its first hosts fits in one
// cache line.
//
// The range is reserved once, without memory behind it; host pools take
// ranges of it and give them back when a run ends, and only those ranges
// hold memory. Several runs of one process (an ensemble's replicates on
// threads) share the range.
//
// Number 0 is never a host, so that it can mark an empty slot.

#include <cstddef>
#include <cstdint>

#include "Human.h"

class CHostArena {
public:
    using Number = std::uint32_t;

    // The host with this number, or null for 0.
    static CHuman* Host(Number number) { return number == 0 ? nullptr : Base + number; }
    // The host with this number, which must not be 0.
    static CHuman* HostAt(Number number) { return Base + number; }
    // The number of a host of the range, or 0 for null.
    static Number NumberOf(const CHuman* host)
    {
        return host == nullptr ? 0 : static_cast<Number>(host - Base);
    }

    // Room for `hosts` records, not yet constructed; std::bad_alloc when the
    // range has no room left or the system refuses the memory.
    static CHuman* Allocate(std::size_t hosts);
    // Gives back what Allocate gave for this many hosts; its memory goes
    // back to the system.
    static void Free(CHuman* hosts, std::size_t count) noexcept;
    // Hosts the range can hold at most (free or not).
    static std::size_t Capacity();

private:
    // Where number 0 would lie: the start of the reserved range.
    static inline CHuman* Base = nullptr;
};
