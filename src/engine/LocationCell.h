#pragma once
// A location as placed in an area during a run, and each cell of a location
// that has several. Hosts meet only inside a cell. A location entry with one
// cell holds its hosts itself; an entry with several holds them in its cells.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "HostArray.h"
#include "Location.h"
#include "RemovalRecords.h"

class CAreaRun;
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

class CLocationCell {
public:
    CLocationCell(CAreaRun* area, std::shared_ptr<CLocation> definition);
    CLocationCell(const CLocationCell&) = delete;
    CLocationCell& operator=(const CLocationCell&) = delete;
    // Cells are moved only while their location builds them, before any
    // host refers to them.
    CLocationCell(CLocationCell&&) = default;

    bool IsMultiCell() const { return !Cells.empty(); }
    int HostCount() const { return Hosts.Size(); }
    // Hosts of all cells of a multi-cell location, or of this one.
    int HostsPresent() const;

    // Builds the run-time cells: none for a single-cell location, CellCount
    // empty ones otherwise; fills the contact slots.
    void Prepare();

    // Appends the host and makes this its current cell.
    void AddHost(CHuman* host);
    // Inserts the host directly after another host of this cell.
    void InsertHostAfter(const CHuman* anchor, CHuman* host);
    // Takes the host out; its CurrentCell is left as it was.
    void RemoveHost(CHuman* host);
    // Gives an arriving host a cell: this one for a single-cell location,
    // otherwise one of the cells (with draws); returns the cell.
    CLocationCell* PlaceHost(CHuman* host, CRunState& run);

    // One cycle of the stages of every host present; the dead are taken out.
    void AdvanceStages(CRunState& run, CInfectionCourse& course, CResponseDetection& detection);
    // One cycle of contacts among the hosts present.
    void MixHosts(CRunState& run, CInfectionCourse& course);

    CAreaRun* Area;
    std::shared_ptr<CLocation> Definition;
    CHostArray Hosts;
    std::array<int, CLocation::ContactSlots> ContactSlotTypes{};
    // The cells of a multi-cell location in order; they live side by side in
    // CellStorage, so that the cell a draw picks can be found (and fetched
    // ahead) without reading a pointer first.
    std::vector<CLocationCell*> Cells;
    std::vector<CLocationCell> CellStorage;
    DeathRecordList DeathRecords;
    RemovalRecordList RemovalRecords;
    std::vector<CResolvedLink> Links;
    int TotalHosts = 0;

    const std::string& Name() const { return Definition->Name; }

private:
    void PrefetchCandidates(const CRunState& run) const;
    bool TryContactInfection(CRunState& run, CInfectionCourse& course, CHuman& partner, const CHuman& source,
                             int contactType);
};
