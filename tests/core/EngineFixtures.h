#pragma once
// Shared fixtures for the engine tests: a message recorder, a run state with
// queued draws, and an invariant check over a whole simulation.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AreaRun.h"
#include "MessageSink.h"
#include "Simulation.h"

class CRecordingSink : public CMessageSink {
public:
    void LogMessage(const std::string& text, LogKind kind) override { Messages.emplace_back(text, kind); }

    bool Has(const std::string& text) const
    {
        return std::any_of(Messages.begin(), Messages.end(), [&](const auto& m) { return m.first == text; });
    }
    int CountStartingWith(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                              [&](const auto& m) { return m.first.rfind(prefix, 0) == 0; }));
    }

    std::vector<std::pair<std::string, LogKind>> Messages;
};

namespace EngineFixtures {

// Every host of every group population is where its indices say, every
// cell's hosts point back to it, and the hosts add up: living plus dead plus
// removed equals every host ever created. Cells are in order between steps;
// a group's array may be out of order until the group next moves, and its
// positions must still be right.
inline void ExpectConsistent(CSimulation& simulation)
{
    std::size_t living = 0;
    std::size_t inCells = 0;
    std::size_t records = 0;
    std::vector<const CAreaRun*> seen;
    for (const CAreaRun* area : simulation.AreaItems()) {
        if (!area || std::find(seen.begin(), seen.end(), area) != seen.end()) continue;
        seen.push_back(area);
        records += area->RemovedInNoCell.size();
        for (const auto& group : area->Groups) {
            for (int i = 0; i < group->Hosts.Size(); ++i) {
                CHuman* host = group->Hosts.At(i);
                ASSERT_EQ(group->Hosts.PositionOf(host), i);
                ASSERT_EQ(simulation.State().Tables.GroupOf(*host), group.get());
                ASSERT_NE(host->Stage, InfectionStage::Dead);
                if (host->InCell()) {
                    ASSERT_NE(host->CurrentCell, nullptr);
                    ASSERT_TRUE(host->CurrentCell->Hosts.Contains(host));
                }
            }
            living += static_cast<std::size_t>(group->Hosts.Size());
        }
        auto countCell = [&](const CLocationCell& cell) {
            ASSERT_TRUE(cell.Hosts.IsNormalized());
            for (int i = 0; i < cell.Hosts.Size(); ++i) {
                const CHuman* host = CHostArena::HostAt(cell.Hosts.Data()[i]);
                ASSERT_EQ(host->CurrentCell, &cell);
                ASSERT_EQ(host->CurrentCell->Hosts.PositionOf(host), i);
                ASSERT_TRUE(host->InGroup());
                // A cell the steps pass by must hold nobody who is ill or immune.
                if (!cell.MayHoldIll()) {
                    ASSERT_EQ(host->Stage, InfectionStage::Susceptible);
                }
                // And one the mixing step passes by, nobody who is ill.
                if (!cell.MayHoldInfected()) {
                    ASSERT_FALSE(IsIllStage(host->Stage)) << StageName(host->Stage);
                }
            }
            inCells += static_cast<std::size_t>(cell.Hosts.Size());
            records += cell.DeathRecords().size() + cell.RemovalRecords().size();
        };
        for (const auto& location : area->Locations) {
            countCell(*location);
            for (std::size_t i = 0; i < location->Cells().size(); ++i) {
                countCell(*location->Cells()[i]);
                // The counts placements read agree with the cells.
                ASSERT_EQ(location->CountedHosts(i), location->Cells()[i]->HostCount());
            }
        }
    }
    EXPECT_LE(inCells, living);
    EXPECT_EQ(living + records, simulation.State().Hosts.Count());
}

} // namespace EngineFixtures
