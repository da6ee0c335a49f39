#pragma once
// One run of a configuration on its own thread: verification, the host
// population, the cycle loop with its display cycles, pause, resume and
// stop, scheduled changes of the model at the top of a cycle, and the run's
// log and results files. Drivers reach it through CRunSession, which is
// its CRunHost.
//
// The thread is always joined before the run object goes away; destroying a
// run that is still alive stops it first, without the completion message.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "MessageSink.h"
#include "RunEvent.h"
#include "RunHost.h"
#include "RunProgress.h"
#include "ScheduledChange.h"
#include "Simulation.h"

class COutbraxDoc;
class CRunConfiguration;
class CRunLogFile;
class CResultsFile;

class CModelRun : public CMessageSink {
public:
    struct Options {
        std::string ModelPath;        // the model file's path, for the run's file names
        std::uint32_t Seed = 1;       // the random generator's starting state
        int Threads = 1;              // threads the steps may use; results are the same for any number
        // Every message waits until another thread has shown it.
        bool MessagesWaitForAnotherThread = false;
        std::time_t StartTime = 0;    // names the run's files (UTC)
        // The log is kept in memory, written to no file (see
        // CRunLogFile::KeepInMemory); LogFile() gives what it kept.
        bool LogInMemory = false;
        // Called first on the run thread, e.g. to lower its priority.
        std::function<void()> ThreadStarted;
        // Made at the top of their cycles, those of one cycle in this order.
        std::vector<CScheduledChange> Changes;
    };

    CModelRun(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, CRunHost& host, Options options);
    ~CModelRun() override;
    CModelRun(const CModelRun&) = delete;
    CModelRun& operator=(const CModelRun&) = delete;

    // Starts the run thread; returns at once.
    void Start();
    // Runs on the calling thread instead, to the end.
    void RunHere();
    // Names the run's files and verifies the model on the calling thread;
    // true when the run may go on (Start or RunHere then run its cycles
    // only). A refused run has shown its messages and ended.
    bool Prepare();

    // The run pauses at the top of this cycle (its pause point) and holds
    // there, as after RequestPause, until Resume.
    void HoldAtCycle(std::int32_t cycle) { HoldCycle = cycle; }

    // Commands of the user-interface side.
    void RequestPause() { PauseRequested = true; }
    // Waits at most the timeout for the run to reach its pause point; the
    // caller keeps serving the run's notifications between waits.
    bool WaitUntilPaused(std::chrono::milliseconds timeout) { return PausedEvent.WaitFor(timeout); }
    void Resume();
    void Stop();
    // Stops the run as Stop does, for a cause outside the program's own
    // commands, such as "signal SIGTERM": a run cut short by it says so in
    // its log and its last message instead of calling itself completed.
    void StopFor(const std::string& cause);
    // Stops a live run as Stop does (releasing a pause and every handshake),
    // waits for the thread and shows nothing more.
    void StopAndWait();
    void JoinThread();

    // Acknowledgements of the notifications that the run waits for.
    void StatusShown() { StatusShownEvent.Set(); }
    void DisplayDone() { DisplayDoneEvent.Set(); }

    bool IsRunning() const { return Running; }
    bool IsPauseRequested() const { return PauseRequested; }
    bool WasRefused() const { return Refused; }
    bool Completed() const { return CompletedLoop; }
    // Why the run could not create or write its files, or ended early for
    // want of memory or numbers; empty when nothing of that happened. Shown
    // instead of the completion message. Read it once the thread has ended.
    const std::string& Failure() const { return FailureText; }
    std::string StatusText() const;
    // The text of the status notice the run is waiting on. The run thread
    // leaves it alone until StatusShown, so the thread that shows the notice
    // reads it then without taking the lock (a round trip between the two
    // threads less for each message). For that thread, and only then.
    const std::string& NoticeText() const { return Status; }
    std::int32_t CurrentCycle() const { return Cycle.load(); }
    // The cycle and the totals of the last display cycle; at any time.
    CRunProgress Progress() const;
    // The lines the model check logged for what it found, as the log shows
    // them; read once verification is over.
    const std::vector<std::string>& Findings() const { return FindingLines; }
    const std::string& LogPath() const { return LogFilePath; }
    const CRunLogFile& LogFile() const { return *Log; }
    const std::string& ResultsPath() const { return ResultsFilePath; }
    const CRunConfiguration& Configuration() const { return *Config; }
    CSimulation& Simulation() { return *Sim; }
    std::uint32_t Seed() const { return Opts.Seed; }

    // Ends the run because of text: the cycle loop stops at the top of its
    // next cycle as after a stop, the text is logged while the log works,
    // and it is shown when the run ends instead of the completion message.
    // Only the first failure counts. The host may call it from RunFinished,
    // e.g. when the snapshot cannot be saved.
    void EndWithFailure(const std::string& text);

    // Logs a message: shown first (the host acknowledges), then written to
    // the log file. Called on the run thread only.
    void LogMessage(const std::string& text, LogKind kind) override;

private:
    void ThreadMain();
    void PrepareHere();
    // Shows how the run ended and marks it ended.
    void Finish();
    bool Verify();
    bool CreateRunLog();
    void CycleLoop();
    void RunCycles();
    // One cycle; false when a stop request ended it part way.
    bool RanWholeCycle();
    void InitialisePopulation();
    // Waits at the pause point when a pause was asked for; true when it
    // waited. Logs each field the user changed meanwhile.
    bool WaitWhilePaused();
    // Makes the changes scheduled for the cycle; true when there were any.
    bool MakeScheduledChanges(std::int32_t cycle);
    // What the run re-reads after the model was changed at its pause point.
    void AfterModelEdit();
    // Logs a change of the model made at the top of the current cycle.
    void LogChange(const std::string& label, const std::string& written);
    void DisplayCycle(std::int32_t cycle);
    int UsableDisplayInterval();
    void Teardown();
    bool OpenRunFiles();
    void CloseRunFiles();
    // Closes the log at the end of verification; false when it could not
    // be written.
    bool CloseVerificationLog();
    // Ends the run when written is false (a write to the file failed).
    void CheckLog(bool written);
    void CheckResults(bool written);
    // Logs the end of the cycle loop: completed, or cut short by StopFor.
    void LogLoopEnd(std::int32_t cyclesRun);

    COutbraxDoc& Doc;
    std::shared_ptr<CRunConfiguration> Config;
    CRunHost& Host;
    Options Opts;
    std::unique_ptr<CSimulation> Sim;
    std::unique_ptr<CRunLogFile> Log;
    std::unique_ptr<CResultsFile> Results;
    std::string LogFilePath;
    std::string ResultsFilePath;
    std::string ResultsFolder;

    std::thread Thread;
    std::atomic<bool> Running{true};
    std::atomic<bool> PauseRequested{false};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Quiet{false};
    std::atomic<bool> Refused{false};
    bool Prepared = false;
    bool Accepted = false;
    std::atomic<bool> CompletedLoop{false};
    std::atomic<bool> Failed{false};
    std::string FailureText;
    // Set before StopRequested, read by the run thread after it.
    std::string StopCause;
    // Shown at the end instead of the completion message when not empty.
    std::string StoppedText;
    std::atomic<std::int32_t> Cycle{0};
    CRunEvent PausedEvent;
    CRunEvent ResumeEvent;
    CRunEvent DisplayDoneEvent;
    CRunEvent StatusShownEvent;

    mutable std::mutex StatusMutex;
    std::string Status;
    std::atomic<std::int32_t> HoldCycle{-1};
    std::vector<std::string> FindingLines;
    // The changes to make, by cycle, and the next one not made yet.
    std::vector<CScheduledChange> Changes;
    std::size_t NextChange = 0;
    CRunProgress ProgressNow;
    int LastDisplayInterval = 1;
    bool WarnedThisPause = false;
};
