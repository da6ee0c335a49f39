#pragma once
// The run or replay of the open model: starts, pauses, resumes and stops a
// run on its worker thread, answers the run's notifications and questions
// on the user-interface thread, and replays the results of an opened
// snapshot. It tells the program around it what happened through signals
// and knows nothing of the application.
//
// A run is a session (CRunSession) whose notifications arrive through a
// driver and a context object made for that run alone; destroying them with
// the session drops whatever the run posted and nobody handled yet, so
// nothing of an old run reaches a new one.

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "RunNotifications.h"

class CModelDocument;
class COutbraxView;
class CQtRunDriver;
class CRunSession;
class CRunConfiguration;
class QWidget;

class CRunControl : public QObject, public CRunNotifications {
    Q_OBJECT
public:
    // document: the model that runs; dialogParent: the window its
    // questions and messages belong to.
    CRunControl(CModelDocument& document, QWidget* dialogParent);
    ~CRunControl() override;

    void SetView(COutbraxView* view) { View = view; }
    COutbraxView* ChartView() const { return View; }

    // The run command: opens the display options and, once the user has
    // confirmed the configuration, runs it (beeps instead while a run or
    // replay is going on).
    void RequestRun(const std::shared_ptr<CRunConfiguration>& configuration);
    // Runs the configuration, once a previous run may be replaced.
    void Run(const std::shared_ptr<CRunConfiguration>& configuration);
    void PauseOrResume();
    void StopRun();

    // After a snapshot was opened: replays the run from the results file of
    // the same name, or says why it cannot. Other files are left alone.
    void ReplayOpenedSnapshot(const QString& path);
    // Reads the run's results file back into totals (for a path ending in
    // ".snap", case-sensitive).
    void StartReplay(const QString& snapshotPath);

    // A run or replay was made and not yet thrown away (running or not).
    bool HasRunOrReplay() const;
    // A run thread or replay thread is alive.
    bool IsRunning() const;
    // A run (not a replay) is going on, paused or not.
    bool IsRunInProgress() const;
    bool IsPauseRequested() const;
    // Whether the model may be changed now: not while a run or replay is
    // going on, unless the run is paused.
    bool ModelChangesAllowed() const;
    // The current run, none before the first.
    CRunSession* CurrentSession() { return Session.get(); }
    // Stops a live run or replay and waits for its thread, showing nothing.
    void StopAndWait();
    // Stops a run in progress as the Stop command does, for a model that is
    // closing: serves the run until it has ended, so that its files are
    // whole and its snapshot is written, but shows no message at its end
    // and opens no log.
    void StopBeforeClosing();
    // The path of the current run's log, empty when none.
    QString RunLogPath() const;

    // Runs start from this seed instead of the clock (for measurements and
    // tests that compare runs).
    std::optional<std::uint32_t> SeedForRuns;

    // Run notifications, on the user-interface thread.
    bool IsCurrentRun(const CRunSession* session) const override { return session == Session.get(); }
    void OnStatusNotice(CRunSession& session) override;
    void OnRunPrepared(CRunSession& session) override;
    void OnDisplayRequest(CRunSession& session) override;
    void OnRunFinished(CRunSession& session) override;
    void OnShowMessageLog(CRunSession& session) override;
    void OnRunMessage(const std::string& text) override;
    std::optional<std::string> OnChooseRunFileName(const std::string& proposedBase) override;
    bool OnAskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) override;

Q_SIGNALS:
    // A text for the message pane of the status bar.
    void StatusText(const QString& text);
    // A run or replay started, paused, resumed or ended: the commands that
    // depend on it are to be brought up to date.
    void StateChanged();
    // The message log of the run is to be shown.
    void MessageLogWanted(const QString& logPath);
    // The chart's window is to be brought forward and maximised.
    void ChartWanted();
    // The display options are to be opened before a run.
    void DisplayOptionsWanted();
    // The chart's settings changed under an open display options dialog.
    void ChartOptionsChanged();
    // A replay has read its results file.
    void ReplayFinished();
    // The run's check may have fixed values, or the run has paused or
    // ended: the model may have changed outside the editors, and is not
    // being changed by the run now.
    void ModelMayHaveChanged();

private:
    // Asks the user to confirm running the configuration.
    bool ConfirmRun(const CRunConfiguration& configuration);
    void DestroyRun();
    bool ConfirmReplacingRun();
    void StartRunThread(const std::shared_ptr<CRunConfiguration>& configuration);
    void ShowReplay(int serial, int lastCycle);
    void WaitForPausePoint();
    // Whether a session exists and is running; says so when there is none.
    bool RunIsAlive();
    void ShowRunFigures(int currentCycle);
    // Tells, once the run's thread has ended, that the run ended (a run
    // refused by its check says nothing more once its message is posted).
    void WatchForEnd();

    CModelDocument& Document;
    QWidget* DialogParent;
    COutbraxView* View = nullptr;

    // The run, its driver and the context its posts are delivered to;
    // destroyed in the reverse order.
    std::unique_ptr<QObject> RunContext;
    std::unique_ptr<CQtRunDriver> RunDriver;
    std::unique_ptr<CRunSession> Session;
    std::shared_ptr<CRunConfiguration> RunConfiguration;
    // The run is being stopped because its model closes.
    bool Closing = false;

    // The replay of an opened snapshot.
    std::thread ReplayThread;
    std::atomic<bool> ReplayRunning{false};
    bool ReplayMade = false;
    // Tells a replay's late result from that of the replay now shown.
    int ReplaySerial = 0;
    QString ReplayLogPath;
    QTimer EndWatch;
};
