#include "HostArray.h"

#include <algorithm>
#include <bit>
#include <cassert>

CHostArray::CHostArray(std::int32_t CHuman::*indexField)
    : KeepsCellIndex(indexField == &CHuman::CellIndex)
{
    assert(indexField == &CHuman::CellIndex || indexField == &CHuman::GroupListIndex);
}

CHostArray::CHostArray(CHostArray&& other) noexcept
    : KeepsCellIndex(other.KeepsCellIndex)
{
    TakeOver(other);
}

CHostArray& CHostArray::operator=(CHostArray&& other) noexcept
{
    if (this != &other) {
        Clear();
        KeepsCellIndex = other.KeepsCellIndex;
        TakeOver(other);
    }
    return *this;
}

// Fields hold slot numbers, which move along with the slot vector, so the
// hosts need no rewriting.
void CHostArray::TakeOver(CHostArray& other) noexcept
{
    Slots = std::move(other.Slots);
    Extra = std::move(other.Extra);
    OwnerFlags = other.OwnerFlags;
    Count = std::exchange(other.Count, 0);
    Base = std::exchange(other.Base, 0);
    other.Slots.clear();
}

CHostArray::COutOfOrder& CHostArray::Disorder()
{
    if (!Extra) Extra = std::make_unique<COutOfOrder>();
    return *Extra;
}

CHostArray::Chain& CHostArray::ChainOf(int slot)
{
    const auto found = Extra->Chains.find(slot);
    assert(found != Extra->Chains.end());
    return found->second;
}

const CHostArray::Chain& CHostArray::ChainOf(int slot) const
{
    const auto found = Extra->Chains.find(slot);
    assert(found != Extra->Chains.end());
    return found->second;
}

CHuman* CHostArray::At(int position)
{
    assert(position >= 0 && position < Count);
    if (IsNormalized()) return CHostArena::HostAt(Slots[position]);
    EnsureTree();
    auto [slot, offset] = FindSlot(position);
    if (const Number own = Slots[slot]) {
        if (offset == 0) return CHostArena::HostAt(own);
        --offset;
    }
    return CHostArena::HostAt(ChainOf(slot)[offset]);
}

int CHostArray::PositionOf(const CHuman* host)
{
    assert(Contains(host));
    const std::int32_t field = IndexOf(host);
    if (IsNormalized()) return SlotOfField(field);
    EnsureTree();
    if (field >= 0) return WeightBefore(SlotOfField(field));
    const int slot = SlotOfChained(field);
    const Chain& chain = ChainOf(slot);
    const auto inChain = std::find(chain.begin(), chain.end(), CHostArena::NumberOf(host));
    return WeightBefore(slot) + (Slots[slot] != 0 ? 1 : 0) + static_cast<int>(inChain - chain.begin());
}

bool CHostArray::Contains(const CHuman* host) const
{
    const std::int32_t field = IndexOf(host);
    const Number number = CHostArena::NumberOf(host);
    if (field >= 0) {
        const int slot = SlotOfField(field);
        return slot >= 0 && slot < static_cast<int>(Slots.size()) && Slots[slot] == number;
    }
    if (field == NotHeld || !HasChains()) return false;
    const auto found = Extra->Chains.find(SlotOfChained(field));
    if (found == Extra->Chains.end()) return false;
    return std::find(found->second.begin(), found->second.end(), number) != found->second.end();
}

void CHostArray::AppendAnyhow(CHuman* host)
{
    assert(IndexOf(host) == NotHeld);
    // Once the holes outnumber the hosts, close them up before growing: the
    // slots then never hold much more than twice the hosts, and the cost is
    // paid for by the removals that made the holes. A small array whose
    // inline slots are full closes up any hole rather than move to the heap.
    const int holes = Holes();
    if (holes > Count || (holes > 0 && Slots.size() == CHostSlots::InlineCapacity)) Normalize();
    const int slot = static_cast<int>(Slots.size());
    Slots.push_back(CHostArena::NumberOf(host));
    SetSlot(host, slot);
    ++Count;
    if (TreeBuilt()) TreeSlotAppended(1);
}

void CHostArray::InsertAfter(const CHuman* anchor, CHuman* host)
{
    assert(Contains(anchor));
    assert(IndexOf(host) == NotHeld);
    const std::int32_t anchorField = IndexOf(anchor);
    int slot;
    Chain* chain;
    std::size_t at;
    if (anchorField >= 0) {
        slot = SlotOfField(anchorField);
        // Directly after the very last host is the end of the array.
        if (slot == LastSlot() && !HasChain(slot)) {
            Append(host);
            return;
        }
        auto& chains = Disorder().Chains;
        auto found = chains.try_emplace(slot).first;
        chain = &found->second;
        at = 0;
    } else {
        slot = SlotOfChained(anchorField);
        chain = &ChainOf(slot);
        at = static_cast<std::size_t>(std::find(chain->begin(), chain->end(), CHostArena::NumberOf(anchor)) -
                                      chain->begin()) +
             1;
        assert(at <= chain->size());
    }
    chain->insert(chain->begin() + static_cast<std::ptrdiff_t>(at), CHostArena::NumberOf(host));
    SetIndex(host, ChainedField(slot));
    ++Count;
    ++Extra->ChainedHosts;
    if (TreeBuilt()) TreeAdd(slot, 1);

    // Flattening costs O(n) and happens at most once per sqrt(n) inserts
    // into one chain, which keeps each chain shorter than about sqrt(n).
    const auto length = static_cast<std::int64_t>(chain->size());
    if (chain->size() > LongChain && length * length > Count) Normalize();
}

void CHostArray::RemoveAnyhow(CHuman* host)
{
    assert(Contains(host));
    const std::int32_t field = IndexOf(host);
    SetIndex(host, NotHeld);
    --Count;
    int slot;
    if (field >= 0) {
        slot = SlotOfField(field);
        Slots[slot] = 0;
    } else {
        slot = SlotOfChained(field);
        const auto found = Extra->Chains.find(slot);
        assert(found != Extra->Chains.end());
        Chain& chain = found->second;
        chain.erase(std::find(chain.begin(), chain.end(), CHostArena::NumberOf(host)));
        --Extra->ChainedHosts;
        if (chain.empty()) Extra->Chains.erase(found);
    }
    if (TreeBuilt()) TreeAdd(slot, -1);
    if (Count == 0 && !HasChains()) {
        // Nobody left: the array is in order again, with nothing to close up.
        Slots.clear();
        Extra.reset();
        Base = 0;
        return;
    }
    if (slot == LastSlot()) TrimTail();
}

int CHostArray::FirstEmptySlot() const
{
    const int slots = static_cast<int>(Slots.size());
    int slot = 0;
    while (slot < slots && Slots[slot] != 0) ++slot;
    return slot;
}

void CHostArray::TrimTail()
{
    while (!Slots.empty() && Slots.back() == 0 && !HasChain(LastSlot())) {
        Slots.pop_back();
        if (TreeBuilt()) TreeSlotDropped();
    }
    assert(Holes() >= 0);
}

void CHostArray::Clear()
{
    ForEach([this](CHuman* host) { SetIndex(host, NotHeld); });
    Slots.clear();
    Extra.reset();
    Count = 0;
    Base = 0;
}

int CHostArray::NormalizeLeavingFields() { return CloseUp(false); }

int CHostArray::CloseUp(bool setFields)
{
    if (IsNormalized()) {
        // Only written when there is something to drop: arrays in order are
        // swept by the million, and a needless write dirties each one.
        if (Extra) Extra.reset();
        return Count;
    }
    int unset = Count;
    if (!HasChains()) {
        // Only empty slots: close them up in place. The hosts ahead of the
        // first empty slot keep their places, and their records are not
        // touched (they lie anywhere in memory); nor are those of the hosts
        // behind empty slots at the front, up to the next empty slot, which
        // move forward together (Base).
        const int slots = static_cast<int>(Slots.size());
        int position = FirstEmptySlot();
        int slot = position + 1;
        if (position == 0) {
            int lead = 1;
            while (lead < slots && Slots[lead] == 0) ++lead;
            if (lead <= MaxBase - static_cast<std::int32_t>(Base)) {
                Base = static_cast<std::uint16_t>(Base + lead);
                for (slot = lead; slot < slots && Slots[slot] != 0; ++slot) Slots[position++] = Slots[slot];
            } else {
                // Every field is written below: start again from 0.
                Base = 0;
            }
        }
        if (!setFields) unset = position;
        for (; slot < slots; ++slot) {
            const Number host = Slots[slot];
            if (host == 0) continue;
            if (setFields) SetSlot(CHostArena::HostAt(host), position);
            Slots[position++] = host;
        }
        Slots.truncate(static_cast<std::size_t>(position));
    } else {
        const int unmoved = FlattenChains(setFields);
        if (!setFields) unset = unmoved;
    }
    Extra.reset();
    assert(static_cast<int>(Slots.size()) == Count);
    ShrinkIfSparse();
    return unset;
}

// In place, so that a large array is not copied into a new block (and the
// old one freed) every time: the hosts in slots close up towards the front,
// then a pass from the back spreads them out again, putting each chain right
// behind the hosts of the slots up to its own.
int CHostArray::FlattenChains(bool setFields)
{
    const std::vector<int> chained = ChainedSlotsInOrder();
    const int firstEmpty = FirstEmptySlot();
    // For each chained slot: how many slot hosts come before its chain.
    std::vector<int> ahead(chained.size());
    int kept = 0;
    std::size_t next = 0;
    for (int slot = 0; slot < static_cast<int>(Slots.size()); ++slot) {
        if (Slots[slot] != 0) Slots[kept++] = Slots[slot];
        if (next < chained.size() && chained[next] == slot) ahead[next++] = kept;
    }
    Slots.resize(static_cast<std::size_t>(Count));
    int write = Count;
    int read = kept;
    for (std::size_t c = chained.size(); c-- > 0;) {
        while (read > ahead[c]) Slots[--write] = Slots[--read];
        const Chain& chain = ChainOf(chained[c]);
        for (auto host = chain.rbegin(); host != chain.rend(); ++host) Slots[--write] = *host;
    }
    assert(write == read);
    // Hosts ahead of the first empty slot and up to the first chained slot
    // are where they were.
    const int unmoved = chained.empty() ? firstEmpty : std::min(firstEmpty, chained.front() + 1);
    if (setFields) {
        for (int position = unmoved; position < Count; ++position) {
            SetSlot(CHostArena::HostAt(Slots[position]), position);
        }
    }
    // Room well beyond what growing leaves (an eighth) is given back.
    if (Slots.capacity() > Slots.size() + Slots.size() / 4) Slots.shrink_to_fit();
    return unmoved;
}

// After many hosts have left a large array, give the memory back. Small
// arrays keep theirs: cells empty and fill again every day, and freeing and
// reallocating them each time would cost more than it saves.
void CHostArray::ShrinkIfSparse()
{
    if (Slots.capacity() > 4096 && Slots.capacity() > 8 * Slots.size()) Slots.shrink_to_fit();
}

const CHostArray::Number* CHostArray::Data() const
{
    assert(IsNormalized());
    return Slots.data();
}

std::vector<int> CHostArray::ChainedSlotsInOrder() const
{
    std::vector<int> slots;
    if (!HasChains()) return slots;
    slots.reserve(Extra->Chains.size());
    for (const auto& entry : Extra->Chains) slots.push_back(entry.first);
    std::sort(slots.begin(), slots.end());
    return slots;
}

std::size_t CHostArray::MemoryBytes() const
{
    // A hash node holds the key, the chain vector and a next pointer, plus
    // the cached hash in common implementations.
    constexpr std::size_t nodeBytes = sizeof(std::pair<const int, Chain>) + 2 * sizeof(void*);
    std::size_t bytes = Slots.HeapBytes();
    if (!Extra) return bytes;
    bytes += sizeof(COutOfOrder) + Extra->Tree.capacity() * sizeof(int);
    bytes += Extra->Chains.bucket_count() * sizeof(void*) + Extra->Chains.size() * nodeBytes;
    for (const auto& entry : Extra->Chains) bytes += entry.second.capacity() * sizeof(Number);
    return bytes;
}

void CHostArray::EnsureTree()
{
    if (TreeBuilt()) return;
    COutOfOrder& disorder = Disorder();
    std::vector<int>& Tree = disorder.Tree;
    const auto n = static_cast<std::size_t>(BlocksFor(static_cast<int>(Slots.size())));
    Tree.assign(n, 0);
    // Block by block, so that counting a block's hosts is one short loop
    // the compiler can do several slots at a time: group arrays of a
    // million hosts are counted afresh whenever a position is asked for
    // after they were last put in order.
    const Number* slots = Slots.data();
    const int slotCount = static_cast<int>(Slots.size());
    for (int first = 0; first < slotCount; first += TreeBlock) {
        const int end = std::min(first + TreeBlock, slotCount);
        int weight = 0;
        for (int slot = first; slot < end; ++slot) weight += slots[slot] != 0 ? 1 : 0;
        Tree[static_cast<std::size_t>(BlockOf(first))] = weight;
    }
    for (const auto& [slot, chain] : disorder.Chains) Tree[BlockOf(slot)] += static_cast<int>(chain.size());
    // Each node passes its sum on to the next node whose range covers it.
    for (std::size_t node = 1; node <= n; ++node) {
        const std::size_t parent = node + (node & (~node + 1));
        if (parent <= n) Tree[parent - 1] += Tree[node - 1];
    }
    disorder.TreeBuilt = true;
}

void CHostArray::DropTree()
{
    if (!Extra) return;
    std::vector<int>().swap(Extra->Tree);
    Extra->TreeBuilt = false;
}

int CHostArray::SlotWeight(int slot) const
{
    const int own = Slots[slot] != 0 ? 1 : 0;
    if (!HasChains()) return own;
    const auto found = Extra->Chains.find(slot);
    return found == Extra->Chains.end() ? own : own + static_cast<int>(found->second.size());
}

void CHostArray::TreeAdd(int slot, int delta)
{
    std::vector<int>& Tree = Extra->Tree;
    const int n = static_cast<int>(Tree.size());
    for (int node = BlockOf(slot) + 1; node <= n; node += node & -node) Tree[node - 1] += delta;
}

// A slot that opens a block gets a new node, which covers
// (node - lowbit(node), node]: its own weight plus the nodes that cover the
// earlier part of that range. Any other slot adds to its block.
void CHostArray::TreeSlotAppended(int weight)
{
    const int slot = LastSlot();
    std::vector<int>& Tree = Extra->Tree;
    if (BlockOf(slot) < static_cast<int>(Tree.size())) {
        TreeAdd(slot, weight);
        return;
    }
    const int node = static_cast<int>(Tree.size()) + 1;
    const int rangeStart = node - (node & -node);
    int sum = weight;
    for (int child = node - 1; child > rangeStart; child -= child & -child) sum += Tree[child - 1];
    Tree.push_back(sum);
}

// A Fenwick tree's last node is counted in no other node, so dropping it
// keeps the tree valid.
void CHostArray::TreeSlotDropped()
{
    std::vector<int>& Tree = Extra->Tree;
    if (static_cast<int>(Tree.size()) > BlocksFor(static_cast<int>(Slots.size()))) Tree.pop_back();
}

int CHostArray::WeightBefore(int slot) const
{
    const std::vector<int>& Tree = Extra->Tree;
    int sum = 0;
    const int block = BlockOf(slot);
    for (int node = block; node > 0; node -= node & -node) sum += Tree[node - 1];
    for (int earlier = block * TreeBlock; earlier < slot; ++earlier) sum += SlotWeight(earlier);
    return sum;
}

std::pair<int, int> CHostArray::FindSlot(int position) const
{
    const std::vector<int>& Tree = Extra->Tree;
    const int n = static_cast<int>(Tree.size());
    int covered = 0;  // blocks [0, covered) hold fewer than position + 1 hosts
    int left = position;
    for (int step = static_cast<int>(std::bit_floor(static_cast<unsigned>(n))); step > 0; step >>= 1) {
        const int next = covered + step;
        if (next <= n && Tree[next - 1] <= left) {
            covered = next;
            left -= Tree[next - 1];
        }
    }
    assert(covered < n);
    for (int slot = covered * TreeBlock;; ++slot) {
        const int weight = SlotWeight(slot);
        if (left < weight) return {slot, left};
        left -= weight;
    }
}
