#pragma once
// The open model as the desktop program holds it: the model's definitions,
// its file, its chart window, and the run or replay of the model with the
// commands that start, pause, resume and stop it.
//
// A run's notifications arrive through a host and a context object made
// for that run alone; destroying them with the run drops whatever the run
// posted and nobody handled yet, so nothing of an old run reaches a new one.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <memory>
#include <thread>
#include <vector>

#include "RunNotifications.h"

class COutbraxApp;
class COutbraxDoc;
class COutbraxView;
class CModelRun;
class CQtRunHost;
class CRunConfiguration;

class CModelDocument : public QObject, public CRunNotifications {
    Q_OBJECT
public:
    CModelDocument(COutbraxApp& app, int number);
    ~CModelDocument() override;

    COutbraxDoc& Doc() { return *Model; }
    const QString& Path() const { return FilePath; }
    // The file name, or "Outbrax " and the document's number when unsaved.
    QString Title() const;

    // Reads the model file; false (with the reason) when it cannot be read.
    bool Load(const QString& path, QString& error);
    // Save and Save As of the model; false when nothing was saved.
    bool Save();
    bool SaveAs();
    // Asks whether a changed model should be saved; false for Cancel, or
    // when the save chosen failed.
    bool ConfirmSaveIfModified();

    void SetView(COutbraxView* view) { View = view; }
    COutbraxView* ChartView() const { return View; }

    // The run commands.
    void RequestRun();
    void RunModel();
    void Run(const std::shared_ptr<CRunConfiguration>& configuration);
    void PauseOrResume();
    void StopRun();
    // Opening a snapshot: reads the run's results file back into totals.
    void StartReplay(const QString& snapshotPath);

    bool HasRunObject() const;
    // A run thread or replay thread is alive.
    bool IsRunning() const;
    bool IsPauseRequested() const;
    // Whether the model may be changed now: not while a run or replay is
    // going on, unless the run is paused.
    bool ModelChangesAllowed() const;
    CModelRun* CurrentRun() { return RunObject.get(); }
    // Stops a live run or replay and waits for its thread, showing nothing.
    void StopAndWait();
    // The path of the current run's log, empty when none.
    QString RunLogPath() const;

    bool CloseRequested = false;
    // Runs start from this seed instead of the clock (for measurements and
    // tests that compare runs).
    std::optional<std::uint32_t> SeedForRuns;

    // Run notifications, on the user-interface thread.
    bool IsCurrentRun(const CModelRun* run) const override { return run == RunObject.get(); }
    void OnStatusNotice(CModelRun& run) override;
    void OnRunPrepared(CModelRun& run) override;
    void OnDisplayRequest(CModelRun& run) override;
    void OnRunFinished(CModelRun& run) override;
    void OnShowMessageLog(CModelRun& run) override;
    void OnRunMessage(const std::string& text) override;
    std::optional<std::string> OnChooseRunFileName(const std::string& proposedBase) override;
    bool OnAskRunWithFixes(const std::string& question) override;

Q_SIGNALS:
    // The title changed (a Save As).
    void TitleChanged();
    // A replay has read its results file.
    void ReplayFinished();

private:
    bool SaveTo(const QString& path);
    void DestroyRun();
    bool ConfirmReplacingRun();
    void StartRunThread(const std::shared_ptr<CRunConfiguration>& configuration);
    void CreateReplayLog(const std::string& snapshotPath, const std::string& configurationName);
    void WaitForPausePoint();
    // Whether a run object exists and is running; says so when there is none.
    bool RunIsAlive();
    void ShowRunFigures(int currentCycle);

    COutbraxApp& App;
    int Number;
    std::unique_ptr<COutbraxDoc> Model;
    QString FilePath;
    COutbraxView* View = nullptr;

    // The run, its host and the context its posts are delivered to;
    // destroyed in the reverse order.
    std::unique_ptr<QObject> RunContext;
    std::unique_ptr<CQtRunHost> RunHost;
    std::unique_ptr<CModelRun> RunObject;
    std::shared_ptr<CRunConfiguration> RunConfiguration;

    // The replay of an opened snapshot.
    std::thread ReplayThread;
    std::atomic<bool> ReplayRunning{false};
    bool ReplayMade = false;
    // Tells a replay's late result from that of the replay now shown.
    int ReplaySerial = 0;
    QString ReplayLogPath;
};
