#pragma once
// A location as placed in an area during a run, and each cell of a location
// that has several. Hosts meet only inside a cell. A location entry with one
// cell holds its hosts itself; an entry with several holds them in its cells.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CellCounts.h"
#include "CellList.h"
#include "ConnectionEntry.h"
#include "HostArray.h"
#include "LargePageAllocator.h"
#include "Location.h"
#include "Random.h"
#include "RemovalRecords.h"

class CAreaRun;
class CHostTables;
class CRunState;
class CInfectionCourse;
class CResponseDetection;

// A linkage from a transport node to a location of another area, resolved
// when the run is prepared.
struct CResolvedLink {
    std::string LinkAreaName;
    float FractionToSendToThisLink = 0.0f;
    CLocationCell* Target = nullptr;
};

// A cell is one cache line, and aligned to one, so that a host arriving or
// leaving reads and writes one line of its cell (with the first hosts of a
// small cell in it too).
class alignas(64) CLocationCell {
public:
    // A location entry: it keeps its definition alive for the run.
    CLocationCell(CAreaRun* area, std::shared_ptr<CLocation> definition);
    // A cell of a multi-cell location entry.
    explicit CLocationCell(CLocationCell* parent);
    CLocationCell(const CLocationCell&) = delete;
    CLocationCell& operator=(const CLocationCell&) = delete;
    // Cells are moved only while their location builds them, before any
    // host refers to them.
    CLocationCell(CLocationCell&&) = default;

    bool IsMultiCell() const { return Parts && !Parts->CellStorage.empty(); }
    int HostCount() const { return Hosts.Size(); }
    // Hosts of all cells of a multi-cell location, or of this one.
    int HostsPresent() const;

    // Builds the run-time cells: none for a single-cell location, CellCount
    // empty ones otherwise; fills the contact slots.
    void Prepare();

    // Appends the host and makes this its current cell.
    void AddHost(CHuman* host);
    // AddHost for the move step, which has already counted the arrival in
    // the entry's cell counts.
    void AddHostAlreadyCounted(CHuman* host)
    {
        Hosts.Append(host);
        host->CurrentCell = this;
        NoteArrival(*host);
    }
    // Keeps MayHoldIll and MayHoldInfected true while they may be: called
    // for every host that arrives here or is infected here.
    void NoteArrival(const CHuman& host)
    {
        if (host.Stage == InfectionStage::Susceptible) return;
        Hosts.OwnerFlags |= IsIllStage(host.Stage) ? MayHoldIllFlag | MayHoldInfectedFlag : MayHoldIllFlag;
    }
    // Inserts the host directly after another host of this cell.
    void InsertHostAfter(const CHuman* anchor, CHuman* host);
    // Takes the host out; its CurrentCell is left as it was.
    void RemoveHost(CHuman* host)
    {
        Hosts.Remove(host);
        CountChange(-1);
    }
    // The cells of one location entry as they lie in memory (a single-cell
    // entry is its own only cell). A move counts departures through them:
    // a host's cell is known to be one of them, and its place among them,
    // from its address alone, so the many cells hosts leave are not read
    // by the thread that counts.
    struct CSiblings {
        const CLocationCell* Begin = nullptr;
        const CLocationCell* End = nullptr;
        CLocationCell* Entry = nullptr;
        CAreaRun* Area = nullptr;

        bool Holds(const CLocationCell* cell) const
        {
            return std::less_equal<>()(Begin, cell) && std::less<>()(cell, End);
        }
        // The first half of RemoveHost for one of these cells, for a move
        // whose departures are counted on one thread and carried out on
        // another: it never reads the cell's host array, which the other
        // thread changes.
        void CountDeparture(const CLocationCell* cell) const
        {
            if (Entry != nullptr) Entry->Parts->CellCounts.Add(static_cast<std::size_t>(cell - Begin), -1);
        }
    };
    // This cell's siblings; reads the cell and its entry.
    CSiblings Siblings();
    // The cache hint for Siblings().
    void PrefetchParent() const { __builtin_prefetch(this); }
    // The second half.
    void LeaveAlreadyCounted(CHuman* host) { Hosts.Remove(host); }
    // Takes every host out (their CurrentCell is left as it was).
    void ClearHosts();
    // Empties the death and removal records; a cell that never had any is
    // left without parts.
    void ClearRecords();
    // Gives an arriving host a cell: this one for a single-cell location,
    // otherwise one of the cells (with draws); returns the cell.
    CLocationCell* PlaceHost(CHuman* host, CRunState& run);

    // How this multi-cell entry places an arriving host, as its definition
    // stands: picks over its cells, the average and maximum per cell, and
    // how many picks follow a refused one at most.
    struct CPlacement {
        // Picks over the cells, and the room drawn between the average and
        // the maximum.
        CRandom::CRangeOffsets Cells;
        CRandom::CRangeOffsets Room;
        int Average;
        int Maximum;
        std::int64_t MoreTries;
    };
    CPlacement Placement() const;
    // The move step picks the cells of a batch of hosts before they
    // arrive. ChooseCellAhead gives an arriving host a cell as PlaceHost
    // would, counts it there and fetches the cell into cache, without
    // adding the host.
    // When another thread adds the host (`fetch` false), the cell is not
    // fetched here: that would only pull it away from that thread.
    template <class Draws>
    CLocationCell* ChooseCellAhead(Draws& draws, const CPlacement& placement, bool fetch = true)
    {
        if (!IsMultiCell()) return this;
        const std::size_t picked = PickCell(draws, placement);
        Parts->CellCounts.Add(picked, 1);
        CLocationCell* cell = &Parts->CellStorage[picked];
        if (fetch) cell->PrefetchCell();
        return cell;
    }
    // The count placements read for one cell of this multi-cell entry.
    std::int32_t CountedHosts(std::size_t cell) const { return Parts->CellCounts[cell]; }

    // A cache hint for a caller about to add or take out a host here: the
    // whole cell, the sizes and inline slots of its host array included. It
    // only brings memory closer and changes nothing.
    void PrefetchCell() const { __builtin_prefetch(this, 1); }

    // One cycle of the stages of every host present; the dead are taken out.
    // The two halves below, one after the other.
    void AdvanceStages(CRunState& run, CInfectionCourse& course, CResponseDetection& detection);
    // What the hosts whose countdown goes on leave in the cell's flags.
    struct CStagesFound {
        bool Ill = false;
        bool Infected = false;

        // As one number, to hand over with the cell.
        int Packed() const { return (Ill ? 1 : 0) | (Infected ? 2 : 0); }
        static CStagesFound Unpacked(int packed) { return {(packed & 1) != 0, (packed & 2) != 0}; }
    };
    // The first half, which makes no draws and touches nothing outside the
    // cell and its hosts, so that it may run ahead on another thread: puts
    // the array in order, counts down every countdown that goes on and
    // appends, in order, the hosts whose countdown ends (they take draws).
    CStagesFound CountDownStages(std::vector<CHostArena::Number>& ending);
    // The second half, on the run's thread: advances those hosts in order,
    // shows every host to a watching response, takes the dead out and sets
    // the flags.
    void AdvanceEndingStages(CRunState& run, CInfectionCourse& course, CResponseDetection& detection,
                             const CHostArena::Number* ending, std::size_t endingCount, CStagesFound found);
    // Both flags at once.
    void SetMayHold(CStagesFound found) { SetMayHold(found.Ill, found.Infected); }

    // One cycle of contacts among the hosts present: the two halves below.
    void MixHosts(CRunState& run, CInfectionCourse& course);
    // The first half, which makes no draws and touches nothing outside the
    // cell and its hosts: puts the array in order, appends each host that
    // can infect here with its contact budgets, and gives the number of
    // hosts a contact can reach.
    int FindSources(const CHostTables& tables, const CInfectionCourse& course,
                    std::vector<CConnectionEntry>& sources);
    // Appends a copy of every host present, in order.
    void CopyHosts(std::vector<CHuman>& copies) const;
    // The second half, on the run's thread: the contacts of those sources.
    // With `copies` (of the hosts present, made since the first half), the
    // partners are read there, and one who is infected is written back: the
    // copies lie side by side, where the hosts lie anywhere.
    void MakeContacts(CRunState& run, CInfectionCourse& course, const CConnectionEntry* sources,
                      std::size_t sourceCount, int reachable, CHuman* copies);

    using CellVector = std::vector<CLocationCell, CLargePageAllocator<CLocationCell>>;

    // The memory of a location entry before it holds hosts, records or
    // cells: the entry, its parts and the pointer that owns it.
    static std::size_t EntryBytes();

    // What a location entry holds besides its hosts: what it shares with
    // its cells (area, definition, contact slots), its cells, its records and
    // its links. A cell gets this only when it first needs a record, so that
    // the many cells of a large location stay small.
    struct CParts {
        CAreaRun* Area = nullptr;
        std::shared_ptr<CLocation> DefinitionOwner;
        std::array<int, CLocation::ContactSlots> ContactSlotTypes{};
        // The cells of a multi-cell location in order, side by side, so
        // that the cell a draw picks can be found (and fetched ahead)
        // without reading a pointer first. Hosts arrive in cells picked
        // at random, so a large location's cells get large pages.
        CellVector CellStorage;
        DeathRecordList DeathRecords;
        RemovalRecordList RemovalRecords;
        std::vector<CResolvedLink> Links;
        CCellCounts CellCounts;
        int TotalHosts = 0;
    };

    // The cells of a multi-cell entry; none for a single-cell entry or a
    // cell (which is not given parts by being asked).
    CCellList<CLocationCell> Cells()
    {
        return Parts ? CCellList<CLocationCell>(Parts->CellStorage) : CCellList<CLocationCell>();
    }
    CCellList<const CLocationCell> Cells() const
    {
        return CCellList<const CLocationCell>(Parts ? Parts->CellStorage : NoParts().CellStorage);
    }
    CellVector& CellStorage() { return Own().CellStorage; }
    DeathRecordList& DeathRecords() { return Own().DeathRecords; }
    const DeathRecordList& DeathRecords() const { return Parts ? Parts->DeathRecords : NoParts().DeathRecords; }
    RemovalRecordList& RemovalRecords() { return Own().RemovalRecords; }
    const RemovalRecordList& RemovalRecords() const
    {
        return Parts ? Parts->RemovalRecords : NoParts().RemovalRecords;
    }
    std::vector<CResolvedLink>& Links() { return Own().Links; }
    const std::vector<CResolvedLink>& Links() const { return Parts ? Parts->Links : NoParts().Links; }
    int& TotalHosts() { return Own().TotalHosts; }

    // The entry's, for a cell.
    CAreaRun* Area() const { return Entry().Parts->Area; }
    CLocation* Definition() const { return Entry().Parts->DefinitionOwner.get(); }
    const std::array<int, CLocation::ContactSlots>& ContactSlotTypes() const
    {
        return Entry().Parts->ContactSlotTypes;
    }

    // For a cell: its location entry.
    CLocationCell* Parent = nullptr;
    CHostArray Hosts;

    // False only when every host here is known to be Susceptible: such a
    // cell has nothing to advance and nobody to infect from, so the stage
    // and mixing steps pass it by. Set by every arrival or infection of a
    // host that is not Susceptible; worked out afresh by AdvanceStages.
    bool MayHoldIll() const { return (Hosts.OwnerFlags & MayHoldIllFlag) != 0; }
    // False only when no host here is known to be in a period of an
    // infection (incubation to chronic): nobody here can infect anybody, so
    // the mixing step passes the cell by. Kept like MayHoldIll, which it
    // never exceeds.
    bool MayHoldInfected() const { return (Hosts.OwnerFlags & MayHoldInfectedFlag) != 0; }
    // Both as AdvanceStages found them.
    void SetMayHold(bool ill, bool infected)
    {
        Hosts.OwnerFlags = static_cast<std::uint8_t>((ill ? MayHoldIllFlag : 0) | (infected ? MayHoldInfectedFlag : 0));
    }

    const std::string& Name() const { return Definition()->Name; }

private:
    CParts& Own()
    {
        if (!Parts) Parts = std::make_unique<CParts>();
        return *Parts;
    }
    static const CParts& NoParts();
    // The location entry: this one, or the one this cell belongs to.
    const CLocationCell& Entry() const { return Parent ? *Parent : *this; }

    // The two flags, kept in the host array's spare byte; a cell starts with
    // both set.
    static constexpr std::uint8_t MayHoldIllFlag = 1;
    static constexpr std::uint8_t MayHoldInfectedFlag = 2;
    std::unique_ptr<CParts> Parts;
    // A cell of this multi-cell entry for an arriving host, by the counts.
    template <class Draws>
    std::size_t PickCell(Draws& draws, const CPlacement& placement) const;
    // Keeps the entry's count of this cell in step with its hosts.
    void CountChange(int change)
    {
        if (Parent == nullptr) return;
        CParts& entry = *Parent->Parts;
        entry.CellCounts.Add(static_cast<std::size_t>(this - entry.CellStorage.data()), change);
    }
    bool TryContactInfection(CRunState& run, CInfectionCourse& course, CHuman& partner, const CHuman& source,
                             int contactType);
};

template <class Draws>
std::size_t CLocationCell::PickCell(Draws& draws, const CPlacement& placement) const
{
    const CCellCounts& counts = Parts->CellCounts;
    for (std::int64_t tries = 0;; ++tries) {
        const auto picked = static_cast<std::size_t>(draws.RandomOffset(placement.Cells));
        const int present = counts[picked];
        bool accept = present < placement.Average;
        // Between the average and the maximum a cell takes the host with a
        // chance that falls as the cell fills.
        if (!accept && present < placement.Maximum) {
            accept = present < placement.Average + draws.RandomOffset(placement.Room);
        }
        if (accept || tries >= placement.MoreTries) return picked;
    }
}
