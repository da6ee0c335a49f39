/*
 * Builds one configuration's population and runs its cycles. The calls follow the order given in
 * the header. ResolveAndPrepareAreas maps each area item to a CAreaRun; items naming the same area
 * share one, kept in AreaRuns across calls, and memory is weighed before any area is prepared.
 * AllocateAll plans each item's hosts and creates them, PlaceAll places them, and
 * ResolveVectorsAndResponses binds the vectors and the response. RunCycle then applies the steps
 * area by area. Every part works through the one CRunState Run, which InfectionCourse, Steps and
 * ResponseDetection hold by reference; it is declared before them, so it is built first.
 */
#include "Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "MessageText.h"
#include "OutbraxDoc.h"
#include "Truncation.h"

using MessageText::Join;

CSimulation::CSimulation(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, CMessageSink* sink)
    : Doc(doc), Config(std::move(configuration)), Run(sink), InfectionCourse(Run), Steps(Run, InfectionCourse),
      ResponseDetection(Run)
{
}

// ReleaseHosts empties the group and cell arrays before the pool frees the hosts they point to.
CSimulation::~CSimulation() { ReleaseHosts(); }

CAreaRun* CSimulation::FindAreaRun(const CArea* area) const
{
    // The key is the area definition's address; areas that never got a run give null.
    const auto found = AreaRuns.find(area);
    return found == AreaRuns.end() ? nullptr : found->second.get();
}

void CSimulation::ResolveAndPrepareAreas()
{
    // Every run resolves its areas by name afresh.
    for (ConfigAreaItem& item : Config->ConfigAreas) item.Area.reset();
    // Items is rebuilt with one entry per area item, null where no area has the item's name.
    Items.clear();
    const CNameIndex<CAreaList> areas(Doc.Areas);
    std::vector<CAreaRun*> unprepared;
    for (ConfigAreaItem& item : Config->ConfigAreas) {
        std::shared_ptr<CArea> area = areas.Find(item.Name);
        item.Area = area;
        CAreaRun* areaRun = nullptr;
        if (area) {
            auto& slot = AreaRuns[area.get()];
            // Only an area met for the first time gets a new CAreaRun and is prepared; one kept
            // from an earlier call keeps its locations.
            if (!slot) {
                slot = std::make_unique<CAreaRun>(area);
                unprepared.push_back(slot.get());
            }
            areaRun = slot.get();
        }
        Items.push_back(areaRun);
    }
    for (const ConfigAreaItem& item : Config->ConfigAreas) Run.LogMessage(Join("Area: ", item.Name), LogKind::Info);
    // Weighing comes before PrepareLocations, so a bad_alloc is thrown before any location or host
    // is made.
    WeighPopulation(unprepared);
    for (CAreaRun* area : unprepared) area->PrepareLocations();
    // Links are resolved only once every area run exists, because a link may point to an area of a
    // later item.
    for (auto& [area, areaRun] : AreaRuns) ResolveLinks(*areaRun, areas);
}

void CSimulation::ResolveLinks(CAreaRun& area, const CNameIndex<CAreaList>& areas)
{
    auto entry = area.Area->LocationsForArea.begin();
    for (const auto& location : area.Locations) {
        // Location entries were made in the order of the area's entries,
        // skipping those whose location no longer exists.
        while (entry != area.Area->LocationsForArea.end() && entry->Location.Get().get() != location->Definition()) ++entry;
        // If the definition is not found, this location and all later ones keep their earlier
        // links.
        if (entry == area.Area->LocationsForArea.end()) break;
        location->Links().clear();
        // Multi-cell locations, and those without inter-area transport, are left with no links.
        if (!location->IsMultiCell() && location->Definition()->InterAreaTransport) {
            for (const AreaLocationLinksItem& link : entry->AreaLocationLinks) {
                CResolvedLink resolved{link.LinkAreaName, link.FractionToSendToThisLink, nullptr};
                const std::shared_ptr<CArea> target = areas.Find(link.LinkAreaName);
                // A link whose area or location is not found is still kept, with its name and
                // fraction and a null Target.
                if (CAreaRun* targetRun = target ? FindAreaRun(target.get()) : nullptr) {
                    resolved.Target = targetRun->FindLocation(link.LinkLocationName);
                }
                location->Links().push_back(std::move(resolved));
            }
        }
        ++entry;
    }
}

std::int64_t CSimulation::HostsForFraction(std::int32_t population, float fraction)
{
    const double exact = static_cast<double>(population) * static_cast<double>(fraction);
    // Example: population 7, fraction 0.5 gives 3.5, so 3500 thousandths; the remainder 500 is not
    // above 500, so the result is 3. Only a remainder of 501 or more adds one.
    std::int64_t thousandths = TruncateCount(exact * 1000.0);
    if (thousandths % 1000 > 500) thousandths += 1000;
    return thousandths / 1000;
}

void CSimulation::CreateHosts(CGroupPopulation& population, std::int64_t count)
{
    // A count of zero or less makes nothing.
    if (count <= 0) return;
    population.Hosts.Reserve(static_cast<int>(population.Hosts.Size() + count));
    // Both arrays are reserved once for the whole count before the loop.
    Run.Hosts.Reserve(static_cast<std::size_t>(count));
    const std::uint32_t groupNumber = Run.Tables.GroupNumber(&population);
    for (std::int64_t i = 0; i < count; ++i) {
        // Checked at i = 0 and every 4096 hosts after; a stop leaves the hosts made so far in the
        // group.
        Run.HonourStopEvery(i);
        CHuman* host = Run.NewHost();
        host->SetGroupNumber(groupNumber);
        population.Hosts.Append(host);
    }
}

CSimulation::CHostPlan CSimulation::PlanHosts(CAreaRun& area)
{
    const std::int32_t population = area.Area->Population;
    area.MakeGroupPopulations();
    CHostPlan plan;
    float fractionSum = 0.0f;
    for (const auto& group : area.Groups) {
        // Once the shares reach the population, later groups get no share.
        if (plan.Total >= population) break;
        const float fraction = group->PopulationFraction;
        const std::int64_t count = HostsForFraction(population, fraction);
        plan.Shares.push_back({group.get(), count});
        plan.Total += count;
        fractionSum += fraction;
    }
    // Example: population 7 with two groups of 0.5 gives shares 3 and 3, total 6. The summed
    // fraction 1.0 expects 7, so the largest group is forced the shortfall 7 - 6 = 1.
    const std::int64_t expected = HostsForFraction(population, fractionSum);
    if (plan.Total < expected && !area.Groups.empty()) {
        CGroupPopulation* largest = area.Groups.front().get();
        for (const auto& group : area.Groups) {
            // The comparison is strict, so among equal fractions the first group wins.
            if (group->PopulationFraction > largest->PopulationFraction) largest = group.get();
        }
        plan.Forced = largest;
        // The shortfall fills up to the population, not just to the expected count.
        plan.Shortfall = population - plan.Total;
        plan.Total += plan.Shortfall;
    }
    return plan;
}

void CSimulation::WeighPopulation(const std::vector<CAreaRun*>& unprepared)
{
    // Every area's hosts are counted before any cell or host is made, so
    // that a run too large for the machine ends before it has taken memory
    // it cannot use.
    CRunFootprint footprint;
    // Only areas prepared in this call add their footprint.
    for (const CAreaRun* area : unprepared) area->CountFootprint(footprint);
    for (CAreaRun* area : Items) {
        const std::int64_t hosts = area ? PlanHosts(*area).Total : 0;
        // The hosts of every item are added, so an area named by two items counts twice. The min
        // keeps the sum from passing INT64_MAX.
        if (hosts > 0) footprint.Hosts = std::min(footprint.Hosts, INT64_MAX - hosts) + hosts;
    }
    Run.EnsureMemoryFor(footprint);
}

void CSimulation::AllocateHosts(CAreaRun& area, const CHostPlan& plan, std::int64_t& hostSum, std::int64_t& byteSum)
{
    // The logged bytes are this size times the count, not memory measured.
    constexpr std::int64_t hostBytes = sizeof(CHuman);
    const std::int32_t population = area.Area->Population;
    std::int64_t bytes = 0;
    for (const auto& [group, count] : plan.Shares) {
        Run.LogMessage(Join(group->Name, ": Group  Hosts allocated ", count, " for fraction ", group->PopulationFraction,
                            " in Area ", area.Name(), " Defined Population ", population),
                       LogKind::Info);
        Run.LogMessage(Join(group->Name, ": Group  Bytes allocated for group = ", count * hostBytes), LogKind::Info);
        bytes += count * hostBytes;
        CreateHosts(*group, count);
    }
    if (plan.Forced != nullptr) {
        const std::int64_t shortfall = plan.Shortfall;
        Run.LogMessage(Join(plan.Forced->Name, ": Group  Hosts force allocated ", shortfall, " in Area ", area.Name(),
                            " Population ", population),
                       LogKind::Info);
        Run.LogMessage(Join(plan.Forced->Name, ": Group  Bytes allocated for group = ", shortfall * hostBytes),
                       LogKind::Info);
        bytes += shortfall * hostBytes;
        CreateHosts(*plan.Forced, shortfall);
    }
    Run.LogMessage(Join(area.Name(), ": Area  Total hosts allocated for area = ", plan.Total,
                        " for defined population of ", population),
                   LogKind::Info);
    Run.LogMessage(Join(area.Name(), ": Area  Total memory allocated for all groups in bytes = ", bytes), LogKind::Info);
    area.HostsAllocated = static_cast<std::int32_t>(plan.Total);
    area.BytesAllocated = bytes;
    hostSum += plan.Total;
    byteSum += bytes;
}

void CSimulation::AllocateAll()
{
    // The memory for these hosts was weighed when the areas were prepared.
    std::vector<CHostPlan> plans;
    // Every plan is made before any host is created. An area named by two items gets the same plan
    // and is allocated once per item.
    for (CAreaRun* area : Items) plans.push_back(area ? PlanHosts(*area) : CHostPlan{});

    std::int64_t hostSum = 0;
    std::int64_t byteSum = 0;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]) AllocateHosts(*Items[i], plans[i], hostSum, byteSum);
    }
    Run.LogMessage(Join(Config->Name, ": Run Configuration  Total hosts allocated for all areas = ", hostSum),
                   LogKind::Info);
    Run.LogMessage(
        Join(Config->Name, ": Run Configuration  Total memory allocated for all hosts in all groups in all areas = ",
             byteSum),
        LogKind::Info);
}

void CSimulation::PlaceAll()
{
    for (CAreaRun* area : Items) {
        if (!area) continue;
        Run.LogMessage(Join(area->Name(), ": Area - Assigning initial location for hosts."), LogKind::Info);
        Steps.PlaceInitially(*area);
    }
}

CVectorRun CSimulation::ResolveVector(ConfigVectorItem& item, const CNameIndex<CAreaList>& areas)
{
    CVectorRun vectorRun;
    vectorRun.Name = item.Name;
    // If no vector has this name, the run is returned with a null Vector and no places.
    vectorRun.Vector = Doc.Vectors.FindByName(item.Name);
    item.Vector = vectorRun.Vector;
    if (!vectorRun.Vector) return vectorRun;
    vectorRun.Disease = Doc.Diseases.FindByName(vectorRun.Vector->DiseaseName);
    item.Disease = vectorRun.Disease;
    for (const VectorAreaLocationsItem& place : vectorRun.Vector->VectorAreaLocations) {
        CVectorRun::Place resolved{place.VectorAreaName, nullptr, place.FractionInfectedPerCycle,
                                   place.CountInfectedPerCycle, place.VectorType};
        const std::shared_ptr<CArea> area = areas.Find(place.VectorAreaName);
        // A place whose area or location is missing keeps its name and numbers with a null
        // Location.
        if (CAreaRun* areaRun = area ? FindAreaRun(area.get()) : nullptr) {
            resolved.Location = areaRun->FindLocation(place.VectorLocationName);
        }
        vectorRun.Places.push_back(std::move(resolved));
    }
    return vectorRun;
}

void CSimulation::ResolveVectorsAndResponses()
{
    // A value below 1 (possible only through an edit during a pause) is not
    // used: the run keeps the value it had.
    if (Config->NumberOfCyclesPerDay >= 1) Run.CyclesPerDay = Config->NumberOfCyclesPerDay;
    Run.CyclesForRun = Config->NumberOfCyclesForRun;
    // This is the snapshot of area names that the vector and transport steps use.
    AreasInRun = CAreasOfRun(*Config);

    const CNameIndex<CAreaList> areas(Doc.Areas);
    std::vector<CVectorRun> resolved;
    std::vector<const ConfigVectorItem*> resolvedItems;
    for (ConfigVectorItem& item : Config->ConfigVectors) {
        const std::shared_ptr<CVector> vector = item.Vector.lock();
        CVectorRun* existing = nullptr;
        // A vector run is reused only for the same item object whose vector is still the same live
        // definition; otherwise it is resolved again.
        for (std::size_t i = 0; vector && i < VectorRunItems.size(); ++i) {
            if (VectorRunItems[i] == &item && VectorRuns[i].Vector == vector) existing = &VectorRuns[i];
        }
        resolved.push_back(existing ? std::move(*existing) : ResolveVector(item, areas));
        resolvedItems.push_back(&item);
    }
    // Vector runs of items no longer in the configuration are dropped here.
    VectorRuns = std::move(resolved);
    VectorRunItems = std::move(resolvedItems);

    for (ConfigResponseItem& item : Config->ConfigResponses) {
        // Items still holding a live response are skipped. Only newly found responses get their
        // AlertScore reset and are held in ResponsesInUse.
        if (!item.Response.expired()) continue;
        std::shared_ptr<CResponse> response = Doc.Responses.FindByName(item.Name);
        item.Response = response;
        if (!response) continue;
        response->AlertScore = 0.0f;
        ResponsesInUse.push_back(response);
    }
    // Only the first response item drives detection; null when there is none or its name was not
    // found.
    ResponseDetection.SetResponse(Config->ConfigResponses.empty() ? nullptr
                                                                   : Config->ConfigResponses.front().Response.lock());
    // Rates are refreshed for every area run in the map, not only those named by the items.
    for (const auto& [area, areaRun] : AreaRuns) areaRun->RefreshRates();
}

template <class Step>
void CSimulation::ForEachArea(Step&& step)
{
    for (CAreaRun* area : Items) {
        if (!area) continue;
        // The stop check runs before each area, so a stop request ends the cycle between areas.
        Run.HonourStop();
        step(*area);
    }
}

void CSimulation::RunCycle()
{
    // Each step runs over all areas before the next step starts. Vectors infect after the stage
    // step and before mixing.
    ForEachArea([&](CAreaRun& area) { Steps.StageStep(area, ResponseDetection); });
    for (const CVectorRun& vector : VectorRuns) {
        Run.HonourStop();
        vector.Apply(AreasInRun, Run, InfectionCourse);
    }
    ForEachArea([&](CAreaRun& area) { Steps.MixStep(area); });
    ForEachArea([&](CAreaRun& area) { Steps.DrawStep(area); });
    ForEachArea([&](CAreaRun& area) { Steps.TransportStep(area, AreasInRun); });
    ForEachArea([&](CAreaRun& area) { Steps.ExchangeStep(area); });
    ForEachArea([&](CAreaRun& area) { Steps.RemovalAdditionStep(area); });
    ForEachArea([&](CAreaRun& area) { Steps.MoveStep(area); });
    // The countdown runs once per cycle, after every step.
    ResponseDetection.CountDown();
}

void CSimulation::ReleaseHosts()
{
    for (auto& [area, areaRun] : AreaRuns) {
        for (const auto& group : areaRun->Groups) {
            group->Hosts.Clear();
            // The movement index is reset so a new population starts its movement from the
            // beginning.
            group->MovementCycleIndex = 0;
        }
        for (const auto& location : areaRun->Locations) {
            location->ClearHosts();
            location->ClearRecords();
            for (CLocationCell* cell : location->Cells()) {
                cell->ClearHosts();
                cell->ClearRecords();
            }
        }
        areaRun->RemovedInNoCell.clear();
    }
    Run.Hosts.Release();
    // Identifiers restart at 1 only after the pool has freed every host.
    Run.NextHostId = 1;
}
