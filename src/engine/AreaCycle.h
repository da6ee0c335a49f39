#pragma once
// The per-area steps of one cycle, in the order a cycle runs them: stages
// advance, hosts mix, are drawn into draw locations, travel along linkages,
// are exchanged between cells, are removed and added, and move on along
// their movement cycles. (Vectors act between the stage and mixing steps.)
//
// Every step leaves the cells' host arrays it changed in order, so that a
// host's position in its cell is read from its CellIndex between steps. A
// group's array is put in order once a cycle, when the group moves: deaths,
// removals and additions leave it out of order until then (its positions
// stay right).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LocationCell.h"

class CAreaRun;
class CAreasOfRun;
class CCellPipeline;
class CDrawLookahead;
class CHuman;
class CGroupPopulation;
class CInfectionCourse;
class CMoveApplier;
class CResponseDetection;
class CRunState;

class CAreaCycle {
public:
    CAreaCycle(CRunState& run, CInfectionCourse& course);
    ~CAreaCycle();
    CAreaCycle(const CAreaCycle&) = delete;
    CAreaCycle& operator=(const CAreaCycle&) = delete;

    void StageStep(CAreaRun& area, CResponseDetection& detection);
    void MixStep(CAreaRun& area);
    void DrawStep(CAreaRun& area);
    // Hosts travel only along linkages to areas of the run.
    void TransportStep(CAreaRun& area, const CAreasOfRun& areasOfRun);
    void ExchangeStep(CAreaRun& area);
    void RemovalAdditionStep(CAreaRun& area);
    void MoveStep(CAreaRun& area);

    // Places every host of the area where its movement cycle stands, without
    // advancing it (the start of a run).
    void PlaceInitially(CAreaRun& area);

    // A real expected count made whole: one draw, always, then the
    // fractional part decides.
    std::int64_t RandomRounding(double expected);

    // A stretch of an area's walk through its cells: the location entries
    // [FirstLocation, EndLocation) and, of a multi-cell one, the cells
    // [FirstCell, EndCell).
    struct CWalkPiece {
        std::size_t FirstLocation;
        std::size_t EndLocation;
        std::size_t FirstCell;
        std::size_t EndCell;
    };

private:
    // Where the hosts of a group go in one move: the location of that name
    // in the group's area, or in the area a travelled host is in.
    struct CMoveTargets {
        const std::string& Name;
        CAreaRun* HomeArea;
        // The area the last host was in, and the location found there.
        CAreaRun* LastArea;
        CLocationCell* LastTarget;
        // How LastTarget places hosts, when it has several cells.
        CLocationCell::CPlacement Placement;
        // The area of the last host that was noted in AreasLeft.
        CAreaRun* LeftArea;
        // The cell the last host left, and its siblings.
        CLocationCell::CSiblings Left{};
        // The group's array, and the first position whose host's field is
        // still to be set.
        CHostArray* Group = nullptr;
        int FieldsFrom = 0;

        void Target(CLocationCell* location)
        {
            LastTarget = location;
            if (location != nullptr && location->IsMultiCell()) Placement = location->Placement();
        }
    };
    static constexpr int MoveBatch = 64;

    // Moves every host of every group of the area, each group's movement
    // cycle advanced first when `advance`, then puts the arrays they left
    // in order.
    void MoveGroups(CAreaRun& area, bool advance);
    // The pipeline of the stage and mixing steps, when the run may use more
    // than one thread.
    CCellPipeline* Pipeline();
    // Cuts the area's walk through its cells into Pieces, for the pipeline.
    void CutIntoPieces(CAreaRun& area);
    static constexpr std::size_t PieceHosts = 4096;
    void MoveGroup(CAreaRun& area, CGroupPopulation& population);
    // The move of a group with the departures and arrivals carried out on
    // the applier's thread.
    void MoveGroupInChunks(const CHostArena::Number* hosts, int count, CMoveTargets& targets, CDrawLookahead& draws);
    // Gives each host of [first, end) its destination (none: it stays) and
    // counts it there. Without `departures` each host leaves its cell on the
    // spot; with them, the cell it leaves is counted and noted instead.
    void ChooseDestinations(const CHostArena::Number* hosts, int first, int end, int count, CMoveTargets& targets,
                            CDrawLookahead& draws, CLocationCell** destinations,
                            CLocationCell** departures = nullptr);
    void MoveBatchOfHosts(const CHostArena::Number* hosts, int count, CLocationCell* const* destinations);
    // Puts in order every host array of the areas that hosts moved out of.
    void NormalizeCellsLeft();
    // Puts in order the cells of the Stretches nobody has taken yet, taking
    // them one by one by counting `next` up.
    void NormalizeStretches(std::atomic<std::size_t>& next) const;
    void Remove(CGroupPopulation& population, std::int64_t count);
    void Add(CGroupPopulation& population, std::int64_t count);
    void Exchange(CLocationCell& location);
    double YearlyRateExpectation(std::size_t hosts, float ratePerYear) const;

    CRunState& Run;
    CInfectionCourse& Course;
    // The areas hosts left cells of in the current move (some more than once).
    std::vector<CAreaRun*> AreasLeft;
    // The run's second thread, when it may use more than one: it carries
    // out moves and prepares the cells of the stage and mixing steps. Made
    // at the first step that uses it.
    std::unique_ptr<CMoveApplier> Applier;
    std::unique_ptr<CCellPipeline> Cells;
    std::vector<CWalkPiece> Pieces;
    // Cells of a multi-cell location to put in order after a move.
    struct CCellStretch {
        CLocationCell* Location;
        std::size_t First;
        std::size_t End;
    };
    static constexpr std::size_t StretchCells = 1024;
    std::vector<CCellStretch> Stretches;
};
