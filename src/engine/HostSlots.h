#pragma once
// The slot storage of a host array: a growable array of host numbers
// (CHostArena; 0 for an empty slot) whose first few slots live inside the
// object itself.
//
// Most cells of a run hold a handful of hosts. Keeping their slots inline
// spares them a heap block each (and its bookkeeping), and puts a cell's
// hosts in the cache lines of the cell, which every arrival and departure
// reads anyway. Larger arrays move to the heap and grow by two slots at a
// time while small, then by a quarter: a school or workplace cell keeps its
// room from day to day for as long as the run lasts, so room far beyond the
// most hosts it ever held would be memory taken for nothing, across
// thousands of cells. A cell grows only on a day fuller than any before, so
// the extra moves are few.

#include <cstddef>
#include <cstdint>

#include "HostArena.h"

class CHostSlots {
public:
    using Number = CHostArena::Number;

    static constexpr std::uint32_t InlineCapacity = 6;

    CHostSlots() = default;
    ~CHostSlots() { Release(); }
    CHostSlots(const CHostSlots&) = delete;
    CHostSlots& operator=(const CHostSlots&) = delete;
    CHostSlots(CHostSlots&& other) noexcept { TakeOver(other); }
    CHostSlots& operator=(CHostSlots&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeOver(other);
        }
        return *this;
    }

    std::size_t size() const { return Count; }
    std::size_t capacity() const { return Capacity; }
    bool empty() const { return Count == 0; }

    Number* data() { return OnHeap() ? Heap : Inline; }
    const Number* data() const { return OnHeap() ? Heap : Inline; }
    Number* begin() { return data(); }
    Number* end() { return data() + Count; }
    const Number* begin() const { return data(); }
    const Number* end() const { return data() + Count; }
    Number& operator[](std::size_t slot) { return data()[slot]; }
    Number operator[](std::size_t slot) const { return data()[slot]; }
    Number back() const { return data()[Count - 1]; }

    void push_back(Number host)
    {
        if (Count == Capacity) Grow(GrownCapacity());
        data()[Count++] = host;
    }
    void pop_back() { --Count; }
    // Keeps the first `count` slots; never grows.
    void truncate(std::size_t count) { Count = static_cast<std::uint32_t>(count); }
    void clear() { Count = 0; }
    void reserve(std::size_t count);
    // Makes the array `count` slots long; added slots are empty. Growing
    // takes at least an eighth more room, so that an array that grows a
    // little at a time is not moved every time.
    void resize(std::size_t count);
    // Gives back heap room beyond the slots in use.
    void shrink_to_fit();

    // Heap bytes held (the inline slots are part of the object).
    std::size_t HeapBytes() const { return OnHeap() ? Capacity * sizeof(Number) : 0; }

private:
    // Below this many slots a heap array grows by two at a time: a home of
    // seven should not hold room for twelve.
    static constexpr std::uint32_t SmallArray = 16;

    bool OnHeap() const { return Capacity > InlineCapacity; }
    std::uint32_t GrownCapacity() const { return Capacity < SmallArray ? Capacity + 2 : Capacity + Capacity / 4; }
    void Grow(std::size_t capacity);
    void Release();
    void TakeOver(CHostSlots& other) noexcept;

    // The sizes first, so that they share a cache line with the first slots.
    std::uint32_t Count = 0;
    std::uint32_t Capacity = InlineCapacity;
    union {
        Number Inline[InlineCapacity];
        Number* Heap;
    };
};
