/*
 * Implements growth, shrinking, release and moves for the slot array: a Capacity above
 * InlineCapacity means the union holds Heap, so every path that changes storage sets Capacity in
 * step with where the slots actually live.
 */
#include "HostSlots.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

void CHostSlots::reserve(std::size_t count)
{
    if (count > Capacity) Grow(count);
}

void CHostSlots::resize(std::size_t count)
{
    // For example, a capacity of 40 resized to 41 grows to max(41, 45) = 45.
    if (count > Capacity) Grow(std::max<std::size_t>(count, Capacity + Capacity / 8));
    for (std::size_t slot = Count; slot < count; ++slot) data()[slot] = 0;
    Count = static_cast<std::uint32_t>(count);
}

void CHostSlots::Grow(std::size_t capacity)
{
    Number* block;
    if (OnHeap()) {
        block = static_cast<Number*>(std::realloc(Heap, capacity * sizeof(Number)));
        if (block == nullptr) throw std::bad_alloc();
    } else {
        block = static_cast<Number*>(std::malloc(capacity * sizeof(Number)));
        if (block == nullptr) throw std::bad_alloc();
        // The copy comes before Heap is set, because Heap shares storage with Inline.
        std::memcpy(block, Inline, Count * sizeof(Number));
    }
    Heap = block;
    Capacity = static_cast<std::uint32_t>(capacity);
}

void CHostSlots::shrink_to_fit()
{
    if (!OnHeap() || Count == Capacity) return;
    if (Count <= InlineCapacity) {
        // The pointer is saved first, since copying into Inline overwrites Heap.
        Number* block = Heap;
        std::memcpy(Inline, block, Count * sizeof(Number));
        std::free(block);
        Capacity = InlineCapacity;
        return;
    }
    // On a failed realloc the larger block is kept, and nothing is thrown.
    if (auto* block = static_cast<Number*>(std::realloc(Heap, Count * sizeof(Number)))) {
        Heap = block;
        Capacity = Count;
    }
}

void CHostSlots::Release()
{
    if (OnHeap()) std::free(Heap);
    Count = 0;
    Capacity = InlineCapacity;
}

// Inline slots are copied; a heap block changes owner.
void CHostSlots::TakeOver(CHostSlots& other) noexcept
{
    if (other.OnHeap()) {
        Heap = other.Heap;
    } else {
        std::memcpy(Inline, other.Inline, other.Count * sizeof(Number));
    }
    Count = other.Count;
    Capacity = other.Capacity;
    // Left empty and inline, other frees nothing when it is destroyed.
    other.Count = 0;
    other.Capacity = InlineCapacity;
}
