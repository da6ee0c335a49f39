// The run protocol under stress: a thousand short runs, each driven the way
// a user may drive one (pause, edit the model while paused, resume, stop,
// stop while paused, close the run while it runs or is paused, or let it
// end), with random short delays between the commands, and in some rounds
// another thread reading the run's results and log over and over as a
// replay and the log window do, so that the stop comes in the middle of a
// read. Run in the thread-sanitizer build, a race fails the test; a
// watchdog fails it when the rounds stall; every round's files must be
// whole.
//
// Each round runs 2 to 6 cycles of the two-town example, so that the
// thousand rounds take well under a minute in the sanitizer build.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "Disease.h"
#include "ModelFile.h"
#include "RunSession.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "RunLogFile.h"
#include "TestRunDriver.h"
#include "TestSupport.h"

namespace {

using namespace std::chrono_literals;

constexpr int Rounds = 1000;
// A round that takes longer than this is taken for a deadlock.
constexpr auto StallLimit = 60s;

// Aborts the process when no round finishes within the limit: a thread
// that is deadlocked cannot be joined, so the test could not fail otherwise.
class CWatchdog {
public:
    explicit CWatchdog(std::chrono::seconds limit) : Thread([this, limit] { Watch(limit); }) {}
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Done = true;
        }
        Wake.notify_all();
        Thread.join();
    }
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;

    void RoundFinished() { ++Finished; }

private:
    void Watch(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(Mutex);
        int seen = -1;
        while (!Done) {
            const int now = Finished.load();
            if (now == seen) {
                std::fprintf(stderr, "No run round finished within %lld s after round %d: deadlock\n",
                             static_cast<long long>(limit.count()), now);
                std::abort();
            }
            seen = now;
            Wake.wait_for(lock, limit, [this] { return Done; });
        }
    }

    std::atomic<int> Finished{0};
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Done = false;
    std::thread Thread;
};

// Replays a run's results file into a model of its own and reads its log,
// over and over, until it goes away.
class CConcurrentReader {
public:
    CConcurrentReader(const COutbraxDoc& doc, std::string base)
        : Doc(doc), Base(std::move(base)), Thread([this] { ReadUntilStopped(); })
    {
    }
    ~CConcurrentReader()
    {
        Stopping = true;
        Thread.join();
    }
    CConcurrentReader(const CConcurrentReader&) = delete;
    CConcurrentReader& operator=(const CConcurrentReader&) = delete;

private:
    void ReadUntilStopped()
    {
        while (!Stopping) {
            ReplayResultsFile(Doc, Base + ".rpx");
            CRunLogFile::ReadRecords(Base + ".log", 0, 64);
        }
    }

    const COutbraxDoc& Doc;
    const std::string Base;
    std::atomic<bool> Stopping{false};
    std::thread Thread;
};

enum class Ending { Stop, StopWhilePaused, Close, CloseWhilePaused, RunToEnd };

class RunProtocolStressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Doc = Load();
        ReaderDoc = Load();
        ASSERT_TRUE(Doc && ReaderDoc);
        Config = Doc->Configurations.FindByName("Baseline");
        ASSERT_TRUE(Config);
    }

    static std::unique_ptr<COutbraxDoc> Load()
    {
        CModelFile::LoadResult loaded =
            CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
        EXPECT_TRUE(loaded.Doc) << loaded.Error;
        return std::move(loaded.Doc);
    }

    void Delay() { std::this_thread::sleep_for(std::chrono::microseconds(Random() % 700)); }

    // Lets the run reach a random cycle of the ones asked for (or end),
    // then waits a random short time more: the commands come anywhere from
    // the start of the run to its end, in a fast build and a slow one alike.
    void DelayIntoRun(const CRunSession& run, int cycles)
    {
        const int cycle = static_cast<int>(Random() % static_cast<unsigned>(cycles + 1));
        while (run.IsRunning() && run.CurrentCycle() < cycle) std::this_thread::sleep_for(100us);
        Delay();
    }

    // Waits for the run to reach its pause point; false when it ended first.
    static bool WaitForPause(CRunSession& run)
    {
        while (run.IsRunning()) {
            if (run.WaitUntilPaused(1ms)) return true;
        }
        return false;
    }

    // What a user may change while the run is paused: the display interval
    // and cycles per day (0 is refused by the run), and the diseases, from
    // which a record is added or removed (the run holds its own pointers).
    void EditWhilePaused()
    {
        Config->DisplayInterval = static_cast<int>(Random() % 4);
        Config->NumberOfCyclesPerDay = static_cast<int>(Random() % 4);
        if (Extra) {
            Doc->Diseases.RemoveRecord(Extra.get());
            Extra.reset();
        } else {
            Extra = std::make_shared<CDisease>("Stress");
            Doc->Diseases.AddTail(Extra);
        }
        Doc->SetModified();
    }

    static std::string LogText(const std::string& path)
    {
        std::string all;
        const auto records = CRunLogFile::ReadRecords(path, 0, 100);
        if (records) {
            for (const std::string& record : *records) all += record + "\n";
        }
        return all;
    }

    // The run's log holds whole records, and its results file whole lines
    // that replay, up to at most the cycles asked for; both are removed
    // afterwards to keep the folder small.
    void ExpectWholeFiles(const std::string& base, int cycles, int round)
    {
        namespace fs = std::filesystem;
        const fs::path log = base + ".log";
        const fs::path results = base + ".rpx";
        ASSERT_TRUE(fs::exists(log)) << "round " << round;
        EXPECT_GT(fs::file_size(log), 0u) << "round " << round;
        EXPECT_EQ(fs::file_size(log) % CRunLogFile::RecordSize, 0u) << "round " << round;
        ASSERT_TRUE(fs::exists(results)) << "round " << round;
        const std::string text = TestSupport::ReadFile(results);
        // A run stopped before its first cycle was written has nothing to
        // put in its results file.
        if (text.empty()) {
            const std::string logText = LogText(log.string());
            EXPECT_EQ(logText.find("Total cycles: "), logText.find("Total cycles: 0 ")) << "round " << round;
            ++Tally.Unstarted;
            RemoveFiles(base);
            return;
        }
        EXPECT_EQ(text.back(), '\n') << "round " << round;
        const CReplayOutcome replayed = ReplayResultsFile(*ReaderDoc, results.string());
        ASSERT_TRUE(replayed.Configuration) << "round " << round;
        ASSERT_TRUE(replayed.LastCycle()) << "round " << round;
        EXPECT_LE(*replayed.LastCycle(), cycles) << "round " << round;
        RemoveFiles(base);
    }

    static void RemoveFiles(const std::string& base)
    {
        std::error_code ec;
        std::filesystem::remove(base + ".log", ec);
        std::filesystem::remove(base + ".rpx", ec);
    }

    void PlayRound(int round)
    {
        const int cycles = 2 + static_cast<int>(Random() % 5);
        Config->NumberOfCyclesForRun = cycles;
        Config->DisplayInterval = 1 + static_cast<int>(Random() % 3);
        Config->NumberOfCyclesPerDay = 3;
        const Ending ending = static_cast<Ending>(Random() % 5);
        const bool holdPause = ending == Ending::StopWhilePaused || ending == Ending::CloseWhilePaused;
        const bool pause = holdPause || Random() % 2;
        const bool readAlong = Random() % 2;

        const std::string base = (Scratch.Path() / ("round" + std::to_string(round))).string();
        CTestDriver host(base);
        CRunSession::Setup options;
        options.ModelPath = (Scratch.Path() / "twotowns.obmf").string();
        options.Seed = static_cast<std::uint32_t>(round + 1);
        options.StartTime = 1165000000;
        options.Snapshot = false;
        auto run = std::make_unique<CRunSession>(*Doc, Config, options, &host);
        run->Start();
        std::optional<CConcurrentReader> reader;
        if (readAlong) {
            reader.emplace(*ReaderDoc, base);
            ++Tally.ReadAlong;
        }

        bool paused = false;
        if (pause) {
            Delay();
            run->Pause();
            paused = WaitForPause(*run);
        }
        if (paused) {
            ++Tally.Paused;
            EditWhilePaused();
            Delay();
            if (!holdPause) run->Resume();
        }
        const bool stillPaused = paused && holdPause;
        switch (ending) {
        case Ending::Stop:
        case Ending::StopWhilePaused:
            if (!stillPaused) DelayIntoRun(*run, cycles);
            run->Stop();
            run->Wait();
            break;
        case Ending::Close:
        case Ending::CloseWhilePaused:
            if (!stillPaused) DelayIntoRun(*run, cycles);
            run.reset();
            break;
        case Ending::RunToEnd:
            run->Wait();
            break;
        }
        reader.reset();
        if (run) {
            EXPECT_FALSE(run->WasRefused()) << "round " << round;
        }
        ExpectWholeFiles(base, cycles, round);
    }

    TestSupport::CScratchDir Scratch;
    std::unique_ptr<COutbraxDoc> Doc;
    std::unique_ptr<COutbraxDoc> ReaderDoc;
    std::shared_ptr<CRunConfiguration> Config;
    std::shared_ptr<CDisease> Extra;
    // How many rounds took each path, to show that the paths were taken.
    struct {
        int Paused = 0;
        int ReadAlong = 0;
        int Unstarted = 0;
    } Tally;
    // A fixed seed, so that a failing round can be played again.
    std::mt19937 Random{20261213};
};

TEST_F(RunProtocolStressTest, AThousandRoundsOfStartPauseEditResumeAndStop)
{
    CWatchdog watchdog(std::chrono::duration_cast<std::chrono::seconds>(StallLimit));
    for (int round = 0; round < Rounds && !HasFailure(); ++round) {
        PlayRound(round);
        watchdog.RoundFinished();
    }
    std::printf("%d rounds: %d paused and edited, %d read along, %d stopped before their first cycle\n", Rounds,
                Tally.Paused, Tally.ReadAlong, Tally.Unstarted);
    EXPECT_GT(Tally.Paused, 0);
}

} // namespace
