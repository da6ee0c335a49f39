#pragma once
// One run of a configuration, as every driver sees it: the desktop
// program, `outbrax-cli run`, the ensemble's replicates and the tests.
//
// A session names the run's files and verifies the model (the findings
// come back through Findings and the log), then runs the cycle loop either
// on a run thread (Start; Pause, Resume, Stop, Wait) or to the end on the
// caller's thread (RunToEnd). HoldAtCycle stops it at the top of a cycle,
// where the model may be edited as during a pause. Scheduled changes are
// made at the top of their cycles. Progress may be read at any time.
//
// The run's results are the totals lists of its configuration and of the
// configuration's areas (one entry per display cycle), and the alert state
// of the configuration's responses: Configuration() names them; the chart,
// the results file, the ensemble and Progress read them from there.
//
// Without a driver the session answers the run's questions from its Setup:
// files under ResultsBase (or the next free name the run proposes), run
// despite fixable findings when AnswerYes. A driver (CRunDriver) shows what
// the run shows and may ask the user instead. When the loop has ended the
// session saves the snapshot beside the results (unless told not to); a
// snapshot that cannot be saved fails the run.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ModelRun.h"
#include "RunDriver.h"
#include "RunHost.h"
#include "RunProgress.h"
#include "ScheduledChange.h"

class COutbraxDoc;
class CRunConfiguration;
class CRunLogFile;

class CRunSession final : private CRunHost {
public:
    struct Setup {
        std::string ModelPath;      // the model file's path, for the run's file names
        std::uint32_t Seed = 1;     // the random generator's starting state
        int Threads = 1;            // threads the run may use; results are the same for any number
        std::time_t StartTime = 0;  // names the run's files (UTC)
        bool LogInMemory = false;   // the log is kept in memory, written to no file
        // The base name (without extension) of the run's files; none: the
        // name the run proposes, or the next free one after it. The folders
        // it names are made when missing.
        std::optional<std::string> ResultsBase;
        bool Overwrite = false;     // replace files of ResultsBase
        bool AnswerYes = false;     // run despite fixable findings
        bool Snapshot = true;       // save the snapshot when the loop has ended
        std::vector<CScheduledChange> Changes;
        std::function<void()> ThreadStarted; // called first on the run thread
    };

    // The threads a run on its own uses by default: one per core.
    static int MachineThreads();

    CRunSession(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, Setup setup,
                CRunDriver* driver = nullptr);
    ~CRunSession() override;
    CRunSession(const CRunSession&) = delete;
    CRunSession& operator=(const CRunSession&) = delete;

    // Why the scheduled changes cannot be made; empty when they can. Checked
    // before anything runs: a run with a refused change should not start.
    std::string CheckChanges() const;

    // Names the run's files and verifies the model on the calling thread,
    // for a driver that answers the run's questions without a user
    // interface thread; true when the run may go on, false when it was
    // refused (Findings and Messages say why). Start and RunToEnd then run
    // the cycles only; without Prepare they prepare first.
    bool Prepare() { return Run.Prepare(); }
    // Starts the run thread; returns at once.
    void Start();
    // Runs on the calling thread to the end.
    void RunToEnd();
    // Waits for the run thread to end.
    void Wait() { Run.JoinThread(); }

    void Pause() { Run.RequestPause(); }
    void HoldAtCycle(std::int32_t cycle) { Run.HoldAtCycle(cycle); }
    // Waits at most the timeout for the run to reach its pause point.
    bool WaitUntilPaused(std::chrono::milliseconds timeout) { return Run.WaitUntilPaused(timeout); }
    void Resume() { Run.Resume(); }
    void Stop() { Run.Stop(); }
    // Stops as Stop does, for a cause outside the program ("signal SIGTERM"),
    // which the log and the last message name.
    void StopFor(const std::string& cause) { Run.StopFor(cause); }
    // Stops a live run, releasing every handshake, waits for it and shows
    // nothing more.
    void StopAndWait() { Run.StopAndWait(); }

    // Acknowledgements of the notifications the run waits for.
    void StatusShown() { Run.StatusShown(); }
    void DisplayDone() { Run.DisplayDone(); }

    bool IsRunning() const { return Run.IsRunning(); }
    bool IsPauseRequested() const { return Run.IsPauseRequested(); }
    bool WasRefused() const { return Run.WasRefused(); }
    bool Completed() const { return Run.Completed(); }
    // Completed and went through all its cycles (a stopped run did not).
    bool RanEveryCycle() const;
    // Why the run could not write its files or snapshot, or ended early;
    // empty when nothing of that happened.
    const std::string& Failure() const { return Run.Failure(); }
    const std::string& SnapshotError() const { return SnapshotFailure; }
    const std::vector<std::string>& Findings() const { return Run.Findings(); }
    // The messages the run showed, one a line.
    std::string Messages() const;
    // The text of the status notice being shown; see CModelRun::NoticeText.
    const std::string& NoticeText() const { return Run.NoticeText(); }
    std::string StatusText() const { return Run.StatusText(); }
    std::int32_t CurrentCycle() const { return Run.CurrentCycle(); }
    CRunProgress Progress() const { return Run.Progress(); }
    const std::string& LogPath() const { return Run.LogPath(); }
    const std::string& ResultsPath() const { return Run.ResultsPath(); }
    const CRunLogFile& LogFile() const { return Run.LogFile(); }
    const CRunConfiguration& Configuration() const { return Run.Configuration(); }
    std::uint32_t Seed() const { return Run.Seed(); }
    COutbraxDoc& Document() { return Doc; }
    // The run's simulation, for measurements of its hosts and memory.
    CSimulation& Simulation() { return Run.Simulation(); }

    // The session's own answers, which a driver may fall back on.
    std::optional<CRunFileChoice> DefaultFileChoice(const std::string& proposedBase) const;
    bool DefaultAnswer() const { return Set.AnswerYes; }
    // How the session answers the question on fixable findings.
    static const char* AnswerText(bool yes) { return yes ? "Yes" : "No (use --yes to run anyway)"; }

private:
    void StatusNotice(CModelRun& run) override;
    void RunPrepared(CModelRun& run) override;
    void DisplayRequest(CModelRun& run) override;
    void RunFinished(CModelRun& run) override;
    void ShowMessageLog(CModelRun& run) override;
    std::optional<CRunFileChoice> ChooseRunFileName(const std::string& proposedBase) override;
    bool AskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) override;
    void ShowMessage(const std::string& text) override;

    void SaveRunSnapshot(CModelRun& run);
    void KeepMessage(const std::string& text);
    static CModelRun::Options RunOptions(Setup& setup, const CRunDriver* driver);

    COutbraxDoc& Doc;
    Setup Set;
    CRunDriver* Driver;
    std::string SnapshotFailure;
    mutable std::mutex MessagesMutex;
    std::string MessageText;
    // Last, so that it goes first: its thread is joined before the rest goes.
    CModelRun Run;
};
