/*
 * Runs the example model through the engine's set-up steps and a number of cycles, optionally
 * checking after each one that every host is still accounted for. It also shows that the seed
 * fixes a run: the same seed gives the same final random state and messages, and another seed
 * gives other messages.
 */
#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "TestSupport.h"

namespace {

std::unique_ptr<COutbraxDoc> LoadExample()
{
    CModelFile::LoadResult loaded = CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
    EXPECT_TRUE(loaded.Doc) << loaded.Error;
    return std::move(loaded.Doc);
}

struct RunOutcome {
    std::uint32_t FinalState;
    std::vector<std::pair<std::string, LogKind>> Messages;
};

RunOutcome RunExample(std::uint32_t seed, int cycles, bool checkEveryCycle)
{
    std::unique_ptr<COutbraxDoc> doc = LoadExample();
    CRecordingSink sink;
    CSimulation simulation(*doc, doc->Configurations.FindByName("Baseline"), &sink);
    // The seed is set before any set-up step, so any draw those steps make comes from it too.
    simulation.State().Random.Seed(seed);
    simulation.ResolveAndPrepareAreas();
    simulation.AllocateAll();
    simulation.PlaceAll();
    simulation.ResolveVectorsAndResponses();
    if (checkEveryCycle) EngineFixtures::ExpectConsistent(simulation);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // The test advances the cycle number by hand before each cycle, since no session runs
        // here.
        simulation.State().CurrentCycle = cycle;
        simulation.RunCycle();
        if (checkEveryCycle) EngineFixtures::ExpectConsistent(simulation);
    }
    return {simulation.State().Random.GetState(), sink.Messages};
}

TEST(Simulation, ExampleRunKeepsEveryHostAccountedFor) { RunExample(7, 90, true); }

TEST(Simulation, SameSeedSameRun)
{
    const RunOutcome first = RunExample(12345, 60, false);
    const RunOutcome second = RunExample(12345, 60, false);
    EXPECT_EQ(first.FinalState, second.FinalState);
    EXPECT_EQ(first.Messages, second.Messages);
    const RunOutcome other = RunExample(54321, 60, false);
    EXPECT_NE(first.Messages, other.Messages);
}

} // namespace
