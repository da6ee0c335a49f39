#pragma once
// The population and the cycle of one run of a configuration, without the
// thread, the files and the windows around it: the areas of the
// configuration made ready and populated, the vectors and the response that
// take part, and the eight steps of a cycle over all areas.
//
// The run keeps every definition it uses alive (areas, groups, locations,
// diseases, vectors, responses), so a definition deleted while the run
// exists is never read after it is freed.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "AreaCycle.h"
#include "AreaRun.h"
#include "AreasOfRun.h"
#include "InfectionCourse.h"
#include "NameIndex.h"
#include "ResponseDetection.h"
#include "RunState.h"
#include "VectorRun.h"

class CAreaList;
class COutbraxDoc;
class CRunConfiguration;
class ConfigVectorItem;
class CResponse;

class CSimulation {
public:
    CSimulation(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, CMessageSink* sink);
    ~CSimulation();
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;

    // The start of a run, in this order.
    void ResolveAndPrepareAreas();
    void AllocateAll();
    void PlaceAll();
    void ResolveVectorsAndResponses();

    // One cycle: the eight steps over every area of the configuration, then
    // the alert countdown. CurrentCycle is the caller's to advance.
    void RunCycle();

    // Frees every host and empties every array; the next host is number 1.
    void ReleaseHosts();

    // The area of each area item of the configuration, in item order; none
    // for an item whose area was not found.
    const std::vector<CAreaRun*>& AreaItems() const { return Items; }
    CAreaRun* FindAreaRun(const CArea* area) const;
    const std::vector<CVectorRun>& Vectors() const { return VectorRuns; }
    // The names of the configuration's areas, as of the start or the last
    // pause.
    const CAreasOfRun& AreasOfRun() const { return AreasInRun; }

    CRunState& State() { return Run; }
    CAreaCycle& Cycle() { return Steps; }
    CInfectionCourse& Course() { return InfectionCourse; }
    CResponseDetection& Detection() { return ResponseDetection; }
    const CRunConfiguration& Configuration() const { return *Config; }

    // Hosts of one group entry of an area, by fraction, rounded on the
    // first three decimals.
    static std::int64_t HostsForFraction(std::int32_t population, float fraction);

private:
    // The hosts allocation gives an area: a share for each group entry in
    // order until the population is reached, then the shortfall of the
    // rounding for the entry with the largest fraction.
    struct CHostPlan {
        std::vector<std::pair<CGroupPopulation*, std::int64_t>> Shares;
        CGroupPopulation* Forced = nullptr;
        std::int64_t Shortfall = 0;
        std::int64_t Total = 0;
    };
    CHostPlan PlanHosts(CAreaRun& area);
    // Before the areas are prepared: throws std::bad_alloc when the machine
    // cannot hold what they and every item's hosts will take.
    void WeighPopulation(const std::vector<CAreaRun*>& unprepared);
    // Makes the planned hosts, logging each share and the area's totals.
    void AllocateHosts(CAreaRun& area, const CHostPlan& plan, std::int64_t& hostSum, std::int64_t& byteSum);
    void CreateHosts(CGroupPopulation& population, std::int64_t count);
    void ResolveLinks(CAreaRun& area, const CNameIndex<CAreaList>& areas);
    CVectorRun ResolveVector(ConfigVectorItem& item, const CNameIndex<CAreaList>& areas);
    template <class Step>
    void ForEachArea(Step&& step);

    COutbraxDoc& Doc;
    std::shared_ptr<CRunConfiguration> Config;
    CRunState Run;
    CInfectionCourse InfectionCourse;
    CAreaCycle Steps;
    CResponseDetection ResponseDetection;
    std::map<const CArea*, std::unique_ptr<CAreaRun>> AreaRuns;
    std::vector<CAreaRun*> Items;
    CAreasOfRun AreasInRun;
    std::vector<CVectorRun> VectorRuns;
    std::vector<const ConfigVectorItem*> VectorRunItems;
    std::vector<std::shared_ptr<CResponse>> ResponsesInUse;
};
