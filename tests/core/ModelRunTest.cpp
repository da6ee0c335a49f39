// The run driver on its thread: display cycles, pause, resume and stop, the
// questions it asks, refused runs, teardown while alive, and reproducibility
// from the seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "ModelFile.h"
#include "RunSession.h"
#include "OutbraxDoc.h"
#include "RunLogFile.h"
#include "TestRunDriver.h"
#include "TestSupport.h"

namespace {

using namespace std::chrono_literals;

class ModelRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CModelFile::LoadResult loaded =
            CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
        ASSERT_TRUE(loaded.Doc) << loaded.Error;
        Doc = std::move(loaded.Doc);
        Config = Doc->Configurations.FindByName("Baseline");
        ASSERT_TRUE(Config);
    }

    std::string Base(const std::string& name = "run") const { return (Scratch.Path() / name).string(); }

    std::unique_ptr<CRunSession> MakeRun(CTestDriver& host, std::uint32_t seed = 99, int threads = 1)
    {
        CRunSession::Setup options;
        options.ModelPath = (Scratch.Path() / "twotowns.obmf").string();
        options.Seed = seed;
        options.Threads = threads;
        options.StartTime = 1165000000;
        options.Snapshot = false;
        return std::make_unique<CRunSession>(*Doc, Config, options, &host);
    }

    TestSupport::CScratchDir Scratch;
    std::unique_ptr<COutbraxDoc> Doc;
    std::shared_ptr<CRunConfiguration> Config;
};

TEST_F(ModelRunTest, DisplayCyclesAndTheFinalOne)
{
    struct Case {
        int Cycles;
        int Interval;
        std::vector<int> Displays;
        std::string Completion;
    };
    const Case cases[] = {
        {20, 7, {0, 7, 14, 20}, "Operational Run Cycle Completed for: Baseline Total cycles: 20 Total Days: 6"},
        {20, 10, {0, 10}, "Operational Run Cycle Completed for: Baseline Total cycles: 20 Total Days: 6"},
        {1, 1, {0}, "Operational Run Cycle Completed for: Baseline Total cycles: 1 Total Days: 0"},
    };
    for (const Case& c : cases) {
        Config->NumberOfCyclesForRun = c.Cycles;
        Config->DisplayInterval = c.Interval;
        CTestDriver host(Base());
        auto run = MakeRun(host);
        run->Start();
        run->Wait();
        EXPECT_TRUE(run->Completed());
        EXPECT_EQ(host.Displays, c.Displays) << c.Cycles << "/" << c.Interval;
        EXPECT_EQ(Config->Totals.Count(), c.Displays.size());
        EXPECT_TRUE(host.SawStatus(c.Completion));
        EXPECT_TRUE(host.SawStatus("Random seed: 99"));
        EXPECT_EQ(host.Finished, 1);
        EXPECT_EQ(host.LogShown, 1);
        ASSERT_FALSE(host.Messages.empty());
        EXPECT_EQ(host.Messages.back(), "Run completed using configuration: Baseline \nSee: " + Base() + ".rpx");
    }
}

TEST_F(ModelRunTest, StopWhilePausedAtTheTopOfACycle)
{
    Config->NumberOfCyclesForRun = 90;
    Config->DisplayInterval = 10;
    CTestDriver host(Base());
    host.OnStatus = [](CRunSession& run, const std::string& text) {
        if (text == "*** Model Iteration number: 24") run.Pause();
    };
    auto run = MakeRun(host);
    run->Start();
    ASSERT_TRUE(run->WaitUntilPaused(10s));
    EXPECT_EQ(run->CurrentCycle(), 25);
    EXPECT_TRUE(run->IsRunning());
    run->Stop();
    run->Wait();
    EXPECT_FALSE(host.SawStatus("*** Model Iteration number: 25"));
    EXPECT_EQ(host.Displays, (std::vector<int>{0, 10, 20, 25}));
    EXPECT_TRUE(host.SawStatus("Operational Run Cycle Completed for: Baseline Total cycles: 25 Total Days: 8"));
    const std::string results = TestSupport::ReadFile(Base() + ".rpx");
    EXPECT_NE(results.find("\n25; \n"), std::string::npos);
    EXPECT_EQ(results.find("\n30; \n"), std::string::npos);
    EXPECT_FALSE(run->IsRunning());
}

// A stop request is honoured inside a cycle, between the pieces of work the
// steps leave whole: here between two infection sources of one mixing, in a
// cycle where the unstopped run has more sources after the first. The run
// ends as after a stop between cycles, with whole files, and what it logged
// before the stop is what the unstopped run logs.
TEST_F(ModelRunTest, StopInsideACycleEndsItPartWay)
{
    Config->NumberOfCyclesForRun = 60;
    Config->DisplayInterval = 5;
    const std::string source = "Host ID -  Infection source";
    auto iteration = [](int cycle) { return "*** Model Iteration number: " + std::to_string(cycle); };
    CTestDriver whole(Base("whole"));
    auto unstopped = MakeRun(whole);
    unstopped->Start();
    unstopped->Wait();
    // The first cycle in which two hosts or more infect others.
    int cycle = -1;
    std::size_t firstSource = 0;
    for (int c = 0; c < 60 && cycle < 0; ++c) {
        const auto from = std::find(whole.Statuses.begin(), whole.Statuses.end(), iteration(c));
        const auto to = std::find(from, whole.Statuses.end(), iteration(c + 1));
        const auto sources = std::count_if(from, to, [&](const std::string& s) { return s.find(source) != s.npos; });
        if (sources < 2) continue;
        cycle = c;
        firstSource = static_cast<std::size_t>(
            std::find_if(from, to, [&](const std::string& s) { return s.find(source) != s.npos; }) -
            whole.Statuses.begin());
    }
    ASSERT_GE(cycle, 5);

    CTestDriver host(Base());
    host.OnStatus = [&](CRunSession& run, const std::string& text) {
        if (host.Statuses.size() == firstSource + 1 && text.find(source) != text.npos) run.Stop();
    };
    auto run = MakeRun(host);
    run->Start();
    run->Wait();
    EXPECT_TRUE(run->Completed());
    ASSERT_GT(host.Statuses.size(), firstSource);
    EXPECT_TRUE(std::equal(host.Statuses.begin(), host.Statuses.begin() + static_cast<std::ptrdiff_t>(firstSource) + 1,
                           whole.Statuses.begin()));
    // Nothing more of the cycle: the next status ends the run.
    const std::string completion = "Operational Run Cycle Completed for: Baseline Total cycles: " +
                                   std::to_string(cycle) + " Total Days: " + std::to_string(cycle / 3);
    ASSERT_GT(host.Statuses.size(), firstSource + 1);
    EXPECT_EQ(host.Statuses[firstSource + 1], completion);
    std::vector<int> displays;
    for (int c = 0; c < cycle; c += 5) displays.push_back(c);
    EXPECT_EQ(host.Displays, displays);
    const std::string results = TestSupport::ReadFile(Base() + ".rpx");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), '\n');
    EXPECT_EQ(results.find("\n" + std::to_string(cycle) + "; \n"), std::string::npos);
}

// Stopped while the hosts are placed, the run ends before its first cycle.
TEST_F(ModelRunTest, StopWhileTheHostsArePlacedEndsBeforeTheFirstCycle)
{
    CTestDriver host(Base());
    host.OnStatus = [](CRunSession& run, const std::string& text) {
        if (text == "Northtown: Area - Assigning initial location for hosts.") run.Stop();
    };
    auto run = MakeRun(host);
    run->Start();
    run->Wait();
    EXPECT_TRUE(run->Completed());
    EXPECT_FALSE(host.SawStatus("Southtown: Area - Assigning initial location for hosts."));
    EXPECT_FALSE(host.SawStatus("*** Model Iteration number: 0"));
    EXPECT_TRUE(host.SawStatus("Operational Run Cycle Completed for: Baseline Total cycles: 0 Total Days: 0"));
    EXPECT_TRUE(host.Displays.empty());
}

TEST_F(ModelRunTest, PauseAndResumeRunsToTheEnd)
{
    Config->NumberOfCyclesForRun = 30;
    Config->DisplayInterval = 10;
    CTestDriver host(Base());
    host.OnStatus = [](CRunSession& run, const std::string& text) {
        if (text == "*** Model Iteration number: 12") run.Pause();
    };
    auto run = MakeRun(host);
    run->Start();
    ASSERT_TRUE(run->WaitUntilPaused(10s));
    // A display interval edited below 1 during the pause is not used.
    Config->DisplayInterval = 0;
    run->Resume();
    run->Wait();
    EXPECT_TRUE(run->Completed());
    EXPECT_EQ(host.Displays, (std::vector<int>{0, 10, 20}));
    EXPECT_TRUE(host.SawStatus(
        "Baseline: Run Configuration  A value below 1 was ignored; the run keeps its previous value."));
    EXPECT_TRUE(host.SawStatus("Operational Run Cycle Completed for: Baseline Total cycles: 30 Total Days: 10"));
}

// The same seed gives the same results file and the same log, on the run's
// own thread or the caller's, and whatever number of threads the run uses.
TEST_F(ModelRunTest, TheSameSeedGivesTheSameResults)
{
    Config->NumberOfCyclesForRun = 45;
    struct Case {
        int Threads;
        bool OnCallersThread;
    };
    const Case cases[] = {{1, false}, {1, false}, {1, true}, {2, false}, {3, true}};
    std::vector<std::string> results;
    std::vector<std::vector<std::string>> logs;
    for (const Case& c : cases) {
        const std::string base = Base("seeded" + std::to_string(results.size()));
        CTestDriver host(base);
        auto run = MakeRun(host, 2026, c.Threads);
        if (c.OnCallersThread) {
            ASSERT_TRUE(run->Prepare());
            EXPECT_TRUE(run->Findings().empty());
            run->RunToEnd();
            EXPECT_TRUE(run->RanEveryCycle());
        } else {
            run->Start();
            run->Wait();
        }
        results.push_back(TestSupport::ReadFile(base + ".rpx"));
        const auto records = CRunLogFile::ReadRecords(base + ".log", 0, 1000000);
        ASSERT_TRUE(records);
        // The records without their times, which differ from run to run.
        std::vector<std::string> texts;
        for (const std::string& record : *records) texts.push_back(record.substr(record.find(" | ") + 1));
        logs.push_back(texts);
    }
    EXPECT_FALSE(results[0].empty());
    for (std::size_t i = 1; i < results.size(); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].Threads) + " threads");
        EXPECT_EQ(results[0], results[i]);
        EXPECT_EQ(logs[0], logs[i]);
    }
}

// The desktop program's Stop ends a run as completed; a stop for a cause
// from outside (a signal) says so instead, in the log and the last message.
// Either cuts the cycle it comes in short: asked for as cycle 5 begins, it
// leaves 5 cycles run.
TEST_F(ModelRunTest, AStopForACauseSaysSoAndAStopByTheUserKeepsTheCompletion)
{
    struct Case {
        const char* What;
        std::function<void(CRunSession&)> Stop;
        std::string LoopEnd;
        std::string LastMessage;
    };
    const Case cases[] = {
        {"Stop", [](CRunSession& run) { run.Stop(); },
         "Operational Run Cycle Completed for: Baseline Total cycles: 5 Total Days: 1",
         "Run completed using configuration: Baseline \nSee: @.rpx"},
        {"StopFor", [](CRunSession& run) { run.StopFor("signal SIGTERM"); },
         "Operational Run Cycle Stopped by signal SIGTERM for: Baseline Total cycles: 5 Total Days: 1",
         "Run stopped by signal SIGTERM at cycle 5 using configuration: Baseline \nSee: @.rpx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Config->NumberOfCyclesForRun = 20;
        CTestDriver host(Base(c.What));
        host.OnStatus = [&c](CRunSession& run, const std::string& text) {
            if (text == "*** Model Iteration number: 5") c.Stop(run);
        };
        auto run = MakeRun(host);
        run->Start();
        run->Wait();
        EXPECT_TRUE(run->Failure().empty());
        EXPECT_TRUE(host.SawStatus(c.LoopEnd));
        std::string last = c.LastMessage;
        last.replace(last.find('@'), 1, Base(c.What));
        ASSERT_FALSE(host.Messages.empty());
        EXPECT_EQ(host.Messages.back(), last);
        const auto records = CRunLogFile::ReadRecords(Base(c.What) + ".log", 0, 1000);
        ASSERT_TRUE(records);
        EXPECT_NE(records->back().find(c.LoopEnd), std::string::npos) << records->back();
    }
}

TEST_F(ModelRunTest, AFatalFindingRefusesTheRunAndWritesOnlyTheLog)
{
    Doc->Diseases.begin()->get()->ContactSex = 1.5f;
    CTestDriver host(Base());
    auto run = MakeRun(host);
    // Prepared, the run says it is refused; started after that, it does
    // nothing more.
    EXPECT_FALSE(run->Prepare());
    run->Start();
    run->Wait();
    EXPECT_TRUE(run->WasRefused());
    EXPECT_FALSE(run->IsRunning());
    EXPECT_EQ(host.Messages, (std::vector<std::string>{"Verification failed. Check message log and correct your errors. "}));
    EXPECT_EQ(host.Finished, 0);
    EXPECT_EQ(host.LogShown, 0);
    EXPECT_TRUE(std::filesystem::exists(Base() + ".log"));
    EXPECT_FALSE(std::filesystem::exists(Base() + ".rpx"));
    const auto records = CRunLogFile::ReadRecords(Base() + ".log", 0, 100);
    ASSERT_TRUE(records);
    EXPECT_NE(records->back().find("*Error: Verification failed."), std::string::npos);
}

TEST_F(ModelRunTest, APopulationTheMachineCannotHoldEndsTheRunWithTheMemoryMessage)
{
    const std::string text = "Run aborted: there is not enough memory for the hosts of this run. ";
    CTestDriver host(Base());
    auto run = MakeRun(host);
    // The example's 700 hosts against a machine with 16 KiB to give.
    CMemoryGauge& memory = run->Simulation().State().Memory;
    memory.Available = [] { return std::optional<std::uint64_t>(16 << 10); };
    memory.Kept = 0;
    run->Start();
    run->Wait();
    EXPECT_FALSE(run->Completed());
    EXPECT_EQ(run->Simulation().State().Hosts.Count(), 0u);
    EXPECT_NE(std::find(host.Messages.begin(), host.Messages.end(), text), host.Messages.end());
    const auto records = CRunLogFile::ReadRecords(Base() + ".log", 0, 100);
    ASSERT_TRUE(records);
    EXPECT_NE(records->back().find(text), std::string::npos);
}

// Hosts added during the run are weighed as they come: additions at an
// absurd yearly rate that outgrow what the machine can give end the run
// with the memory message, after the cycles that fitted.
TEST_F(ModelRunTest, AdditionsThatOutgrowTheMachineEndTheRunWithTheMemoryMessage)
{
    const std::string text = "Run aborted: there is not enough memory for the hosts of this run. ";
    for (const auto& area : Doc->Areas) {
        for (GroupsForAreaItem& entry : area->GroupsForArea) entry.AdditionRate = 1000.0f;
    }
    CTestDriver host(Base());
    auto run = MakeRun(host);
    // A machine with 4 MiB to give, less what the run's hosts take so far.
    CRunState& state = run->Simulation().State();
    static constexpr std::uint64_t machine = std::uint64_t{4} << 20;
    state.Memory.Available = [&state] {
        return std::optional<std::uint64_t>(machine - std::min<std::uint64_t>(state.Hosts.MemoryBytes(), machine));
    };
    state.Memory.Kept = 0;
    run->Start();
    run->Wait();
    EXPECT_FALSE(run->Completed());
    EXPECT_EQ(run->Failure(), text);
    EXPECT_TRUE(host.SawStatus("*** Model Iteration number: 1"));
    EXPECT_LE(run->Simulation().State().Hosts.MemoryBytes(), std::size_t{4} << 20);
}

TEST_F(ModelRunTest, FixableFindingsAskFirst)
{
    struct Case {
        bool Answer;
        bool Refused;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        Config->NumberOfCyclesForRun = 6;
        Config->DisplayInterval = 50;
        CTestDriver host(Base());
        host.AnswerYes = c.Answer;
        auto run = MakeRun(host);
        run->Start();
        run->Wait();
        EXPECT_EQ(host.Questions, 1);
        EXPECT_EQ(run->WasRefused(), c.Refused);
        // The fix stays in the model either way.
        EXPECT_EQ(Config->DisplayInterval, 6);
        if (!c.Refused) {
            EXPECT_EQ(host.Displays, (std::vector<int>{0}));
        }
    }
}

TEST_F(ModelRunTest, ACancelledFileDialogRefusesBeforeAnyCheck)
{
    struct CCancellingHost : CTestDriver {
        using CTestDriver::CTestDriver;
        std::optional<CRunFileChoice> ChooseRunFileName(CRunSession&, const std::string&) override
        {
            return std::nullopt;
        }
    } host(Base());
    auto run = MakeRun(host);
    run->Start();
    run->Wait();
    EXPECT_TRUE(run->WasRefused());
    EXPECT_EQ(host.Messages, (std::vector<std::string>{"Unable to open current log file: OutbraxError.log"}));
    EXPECT_TRUE(host.Statuses.empty());
}

// The desktop program shows what the run says; a run that could not create
// or write its files says which file and why, and never that it completed.
TEST_F(ModelRunTest, FileFailuresEndTheRunWithTheirReason)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* What;
        std::function<void(const std::string& base)> Arrange;
        std::string Base; // relative to the scratch folder
        std::vector<std::string> Messages; // the scratch folder's path stands for "@"
        bool Refused;
        // A status line the run showed, when it got to the cycle loop.
        std::string Status;
    };
    const Case cases[] = {
        // A run's files are never written through a link, even to a device
        // (the command line's tests cover a full disk without one).
        {"results through a link", [](const std::string& base) { fs::create_symlink("/dev/full", base + ".rpx"); },
         "run",
         {"Run aborted: cannot create the results file @/run.rpx: it is a symbolic link, and a run's files are never "
          "written through one"},
         false, ""},
        {"log through a link", [](const std::string& base) { fs::create_symlink("/dev/full", base + ".log"); }, "run",
         {"Unable to open current log file: OutbraxError.log",
          "Cannot create the message log @/run.log: it is a symbolic link, and a run's files are never written "
          "through one"},
         true, ""},
        {"results file is a folder", [](const std::string& base) { fs::create_directory(base + ".rpx"); }, "run",
         {"Run aborted: cannot create the results file @/run.rpx: Is a directory"}, false,
         "Run aborted: cannot create the results file @/run.rpx: Is a directory"},
        {"log in a missing folder", nullptr, "missing/run",
         {"Unable to open current log file: OutbraxError.log",
          "Cannot create the message log @/missing/run.log: No such file or directory"},
         true, ""},
    };
    const auto withScratch = [this](std::string text) {
        const std::size_t at = text.find('@');
        if (at != std::string::npos) text.replace(at, 1, Scratch.Path().string());
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(Scratch.Path());
        fs::create_directories(Scratch.Path());
        CTestDriver host(Base(c.Base));
        if (c.Arrange) c.Arrange(host.Base);
        auto run = MakeRun(host);
        run->Start();
        run->Wait();
        std::vector<std::string> expected;
        for (const std::string& message : c.Messages) expected.push_back(withScratch(message));
        EXPECT_EQ(host.Messages, expected);
        EXPECT_EQ(run->Failure(), expected.back());
        EXPECT_EQ(run->WasRefused(), c.Refused);
        // A run that got to its cycle loop still ends as runs end: snapshot
        // and message log.
        EXPECT_EQ(host.Finished, c.Refused ? 0 : 1);
        EXPECT_EQ(host.LogShown, c.Refused ? 0 : 1);
        if (!c.Status.empty()) {
            EXPECT_TRUE(host.SawStatus(withScratch(c.Status)));
        }
    }
}

TEST_F(ModelRunTest, AFreeNameIsClaimedAndTheResultsFollowIt)
{
    Config->NumberOfCyclesForRun = 3;
    for (const std::string& expected : {Base(), Base() + "-2"}) {
        CTestDriver host(Base());
        host.Reuse = RunFileReuse::NextFree;
        auto run = MakeRun(host);
        run->Start();
        run->Wait();
        EXPECT_EQ(run->LogPath(), expected + ".log");
        EXPECT_EQ(run->ResultsPath(), expected + ".rpx");
        ASSERT_FALSE(host.Messages.empty());
        EXPECT_EQ(host.Messages.back(), "Run completed using configuration: Baseline \nSee: " + expected + ".rpx");
    }
}

TEST_F(ModelRunTest, DestroyingAPausedRunStopsItQuietly)
{
    Config->NumberOfCyclesForRun = 1000;
    CTestDriver host(Base());
    host.OnStatus = [](CRunSession& run, const std::string& text) {
        if (text == "*** Model Iteration number: 5") run.Pause();
    };
    auto run = MakeRun(host);
    run->Start();
    ASSERT_TRUE(run->WaitUntilPaused(10s));
    run.reset();
    EXPECT_EQ(host.LogShown, 0);
    EXPECT_EQ(host.Finished, 0);
    for (const std::string& message : host.Messages) EXPECT_EQ(message.find("Run completed"), std::string::npos);
    // The files were closed as at a normal end.
    const std::string results = TestSupport::ReadFile(Base() + ".rpx");
    EXPECT_NE(results.find("Configuration=Baseline"), std::string::npos);
}

} // namespace
