#pragma once
// An ordered array of hosts: the hosts of one cell, or of one group. It
// holds the hosts' numbers in the process's host range (CHostArena), which
// take half the room of pointers.
//
// The order is that of a plain vector with erase and insert applied: removing
// a host moves every host behind it one place forward, inserting a host after
// another moves the ones behind it back. Hosts are drawn at random by
// position, so this order is part of a run's results.
//
// A cell or group can hold millions of hosts, and hosts leave them one by one
// thousands of times per cycle, so the array never shifts its contents on a
// removal. It keeps a slot vector instead:
//  - removing a host leaves an empty slot (number 0) behind;
//  - a host inserted after another goes into a short chain hanging off the
//    anchor's slot; the hosts of a chain come, in chain order, right after the
//    slot's own host (or in its place when that host has left);
//  - positions are found through a Fenwick tree over the weights of blocks
//    of slots (a slot weighs 1 for its own host plus its chain length), then
//    a scan within the block; the tree is built only when a position is
//    asked for while slots are empty or chains exist, and kept up to date by
//    every change after that. Blocks keep the tree small: an array of
//    millions of hosts that goes out of order every cycle does not build and
//    free a tree of millions of nodes every time;
//  - Normalize() flattens the slots into a plain vector again.
//
// The host's index field (CellIndex or GroupListIndex) is owned by the array:
//  - -1: the host is in no array of this kind;
//  - slot >= 0: the host sits in that slot itself;
//  - -(slot + 2): the host is in the chain of that slot.
// (A field of a host in a slot of its own is offset by the array's Base; see
// there.) With no empty slots and no chains every slot is the host's
// position, so PositionOf() is then the field less Base, found in O(1).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostSlots.h"
#include "Human.h"

class CHostArray {
public:
    using Number = CHostArena::Number;

    // Which field of CHuman this array keeps: &CHuman::CellIndex or &CHuman::GroupListIndex.
    explicit CHostArray(std::int32_t CHuman::*indexField);

    CHostArray(const CHostArray&) = delete;
    CHostArray& operator=(const CHostArray&) = delete;
    // The moved-from array is left empty. Assigning to an array that holds
    // hosts first takes them out of it (their fields become -1).
    CHostArray(CHostArray&& other) noexcept;
    CHostArray& operator=(CHostArray&& other) noexcept;

    int Size() const { return Count; }
    bool Empty() const { return Count == 0; }

    // Host at position 0..Size()-1. O(1) when normalized; otherwise O(log n)
    // after an O(n) build of the position tree at the first call since the
    // last Normalize().
    CHuman* At(int position);
    // Position of a host held by this array; same costs as At() plus the
    // length of the host's chain when it is a chained host.
    int PositionOf(const CHuman* host);
    // Whether the host is held by this array (not merely by some array of the
    // same kind).
    bool Contains(const CHuman* host) const;

    // Puts a host that is in no array of this kind at the end. O(1)
    // amortized, O(log n) while the position tree exists; an array in order
    // stays in order.
    void Append(CHuman* host)
    {
        // The common case inline: no chains or position tree, room for one
        // more slot, and no reason to close the holes first.
        const int slots = static_cast<int>(Slots.size());
        if (!Extra && slots < static_cast<int>(Slots.capacity()) &&
            slots != static_cast<int>(CHostSlots::InlineCapacity) && slots - Count <= Count) {
            assert(IndexOf(host) == NotHeld);
            Slots.push_back(CHostArena::NumberOf(host));
            SetSlot(host, slots);
            ++Count;
            return;
        }
        AppendAnyhow(host);
    }
    // Puts a host that is in no array of this kind directly after anchor,
    // which must be held by this array. O(log n + length of the anchor's
    // chain). When that chain grows past about sqrt(n) hosts the array is
    // normalized on the spot, so chains stay short.
    void InsertAfter(const CHuman* anchor, CHuman* host);
    // Takes a held host out; its field becomes -1. O(1), O(log n) while the
    // position tree exists, plus the chain length for a chained host.
    // Removing the last host of an array in order keeps it in order.
    void Remove(CHuman* host)
    {
        // The common case inline: a host in a slot of its own, no chains or
        // position tree.
        const std::int32_t field = IndexOf(host);
        if (!Extra && field >= 0) {
            assert(Contains(host));
            const int slot = SlotOfField(field);
            SetIndex(host, NotHeld);
            Number* slots = Slots.data();
            slots[slot] = 0;
            --Count;
            // Empty slots at the end are dropped, so that an array whose
            // last hosts leave stays in order.
            if (static_cast<std::size_t>(slot) + 1 == Slots.size()) {
                std::size_t kept = static_cast<std::size_t>(slot);
                while (kept > 0 && slots[kept - 1] == 0) --kept;
                Slots.truncate(kept);
                if (kept == 0) Base = 0;
            }
            return;
        }
        RemoveAnyhow(host);
    }
    // Makes room for this many hosts in all, so that a known number of
    // appends allocates once.
    void Reserve(int hosts) { Slots.reserve(static_cast<std::size_t>(hosts)); }
    // Takes every host out; their fields become -1. Keeps the slot capacity.
    void Clear();

    // Afterwards the array is in order, and each host's position is read
    // from its field in O(1). O(n); O(1) when the array is already in order.
    void Normalize()
    {
        if (IsNormalized() && !Extra) return;
        NormalizeAnyhow();
    }
    // Normalize(), except that the fields of the hosts from the returned
    // position on are left for the caller to set (SetPositionField): for a
    // caller that goes through every host in order anyway, and so reads
    // their records already. Size() when every field is set.
    int NormalizeLeavingFields();
    // Sets the field of the host at `position` of an array in order.
    void SetPositionField(CHuman* host, int position) const { SetSlot(host, position); }
    bool IsNormalized() const { return static_cast<int>(Slots.size()) == Count && !HasChains(); }

    // The hosts in order as a contiguous block of Size() numbers. Only
    // while IsNormalized(); any Remove() or InsertAfter() may end that.
    const Number* Data() const;

    // Calls f(CHuman*) for every host in order, normalized or not. f must not
    // change this array (it may change the hosts).
    template <class F>
    void ForEach(F&& f);

    // A cache hint for a caller about to Normalize(): the records of the
    // hosts whose index it will change.
    void PrefetchHostsToReindex() const
    {
        if (IsNormalized() || HasChains()) return;
        const int slots = static_cast<int>(Slots.size());
        int slot = FirstEmptySlot();
        if (slot == 0) {
            // The hosts behind the empty slots at the front, up to the next
            // empty slot, keep their fields.
            while (slot < slots && Slots[slot] == 0) ++slot;
            while (slot < slots && Slots[slot] != 0) ++slot;
        }
        for (; slot < slots; ++slot) {
            if (Slots[slot] != 0) __builtin_prefetch(CHostArena::HostAt(Slots[slot]), 1);
        }
    }

    // How many hosts PrefetchHosts() fetches at most; a caller that goes
    // through a larger array fetches each host this many places ahead.
    static constexpr int HostsFetchedAhead = 16;

    // A cache hint for a caller about to read or change the hosts of an
    // array in turn: fetches the records of the first HostsFetchedAhead.
    void PrefetchHosts() const
    {
        const int slots = static_cast<int>(Slots.size());
        const int fetched = slots < HostsFetchedAhead ? slots : HostsFetchedAhead;
        const Number* data = Slots.data();
        for (int slot = 0; slot < fetched; ++slot) Prefetch(CHostArena::Host(data[slot]));
    }
    // The cache hint for the host HostsFetchedAhead places after
    // `position` in the `count` hosts at `hosts`, if there is one.
    static void PrefetchHostAhead(const Number* hosts, int position, int count)
    {
        if (position + HostsFetchedAhead < count) Prefetch(CHostArena::HostAt(hosts[position + HostsFetchedAhead]));
    }

    // Fetches the cache line at address; an empty slot's null fetches
    // nothing. The compiler deletes a loop of nothing but __builtin_prefetch
    // as one without effects, so on x86 the instruction is written out.
    static void Prefetch(const void* address)
    {
#if defined(__x86_64__)
        asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
        __builtin_prefetch(address);
#endif
    }

    // Approximate heap bytes held.
    std::size_t MemoryBytes() const;

private:
    using Chain = std::vector<Number>;

    static constexpr std::int32_t NotHeld = -1;
    static std::int32_t ChainedField(int slot) { return -(slot + 2); }
    static int SlotOfChained(std::int32_t field) { return -field - 2; }

    // The field of CHuman this array keeps.
    std::int32_t IndexOf(const CHuman* host) const { return KeepsCellIndex ? host->CellIndex : host->GroupListIndex; }
    // A host in a slot of its own has the slot plus Base as its field.
    int SlotOfField(std::int32_t field) const { return field - static_cast<std::int32_t>(Base); }
    void SetSlot(CHuman* host, int slot) const { SetIndex(host, slot + static_cast<std::int32_t>(Base)); }
    void SetIndex(CHuman* host, std::int32_t index) const
    {
        (KeepsCellIndex ? host->CellIndex : host->GroupListIndex) = index;
    }
    // Append(), Remove() and Normalize() in every case.
    void NormalizeAnyhow() { CloseUp(true); }
    // Puts the array in order, setting the fields of the hosts that moved
    // when `setFields`; returns the first position whose field it did not
    // set because of that (Size() when none).
    int CloseUp(bool setFields);
    void AppendAnyhow(CHuman* host);
    void RemoveAnyhow(CHuman* host);
    // Empty slots: slots minus the hosts that sit in slots themselves.
    int Holes() const { return static_cast<int>(Slots.size()) - (Count - ChainedHosts()); }
    int ChainedHosts() const { return Extra ? Extra->ChainedHosts : 0; }

    // Chain lengths above which InsertAfter() flattens the array: a chain
    // costs its length on every insert into it, so a long one would make a
    // run of inserts after the same host quadratic.
    static constexpr std::size_t LongChain = 64;
    int LastSlot() const { return static_cast<int>(Slots.size()) - 1; }
    bool HasChains() const { return Extra && !Extra->Chains.empty(); }
    bool HasChain(int slot) const { return HasChains() && Extra->Chains.count(slot) != 0; }
    bool TreeBuilt() const { return Extra && Extra->TreeBuilt; }
    // The chains and the position tree, made on first use.
    struct COutOfOrder {
        std::unordered_map<int, Chain> Chains;
        std::vector<int> Tree;
        int ChainedHosts = 0;
        bool TreeBuilt = false;
    };
    COutOfOrder& Disorder();
    Chain& ChainOf(int slot);
    const Chain& ChainOf(int slot) const;
    // The first empty slot, or the slot count when there is none.
    int FirstEmptySlot() const;
    // Drops empty slots without a chain from the end of the slot vector.
    void TrimTail();
    // Puts every chain in line; the first step of Normalize() when chains exist.
    int FlattenChains(bool setFields);
    void TakeOver(CHostArray& other) noexcept;
    void ShrinkIfSparse();
    std::vector<int> ChainedSlotsInOrder() const;

    // Fenwick tree over block weights; node i (1-based) is Tree[i - 1] and
    // covers blocks, block b holding slots [b * TreeBlock, (b + 1) * TreeBlock).
    static constexpr int TreeBlock = 16;
    static int BlockOf(int slot) { return slot / TreeBlock; }
    static int BlocksFor(int slots) { return (slots + TreeBlock - 1) / TreeBlock; }
    int SlotWeight(int slot) const;
    void EnsureTree();
    void DropTree();
    void TreeAdd(int slot, int delta);
    // Keeps the tree's blocks in step with the slot count after a slot was
    // appended (with its weight) or dropped from the end (weighing nothing).
    void TreeSlotAppended(int weight);
    void TreeSlotDropped();
    int WeightBefore(int slot) const;
    // Slot holding position q and q's offset within that slot's weight.
    std::pair<int, int> FindSlot(int position) const;

    // What every change reads comes first, with the slots right behind, so
    // that a small array is mostly one cache line.
    int Count = 0;
    bool KeepsCellIndex;

public:
    // Room the layout leaves free here anyway, for the owner's own flags: a
    // cell keeps there what it knows of its hosts, and so fits in one cache
    // line. The array never reads or changes it; moves carry it along.
    std::uint8_t OwnerFlags = 0;

private:
    // What every field of a host in a slot of its own exceeds its slot by.
    // Closing up empty slots at the front moves the hosts behind them
    // forward together; raising Base by as much keeps their fields as they
    // are, so their records (anywhere in memory) are not written. Hosts
    // leave a cell mostly in the order they came, so its holes gather at the
    // front. Back to 0 whenever the array is empty.
    std::uint16_t Base = 0;
    static constexpr std::int32_t MaxBase = 0xFFFF;
    // Only arrays that have been out of order with chains or a position tree
    // pay for this; most cells never need it.
    std::unique_ptr<COutOfOrder> Extra;
    CHostSlots Slots;
};

template <class F>
void CHostArray::ForEach(F&& f)
{
    if (!HasChains()) {
        for (const Number host : Slots) {
            if (host != 0) f(CHostArena::HostAt(host));
        }
        return;
    }
    const std::vector<int> chained = ChainedSlotsInOrder();
    std::size_t nextChained = 0;
    for (int slot = 0; slot < static_cast<int>(Slots.size()); ++slot) {
        if (Slots[slot] != 0) f(CHostArena::HostAt(Slots[slot]));
        if (nextChained < chained.size() && chained[nextChained] == slot) {
            for (const Number host : ChainOf(slot)) f(CHostArena::HostAt(host));
            ++nextChained;
        }
    }
}
