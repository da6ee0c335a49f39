#pragma once
// Two areas of a model as a run holds them, without the engine's cycle:
// tests put hosts in stages, add death and removal records by hand, and then
// take totals, write results and read them back.

#include <memory>
#include <vector>

#include "AreaRun.h"
#include "HostPool.h"
#include "OutbraxDoc.h"

namespace RunFilesFixture {

// Each area has one group, a single-cell location "Home" and a multi-cell
// location "School" of three cells. The configuration "Base" runs Northtown
// and then Southtown.
class CTwoTowns {
public:
    CTwoTowns()
    {
        Configuration = std::make_shared<CRunConfiguration>("Base");
        Doc.Configurations.AddTail(Configuration);
        auto group = std::make_shared<CGroup>("Residents");
        auto home = std::make_shared<CLocation>("Home");
        auto school = std::make_shared<CLocation>("School", 10, 20, 3);
        for (const char* name : {"Northtown", "Southtown"}) {
            auto area = std::make_shared<CArea>(name);
            area->AddGroupEntry(group);
            area->AddLocationEntry(home);
            area->AddLocationEntry(school);
            Doc.Areas.AddTail(area);
            Configuration->ConfigAreas.emplace_back(name);
            auto run = std::make_unique<CAreaRun>(area);
            run->PrepareLocations();
            run->MakeGroupPopulations();
            Items.push_back(run.get());
            Runs.push_back(std::move(run));
        }
    }

    CAreaRun& North() { return *Runs[0]; }
    CAreaRun& South() { return *Runs[1]; }
    CLocationCell& Home(CAreaRun& area) { return *area.Locations[0]; }
    CLocationCell& SchoolCell(CAreaRun& area, int cell) { return *area.Locations[1]->Cells().at(cell); }

    // Adds count living hosts in stage to the area's group.
    void AddHosts(CAreaRun& area, int count, InfectionStage stage)
    {
        for (int i = 0; i < count; ++i) {
            CHuman& host = *Hosts.New(static_cast<HostId>(Hosts.Count()));
            host.Stage = stage;
            area.Groups.front()->Hosts.Append(&host);
        }
    }

    static void AddDeaths(CLocationCell& cell, int count)
    {
        for (int i = 0; i < count; ++i) cell.DeathRecords().push_back({nullptr, 0, 0.0f});
    }
    static void AddRemovals(RemovalRecordList& records, int count)
    {
        for (int i = 0; i < count; ++i) records.push_back({nullptr, 0, 0.0f});
    }

    COutbraxDoc Doc;
    std::shared_ptr<CRunConfiguration> Configuration;
    // Declared before the runs, whose arrays point into it.
    CHostPool Hosts;
    std::vector<std::unique_ptr<CAreaRun>> Runs;
    // What CSimulation::AreaItems() gives: one entry per area item.
    std::vector<CAreaRun*> Items;
};

} // namespace RunFilesFixture
