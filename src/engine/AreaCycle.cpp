#include "AreaCycle.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "AreaRun.h"
#include "AreasOfRun.h"
#include "CellPipeline.h"
#include "DrawLookahead.h"
#include "InfectionCourse.h"
#include "MoveApplier.h"
#include "MovementCycleItem.h"
#include "ResponseDetection.h"
#include "RunState.h"
#include "Truncation.h"

namespace {
// How many cells ahead the records of their hosts are fetched into cache.
constexpr std::size_t CellsAhead = 6;
// How many hosts ahead a move fetches the host records, and the cells
// they are about to leave.
constexpr int HostsAhead = 32;
constexpr int CellsLeftAhead = 8;
// How many cells (and hosts) ahead the run's thread fetches what the cells
// handed over to it hold.
constexpr std::size_t HandedOverAhead = 4;

// A cache hint for the memory [begin, end), up to 16 lines of it.
template <class T> void PrefetchLines(const T* begin, const T* end)
{
    const char* line = reinterpret_cast<const char*>(begin);
    const char* stop = std::min(reinterpret_cast<const char*>(end), line + 16 * 64);
    for (; line < stop; line += 64) __builtin_prefetch(line);
}

// Calls f on the cells of the piece of the area's walk that hold hosts and
// that wanted(cell) accepts: the cells of a multi-cell location, or the
// entry itself when it has one cell. The hosts of a cell lie anywhere in
// memory, so those of the cells a few places on are fetched while f works
// on this one.
template <class Wanted, class F>
void ForEachOccupiedCellOf(CAreaRun& area, const CAreaCycle::CWalkPiece& piece, Wanted&& wanted, F&& f)
{
    for (std::size_t entry = piece.FirstLocation; entry < piece.EndLocation; ++entry) {
        CLocationCell& location = *area.Locations[entry];
        if (location.IsMultiCell()) {
            // The cells as they lie in memory, which is their order.
            CLocationCell::CellVector& cells = location.CellStorage();
            const std::size_t end = std::min(piece.EndCell, cells.size());
            for (std::size_t i = piece.FirstCell; i < end; ++i) {
                if (i + CellsAhead < end && wanted(cells[i + CellsAhead])) {
                    cells[i + CellsAhead].Hosts.PrefetchHosts();
                }
                CLocationCell& cell = cells[i];
                if (cell.HostCount() > 0 && wanted(cell)) f(cell);
            }
        } else if (location.HostCount() > 0 && wanted(location)) {
            f(location);
        }
    }
}

// The whole walk.
template <class Wanted, class F> void ForEachOccupiedCell(CAreaRun& area, Wanted&& wanted, F&& f)
{
    ForEachOccupiedCellOf(area, {0, area.Locations.size(), 0, SIZE_MAX}, wanted, f);
}

CHuman* PickHost(CRunState& run, CHostArray& hosts)
{
    return hosts.At(static_cast<int>(run.Random.RandomInteger(0, hosts.Size() - 1)));
}

// Takes a host out of the cell it is in, if any.
void TakeOutOfCell(CRunState& run, CHuman* host)
{
    if (host->CurrentCell == nullptr || !host->InCell()) return;
    run.Touch(host->CurrentCell->Hosts);
    host->CurrentCell->RemoveHost(host);
}
} // namespace

CAreaCycle::CAreaCycle(CRunState& run, CInfectionCourse& course) : Run(run), Course(course) {}

CAreaCycle::~CAreaCycle() = default;

std::int64_t CAreaCycle::RandomRounding(double expected)
{
    const float r = Run.Random.RandomFraction();
    std::int64_t whole = TruncateCount(expected);
    const float fraction = static_cast<float>(expected) - static_cast<float>(whole);
    if (fraction > 0.0f && fraction >= r) ++whole;
    return whole;
}

void CAreaCycle::StageStep(CAreaRun& area, CResponseDetection& detection)
{
    const bool everyHost = detection.CountsEveryHost();
    const auto wanted = [everyHost](const CLocationCell& cell) { return cell.MayHoldIll() || everyHost; };
    if (CCellPipeline* pipeline = Pipeline()) {
        // A watching response sees every host in order, so every cell goes
        // to the run's thread; otherwise only those with a countdown that
        // ends.
        const bool watching = detection.IsWatching();
        CutIntoPieces(area);
        pipeline->Run(
            Pieces.size(),
            [&](std::size_t piece, CCellPipeline::CBlock& out) {
                ForEachOccupiedCellOf(area, Pieces[piece], wanted, [&](CLocationCell& cell) {
                    const std::size_t before = out.Hosts.size();
                    const CLocationCell::CStagesFound found = cell.CountDownStages(out.Hosts);
                    if (watching || out.Hosts.size() > before) {
                        out.Add(&cell, found.Packed());
                    } else {
                        cell.SetMayHold(found);
                    }
                });
            },
            [&](const CCellPipeline::CBlock& block, std::size_t cell, CCellPipeline::CStarts starts) {
                Run.HonourStop();
                const std::uint32_t hosts = starts.Hosts;
                const CCellPipeline::CCellWork& work = block.Cells[cell];
                // The hosts of the next cells, and the cells, are fetched
                // while this one advances.
                const std::size_t listed = block.Hosts.size();
                const std::size_t fetchEnd = std::min<std::size_t>(work.HostsEnd + HandedOverAhead, listed);
                for (std::size_t i = hosts + HandedOverAhead; i < fetchEnd; ++i) {
                    CHostArray::Prefetch(CHostArena::HostAt(block.Hosts[i]));
                }
                if (cell + HandedOverAhead < block.Cells.size()) {
                    block.Cells[cell + HandedOverAhead].Cell->PrefetchCell();
                }
                work.Cell->AdvanceEndingStages(Run, Course, detection, block.Hosts.data() + hosts,
                                               work.HostsEnd - hosts,
                                               CLocationCell::CStagesFound::Unpacked(work.Found));
            });
    } else {
        ForEachOccupiedCell(area, wanted, [&](CLocationCell& cell) {
            Run.HonourStop();
            cell.AdvanceStages(Run, Course, detection);
        });
    }
    Run.NormalizeTouched();
}

void CAreaCycle::MixStep(CAreaRun& area)
{
    const auto wanted = [](const CLocationCell& cell) { return cell.MayHoldInfected(); };
    // Every infection is logged. When each message waits for another
    // thread to show it, that thread needs the second core, and a second
    // thread preparing cells would only take it away: mixing then keeps to
    // the run's thread.
    CCellPipeline* pipeline = Run.MessagesWaitForAnotherThread ? nullptr : Pipeline();
    if (pipeline != nullptr) {
        // Only cells with a source have contacts to make.
        CutIntoPieces(area);
        pipeline->Run(
            Pieces.size(),
            [&](std::size_t piece, CCellPipeline::CBlock& out) {
                ForEachOccupiedCellOf(area, Pieces[piece], wanted, [&](CLocationCell& cell) {
                    const std::size_t before = out.Sources.size();
                    const int reachable = cell.FindSources(Run.Tables, Course, out.Sources);
                    if (out.Sources.size() == before) return;
                    cell.CopyHosts(out.Copies);
                    out.Add(&cell, reachable);
                });
            },
            [&](CCellPipeline::CBlock& block, std::size_t cell, CCellPipeline::CStarts starts) {
                Run.HonourStop();
                const CCellPipeline::CCellWork& work = block.Cells[cell];
                // The cell some places on, and the copies and sources of
                // the one before it, which the other thread may have made.
                if (cell + HandedOverAhead < block.Cells.size()) {
                    block.Cells[cell + HandedOverAhead].Cell->PrefetchCell();
                    const CCellPipeline::CCellWork& before = block.Cells[cell + HandedOverAhead - 1];
                    const CCellPipeline::CCellWork& ahead = block.Cells[cell + HandedOverAhead];
                    PrefetchLines(block.Copies.data() + before.CopiesEnd, block.Copies.data() + ahead.CopiesEnd);
                    PrefetchLines(block.Sources.data() + before.SourcesEnd, block.Sources.data() + ahead.SourcesEnd);
                }
                work.Cell->MakeContacts(Run, Course, block.Sources.data() + starts.Sources,
                                        work.SourcesEnd - starts.Sources, work.Found,
                                        block.Copies.data() + starts.Copies);
            });
    } else {
        ForEachOccupiedCell(area, wanted, [&](CLocationCell& cell) {
            Run.HonourStop();
            cell.MixHosts(Run, Course);
        });
    }
}

void CAreaCycle::CutIntoPieces(CAreaRun& area)
{
    Pieces.clear();
    const std::size_t entries = area.Locations.size();
    // Pieces hold about PieceHosts hosts, by the hosts a cell is meant to
    // hold on average; single-cell locations side by side share pieces.
    const auto average = [](const CLocationCell& location) {
        return static_cast<std::size_t>(std::max(1, location.Definition()->HumansAveragePerCell()));
    };
    std::size_t firstSingle = 0;
    std::size_t singleHosts = 0;
    for (std::size_t entry = 0; entry < entries; ++entry) {
        CLocationCell& location = *area.Locations[entry];
        if (!location.IsMultiCell()) {
            singleHosts += average(location);
            if (singleHosts < PieceHosts) continue;
            Pieces.push_back({firstSingle, entry + 1, 0, 0});
            firstSingle = entry + 1;
            singleHosts = 0;
            continue;
        }
        if (entry > firstSingle) Pieces.push_back({firstSingle, entry, 0, 0});
        const std::size_t cells = location.CellStorage().size();
        const std::size_t pieceCells = std::max<std::size_t>(1, PieceHosts / average(location));
        for (std::size_t first = 0; first < cells; first += pieceCells) {
            Pieces.push_back({entry, entry + 1, first, std::min(first + pieceCells, cells)});
        }
        firstSingle = entry + 1;
        singleHosts = 0;
    }
    if (entries > firstSingle) Pieces.push_back({firstSingle, entries, 0, 0});
}

CCellPipeline* CAreaCycle::Pipeline()
{
    if (Run.Threads <= 1) return nullptr;
    if (!Applier) Applier = std::make_unique<CMoveApplier>();
    if (!Cells) Cells = std::make_unique<CCellPipeline>(*Applier);
    return Cells.get();
}

void CAreaCycle::DrawStep(CAreaRun& area)
{
    for (const auto& location : area.Locations) {
        const CLocation& definition = *location->Definition();
        for (const GroupsToDrawFromItem& drawGroup : definition.GroupsToDrawFrom) {
            CGroupPopulation* population = area.FindGroup(drawGroup.Name());
            if (population == nullptr) continue;
            const double expected =
                static_cast<double>(population->Hosts.Size()) * static_cast<double>(definition.RandomGroupDrawFraction);
            const std::int64_t count = RandomRounding(expected);
            for (std::int64_t i = 0; i < count; ++i) {
                Run.HonourStopEvery(i);
                CHuman* host = PickHost(Run, population->Hosts);
                TakeOutOfCell(Run, host);
                location->PlaceHost(host, Run);
            }
        }
    }
    Run.NormalizeTouched();
}

void CAreaCycle::TransportStep(CAreaRun& area, const CAreasOfRun& areasOfRun)
{
    for (const auto& location : area.Locations) {
        if (!location->Definition()->InterAreaTransport) continue;
        for (const CResolvedLink& link : location->Links()) {
            if (link.Target == nullptr || !areasOfRun.Includes(link.LinkAreaName)) continue;
            const double expected =
                static_cast<double>(location->HostCount()) * static_cast<double>(link.FractionToSendToThisLink);
            const std::int64_t count = RandomRounding(expected);
            for (std::int64_t i = 0; i < count && location->HostCount() > 0; ++i) {
                Run.HonourStopEvery(i);
                CHuman* host = PickHost(Run, location->Hosts);
                Run.Touch(location->Hosts);
                location->RemoveHost(host);
                link.Target->PlaceHost(host, Run);
            }
        }
    }
    Run.NormalizeTouched();
}

void CAreaCycle::Exchange(CLocationCell& location)
{
    const float fraction = location.Definition()->RandomExchangeCellFraction;
    // Counting the hosts of every cell costs a pass over them all; with no
    // fraction there is nothing to count for.
    if (fraction == 0.0f) return;
    const int present = location.HostsPresent();
    const std::int64_t exchanges = TruncateCount(static_cast<float>(present) * fraction);
    if (present == 0) return;
    const auto lastCell = static_cast<std::int64_t>(location.Cells().size()) - 1;
    for (std::int64_t done = 0; done < exchanges; ++done) {
        Run.HonourStopEvery(done);
        CLocationCell* from;
        do {
            from = location.Cells()[static_cast<std::size_t>(Run.Random.RandomInteger(0, lastCell))];
        } while (from->HostCount() == 0);
        CLocationCell* to = location.Cells()[static_cast<std::size_t>(Run.Random.RandomInteger(0, lastCell))];
        CHuman* host = PickHost(Run, from->Hosts);
        Run.Touch(from->Hosts);
        from->RemoveHost(host);
        to->AddHost(host);
    }
}

void CAreaCycle::ExchangeStep(CAreaRun& area)
{
    for (const auto& location : area.Locations) {
        if (location->IsMultiCell()) Exchange(*location);
    }
    Run.NormalizeTouched();
}

double CAreaCycle::YearlyRateExpectation(std::size_t hosts, float ratePerYear) const
{
    return (static_cast<double>(hosts) * static_cast<double>(ratePerYear)) /
           (static_cast<double>(Run.CyclesPerDay) * 365.25);
}

void CAreaCycle::Remove(CGroupPopulation& population, std::int64_t count)
{
    CAreaRun& area = *population.Area;
    for (std::int64_t i = 0; i < count && population.Hosts.Size() > 0; ++i) {
        Run.HonourStopEvery(i);
        CHuman* host = PickHost(Run, population.Hosts);
        population.Hosts.Remove(host);
        const RemovalRecord record{host, Run.CurrentCycle,
                                   static_cast<float>(Run.CurrentCycle) / static_cast<float>(Run.CyclesPerDay)};
        if (host->CurrentCell != nullptr && host->InCell()) {
            TakeOutOfCell(Run, host);
            host->CurrentCell->RemovalRecords().push_back(record);
        } else {
            area.RemovedInNoCell.push_back(record);
        }
    }
}

void CAreaCycle::Add(CGroupPopulation& population, std::int64_t count)
{
    // An empty group adds nobody.
    if (population.Hosts.Size() > 0) Run.EnsureMemoryForHosts(count);
    const std::uint32_t groupNumber = Run.Tables.GroupNumber(&population);
    for (std::int64_t i = 0; i < count && population.Hosts.Size() > 0; ++i) {
        Run.HonourStopEvery(i);
        CHuman* sibling = PickHost(Run, population.Hosts);
        CHuman* host = Run.NewHost();
        host->SetGroupNumber(groupNumber);
        population.Hosts.InsertAfter(sibling, host);
        // A sibling added earlier in this step sits in a chain of its cell
        // (a negative index other than -1) and is in that cell all the same.
        if (sibling->CurrentCell != nullptr && sibling->InCell()) {
            Run.Touch(sibling->CurrentCell->Hosts);
            sibling->CurrentCell->InsertHostAfter(sibling, host);
        }
    }
}

void CAreaCycle::RemovalAdditionStep(CAreaRun& area)
{
    for (const auto& population : area.Groups) {
        Remove(*population, RandomRounding(YearlyRateExpectation(population->Hosts.Size(), population->RemovalRate)));
        Add(*population, RandomRounding(YearlyRateExpectation(population->Hosts.Size(), population->AdditionRate)));
    }
    Run.NormalizeTouched();
}

void CAreaCycle::MoveGroup(CAreaRun& area, CGroupPopulation& population)
{
    // Deaths, removals and additions leave the group's array out of order
    // (its positions stay right through the position tree): it is put in
    // order once a cycle, here, rather than after each of those steps.
    const MovementCycleItem* step =
        population.Group->MovementCycleEntry(static_cast<std::size_t>(population.MovementCycleIndex));
    if (step == nullptr) {
        population.Hosts.Normalize();
        return;
    }
    const std::string target = step->Name();
    CLocationCell* homeTarget = area.FindLocation(target);
    CMoveTargets targets{target, &area, &area, nullptr, {}, nullptr};
    targets.Target(homeTarget);

    // The records of the hosts whose place in the group changed are written
    // as the choice of cells reads them anyway, in the same order; whatever
    // ends the move early, the rest are written before it ends.
    targets.Group = &population.Hosts;
    targets.FieldsFrom = population.Hosts.NormalizeLeavingFields();
    const CHostArena::Number* hosts = population.Hosts.Data();
    const int count = population.Hosts.Size();
    struct CFieldsAtEnd {
        const CMoveTargets& Targets;
        const CHostArena::Number* Hosts;
        int Count;
        ~CFieldsAtEnd()
        {
            for (int i = Targets.FieldsFrom; i < Count; ++i) {
                Targets.Group->SetPositionField(CHostArena::HostAt(Hosts[i]), i);
            }
        }
    } fieldsAtEnd{targets, hosts, count};
    // The hosts go in batches: first each host of the batch leaves its cell
    // and is given a new one, while the cells involved are fetched into
    // cache; then the batch arrives. The arrays end up in the order moving
    // each host in turn would give them.
    CDrawLookahead draws(Run.Random);
    if (Applier) {
        MoveGroupInChunks(hosts, count, targets, draws);
        draws.Finish();
        return;
    }
    std::vector<CLocationCell*>& destinations = Run.ScratchCells;
    destinations.resize(MoveBatch);
    for (int first = 0; first < count; first += MoveBatch) {
        Run.HonourStop();
        const int end = count - first < MoveBatch ? count : first + MoveBatch;
        ChooseDestinations(hosts, first, end, count, targets, draws, destinations.data());
        MoveBatchOfHosts(hosts + first, end - first, destinations.data());
    }
    draws.Finish();
}

void CAreaCycle::MoveGroupInChunks(const CHostArena::Number* hosts, int count, CMoveTargets& targets,
                                   CDrawLookahead& draws)
{
    constexpr int chunkHosts = CMoveApplier::ChunkHosts;
    for (int first = 0; first < count; first += chunkHosts) {
        Run.HonourStop();
        const int end = count - first < chunkHosts ? count : first + chunkHosts;
        CMoveApplier::CChunk& chunk = Applier->NextChunk();
        chunk.Hosts = hosts + first;
        chunk.Count = end - first;
        ChooseDestinations(hosts, first, end, count, targets, draws, chunk.Destinations.data(),
                           chunk.Departures.data());
        Applier->HandOver();
    }
}

void CAreaCycle::ChooseDestinations(const CHostArena::Number* hosts, int first, int end, int count,
                                    CMoveTargets& targets, CDrawLookahead& draws, CLocationCell** destinations,
                                    CLocationCell** departures)
{
    for (int i = first; i < end; ++i) {
        // The hosts some places on, then the cells they are leaving.
        if (i + HostsAhead < count) __builtin_prefetch(CHostArena::HostAt(hosts[i + HostsAhead]));
        if (i + CellsLeftAhead < count) {
            if (const CLocationCell* leaving = CHostArena::HostAt(hosts[i + CellsLeftAhead])->CurrentCell) {
                // Leaving on this thread writes the cell; counting reads it
                // only when it is not a sibling of the last one left.
                if (departures == nullptr) {
                    leaving->PrefetchCell();
                } else if (!targets.Left.Holds(leaving)) {
                    leaving->PrefetchParent();
                }
            }
        }

        CHuman* host = CHostArena::HostAt(hosts[i]);
        if (i >= targets.FieldsFrom) targets.Group->SetPositionField(host, i);
        CLocationCell* current = host->CurrentCell;
        // Most hosts of a group leave cells of one location.
        if (current != nullptr && !targets.Left.Holds(current)) targets.Left = current->Siblings();
        CAreaRun* hostArea = current != nullptr ? targets.Left.Area : targets.HomeArea;
        // Hosts that travelled look the location up in the area they are in.
        if (hostArea != targets.LastArea) {
            targets.LastArea = hostArea;
            targets.Target(hostArea->FindLocation(targets.Name));
        }
        CLocationCell* destination = targets.LastTarget;
        if (hostArea != targets.LeftArea) {
            targets.LeftArea = hostArea;
            AreasLeft.push_back(hostArea);
        }
        // A host of a group is in a cell exactly when it has a current cell.
        // Its index is not read when another thread carries out the moves:
        // that thread rewrites the indexes of the hosts of the cells it
        // puts in order.
        assert(departures != nullptr || (host->CurrentCell != nullptr) == host->InCell());
        CLocationCell* leaving = nullptr;
        if (destination != nullptr) {
            // Leaving now and arriving with the batch keeps every array's
            // order: a departure takes out a host that was there before the
            // move, and arrivals go to the end in the same order either way.
            leaving = current;
            if (leaving != nullptr) {
                if (departures == nullptr) {
                    if (host->InCell()) leaving->RemoveHost(host);
                } else {
                    targets.Left.CountDeparture(leaving);
                }
            }
            destination = destination->ChooseCellAhead(draws, targets.Placement, departures == nullptr);
        }
        destinations[i - first] = destination;
        if (departures != nullptr) departures[i - first] = leaving;
    }
    if (end > targets.FieldsFrom) targets.FieldsFrom = end;
}

void CAreaCycle::MoveBatchOfHosts(const CHostArena::Number* hosts, int count, CLocationCell* const* destinations)
{
    for (int i = 0; i < count; ++i) {
        if (destinations[i] != nullptr) destinations[i]->AddHostAlreadyCounted(CHostArena::HostAt(hosts[i]));
    }
}

void CAreaCycle::MoveStep(CAreaRun& area) { MoveGroups(area, true); }

void CAreaCycle::PlaceInitially(CAreaRun& area) { MoveGroups(area, false); }

void CAreaCycle::MoveGroups(CAreaRun& area, bool advance)
{
    if (Run.Threads > 1 && !Applier) Applier = std::make_unique<CMoveApplier>();
    {
        // The moves handed over are carried out before the move ends, even
        // when a stop request cuts it short: the arrays are then whole.
        struct CDrainAtEnd {
            CMoveApplier* Applier;
            ~CDrainAtEnd()
            {
                if (Applier) Applier->Drain();
            }
        } drain{Applier.get()};
        for (const auto& population : area.Groups) {
            if (advance) {
                const auto length = static_cast<int>(population->Group->MovementCycleLength());
                ++population->MovementCycleIndex;
                if (population->MovementCycleIndex >= length) population->MovementCycleIndex = 0;
            }
            MoveGroup(area, *population);
        }
    }
    if (Applier) Applier->ThrowIfFailed();
    NormalizeCellsLeft();
}

void CAreaCycle::NormalizeCellsLeft()
{
    std::sort(AreasLeft.begin(), AreasLeft.end());
    AreasLeft.erase(std::unique(AreasLeft.begin(), AreasLeft.end()), AreasLeft.end());
    // Nearly every cell of an area is left by someone during a move, so the
    // cells are put in order in the order they lie in memory rather than in
    // the order they were left, which is random.
    Stretches.clear();
    for (CAreaRun* area : AreasLeft) {
        for (const auto& location : area->Locations) {
            if (!location->IsMultiCell()) {
                location->Hosts.Normalize();
                continue;
            }
            const std::size_t cells = location->CellStorage().size();
            for (std::size_t first = 0; first < cells; first += StretchCells) {
                Stretches.push_back({location.get(), first, std::min(first + StretchCells, cells)});
            }
        }
    }
    std::atomic<std::size_t> next{0};
    if (Applier) {
        // Both threads take stretches until none is left, so that the one
        // that starts later takes fewer: every array is put in order by one
        // thread alone, and a host is in one array.
        Applier->HandOverTask([this, &next] { NormalizeStretches(next); });
        NormalizeStretches(next);
        Applier->Drain();
        Applier->ThrowIfFailed();
    } else {
        NormalizeStretches(next);
    }
    AreasLeft.clear();
    Run.NormalizeTouched();
}

void CAreaCycle::NormalizeStretches(std::atomic<std::size_t>& next) const
{
    for (;;) {
        const std::size_t taken = next.fetch_add(1, std::memory_order_relaxed);
        if (taken >= Stretches.size()) return;
        const CCellStretch& stretch = Stretches[taken];
        CLocationCell::CellVector& cells = stretch.Location->CellStorage();
        for (std::size_t i = stretch.First; i < stretch.End; ++i) {
            if (i + 24 < stretch.End) cells[i + 24].Hosts.PrefetchHostsToReindex();
            cells[i].Hosts.Normalize();
        }
    }
}
