#pragma once
// Small models built in code for the engine tests, and the arithmetic that
// turns a wanted random outcome into the 15-bit draw that produces it.
//
// A test builds the definitions it needs, starts the run (areas prepared,
// hosts allocated and placed, vectors and response resolved) and then calls
// single steps on the run's objects, queuing draws where the outcome must be
// exact.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "OutbraxDoc.h"

namespace EngineModel {

// The draw that makes RandomInteger(low, low + range) return low + offset
// (one-draw form, range up to 32766).
inline int DrawForOffset(std::int64_t range, std::int64_t offset)
{
    if (range == 0) return 0;
    return static_cast<int>(std::llround(static_cast<double>(offset) * CRandom::MaxDraw / static_cast<double>(range)));
}

// The draw that picks position `position` among `count` hosts.
inline int DrawPicking(int count, int position) { return DrawForOffset(count - 1, position); }

// The draw that picks the partner at `partner` among `count` hosts when the
// source at `source` is stepped over.
inline int DrawPickingPartner(int count, int source, int partner)
{
    return DrawForOffset(count - 2, partner < source ? partner : partner - 1);
}

// The largest draw whose fraction draw / 32767 is at most f.
inline int DrawAtMost(double f) { return static_cast<int>(std::floor(f * CRandom::MaxDraw)); }

class CTestModel {
public:
    CTestModel() : Config(std::make_shared<CRunConfiguration>("Run"))
    {
        Config->NumberOfCyclesPerDay = 1;
        Doc.Configurations.AddTail(Config);
    }

    std::shared_ptr<CDisease> AddDisease(const std::string& name)
    {
        auto disease = std::make_shared<CDisease>(name);
        Doc.Diseases.AddTail(disease);
        return disease;
    }

    std::shared_ptr<CLocation> AddLocation(const std::string& name, int cells = 1, int average = 1000000,
                                           int maximum = 1000000)
    {
        auto location = std::make_shared<CLocation>(name, average, maximum, cells);
        Doc.Locations.AddTail(location);
        return location;
    }

    std::shared_ptr<CGroup> AddGroup(const std::string& name, const std::vector<std::shared_ptr<CLocation>>& cycle)
    {
        auto group = std::make_shared<CGroup>(name);
        for (const auto& location : cycle) group->AppendMovementStep(location);
        Doc.Groups.AddTail(group);
        return group;
    }

    // An area; with inConfiguration it also takes part in the run.
    std::shared_ptr<CArea> AddArea(const std::string& name, int population, bool inConfiguration = true)
    {
        auto area = std::make_shared<CArea>(name, population);
        Doc.Areas.AddTail(area);
        if (inConfiguration) Config->ConfigAreas.emplace_back(name);
        return area;
    }

    // An area made of the given locations, in this order.
    std::shared_ptr<CArea> AddArea(const std::string& name, int population,
                                   const std::vector<std::shared_ptr<CLocation>>& locations,
                                   bool inConfiguration = true)
    {
        auto area = AddArea(name, population, inConfiguration);
        for (const auto& location : locations) area->AddLocationEntry(location);
        return area;
    }

    // The group's share of the area, with no removal or addition unless asked.
    static GroupsForAreaItem& Populate(CArea& area, const std::shared_ptr<CGroup>& group, float fraction,
                                       float removalRate = 0.0f, float additionRate = 0.0f)
    {
        GroupsForAreaItem& entry = area.AddGroupEntry(group);
        entry.SetPopulationFraction(fraction);
        entry.RemovalRate = removalRate;
        entry.AdditionRate = additionRate;
        return entry;
    }

    std::shared_ptr<CVector> AddVector(const std::string& name, const std::string& diseaseName)
    {
        auto vector = std::make_shared<CVector>(name);
        vector->DiseaseName = diseaseName;
        Doc.Vectors.AddTail(vector);
        Config->ConfigVectors.emplace_back(name);
        return vector;
    }

    std::shared_ptr<CResponse> AddResponse(const std::string& name)
    {
        auto response = std::make_shared<CResponse>(name);
        Doc.Responses.AddTail(response);
        Config->ConfigResponses.emplace_back(name);
        return response;
    }

    // The run object alone, for tests of the steps that start a run.
    CSimulation& Create(std::uint32_t seed = 1)
    {
        Simulation = std::make_unique<CSimulation>(Doc, Config, &Sink);
        Simulation->State().Random.Seed(seed);
        return *Simulation;
    }

    // Prepares, allocates and places the run, then resolves its vectors and
    // response, as the run driver does before its first cycle.
    CSimulation& Start(std::uint32_t seed = 1)
    {
        Create(seed);
        Simulation->ResolveAndPrepareAreas();
        Simulation->AllocateAll();
        Simulation->PlaceAll();
        Simulation->ResolveVectorsAndResponses();
        Sink.Messages.clear();
        return *Simulation;
    }

    CRunState& Run() { return Simulation->State(); }
    CRandom& Random() { return Simulation->State().Random; }
    CAreaRun& AreaRun(std::size_t item = 0) { return *Simulation->AreaItems().at(item); }
    CLocationCell& Location(const std::string& name, std::size_t item = 0)
    {
        CLocationCell* location = AreaRun(item).FindLocation(name);
        EXPECT_NE(location, nullptr) << name;
        return *location;
    }
    CGroupPopulation& Group(const std::string& name, std::size_t item = 0)
    {
        CGroupPopulation* group = AreaRun(item).FindGroup(name);
        EXPECT_NE(group, nullptr) << name;
        return *group;
    }

    COutbraxDoc Doc;
    std::shared_ptr<CRunConfiguration> Config;
    CRecordingSink Sink;
    std::unique_ptr<CSimulation> Simulation;
};

// The hosts of an array in order.
inline std::vector<CHuman*> HostsOf(CHostArray& hosts)
{
    std::vector<CHuman*> result;
    for (int i = 0; i < hosts.Size(); ++i) result.push_back(hosts.At(i));
    return result;
}

inline std::vector<HostId> IdsOf(CHostArray& hosts)
{
    std::vector<HostId> ids;
    for (int i = 0; i < hosts.Size(); ++i) ids.push_back(hosts.At(i)->Id());
    return ids;
}

} // namespace EngineModel
