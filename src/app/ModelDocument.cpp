#include "ModelDocument.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "MainFrm.h"
#include "ModelFile.h"
#include "ModelRun.h"
#include "OutbraxApp.h"
#include "OutbraxDoc.h"
#include "OutbraxView.h"
#include "QtRunHost.h"
#include "ReplayReader.h"
#include "RunFileNames.h"
#include "RunLogFile.h"
#include "RunConfiguration.h"
#include "SnapshotFile.h"
#include "UserDialogs.h"

namespace {

constexpr const char* SnapshotWarning = "Model snapshots of runs may not be overwritten. Suggest saving to the normal "
                                        "working directory to prevent confusion. ";
constexpr const char* NoReplayMessage = "SNAPshot file opened as read only model. Cannot replay, because "
                                        "corresponding RPX results file cannot be opened: ";

// Lowers the calling thread's scheduling priority by the given nice steps.
void LowerThreadPriority(int steps)
{
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, getpriority(PRIO_PROCESS, tid) + steps);
}

constexpr int BelowNormal = 5;
constexpr int Idle = 19;

CUserDialogs& Dialogs() { return CUserDialogs::Current(); }

} // namespace

CModelDocument::CModelDocument(COutbraxApp& app, int number)
    : App(app), Number(number), Model(std::make_unique<COutbraxDoc>())
{
}

CModelDocument::~CModelDocument()
{
    StopAndWait();
    DestroyRun();
}

QString CModelDocument::Title() const
{
    if (FilePath.isEmpty()) return QStringLiteral("Outbrax %1").arg(Number);
    return QFileInfo(FilePath).fileName();
}

bool CModelDocument::Load(const QString& path, QString& error)
{
    std::string why;
    auto loaded = std::make_unique<COutbraxDoc>();
    if (!CModelFile::LoadInto(*loaded, path.toStdString(), why)) {
        error = QString::fromStdString(why);
        return false;
    }
    Model = std::move(loaded);
    FilePath = path;
    return true;
}

bool CModelDocument::SaveTo(const QString& path)
{
    const std::string error = CModelFile::Save(*Model, path.toStdString());
    if (!error.empty()) {
        Dialogs().Tell(App.MainWindow(), QStringLiteral("Failed to save document.\n") + QString::fromStdString(error),
                       DialogIcon::Error);
        return false;
    }
    return true;
}

bool CModelDocument::Save()
{
    if (FilePath.isEmpty()) return SaveAs();
    if (Model->OpenedFromSnapshot) Dialogs().Tell(App.MainWindow(), SnapshotWarning);
    return SaveTo(FilePath);
}

bool CModelDocument::SaveAs()
{
    if (Model->OpenedFromSnapshot) Dialogs().Tell(App.MainWindow(), SnapshotWarning);
    CFileDialogRequest request;
    request.Title = QStringLiteral("Save As");
    request.Filters = {QStringLiteral("Epidemic Files (*.obmf)"), QStringLiteral("All Files (*.*)")};
    request.Folder = FilePath.isEmpty() ? App.WorkingPath : QFileInfo(FilePath).absolutePath();
    request.ProposedName = FilePath.isEmpty() ? Title() + QStringLiteral(".obmf") : QFileInfo(FilePath).fileName();
    std::optional<QString> chosen = Dialogs().ChooseSaveFile(App.MainWindow(), request);
    if (!chosen) return false;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".obmf");
    if (!SaveTo(path)) return false;
    FilePath = path;
    Model->OpenedFromSnapshot = false;
    App.AddRecentFile(path);
    Q_EMIT TitleChanged();
    return true;
}

bool CModelDocument::ConfirmSaveIfModified()
{
    if (!Model->IsModified()) return true;
    const DialogAnswer answer =
        Dialogs().Ask(App.MainWindow(), QStringLiteral("Model definition has been modified. \nDo you want to save?"),
                      DialogButtons::YesNoCancel, DialogIcon::Error);
    if (answer == DialogAnswer::Cancel) return false;
    if (answer == DialogAnswer::Yes) return Save();
    return true;
}

// ---- Runs -------------------------------------------------------------------

bool CModelDocument::HasRunObject() const { return RunObject != nullptr || ReplayMade; }

bool CModelDocument::IsRunning() const { return (RunObject && RunObject->IsRunning()) || ReplayRunning; }

bool CModelDocument::IsPauseRequested() const { return RunObject && RunObject->IsPauseRequested(); }

bool CModelDocument::ModelChangesAllowed() const
{
    if (ReplayRunning) return false;
    return !(RunObject && RunObject->IsRunning() && !RunObject->IsPauseRequested());
}

QString CModelDocument::RunLogPath() const
{
    return RunObject ? QString::fromStdString(RunObject->LogPath()) : ReplayLogPath;
}

void CModelDocument::RequestRun()
{
    if (IsRunning()) {
        Dialogs().Beep();
        return;
    }
    QTimer::singleShot(0, &App, [this] { App.ShowDisplayOptions(); });
    QTimer::singleShot(0, this, [this] { RunModel(); });
}

void CModelDocument::RunModel()
{
    App.ActivateModelWindow();
    std::shared_ptr<CRunConfiguration> configuration = Model->Configurations.FindByName(Model->SelectedConfigurationName);
    if (!configuration) return;
    const DialogAnswer answer =
        Dialogs().Ask(App.MainWindow(),
                      QStringLiteral("You will now run the selected configuration:  ") +
                          QString::fromStdString(configuration->Name),
                      DialogButtons::OkCancel, DialogIcon::Question);
    if (answer != DialogAnswer::Ok) return;
    if (View) View->CopySeriesFlags(*configuration);
    App.RefreshDisplayOptions();
    Run(configuration);
}

bool CModelDocument::ConfirmReplacingRun()
{
    if (IsRunning()) {
        Dialogs().Beep();
        Dialogs().Tell(App.MainWindow(),
                       QStringLiteral(" \"Pause\" the model. This allows changes to be made, then restarted. "),
                       DialogIcon::Error);
        return false;
    }
    const DialogAnswer answer =
        Dialogs().Ask(App.MainWindow(),
                      QStringLiteral("Do you want to continue? There is a previous run object existing. Continuing "
                                     "will destroy those results if they have not been saved.  "),
                      DialogButtons::OkCancel, DialogIcon::None);
    return answer == DialogAnswer::Ok;
}

void CModelDocument::Run(const std::shared_ptr<CRunConfiguration>& configuration)
{
    if (HasRunObject()) {
        if (!ConfirmReplacingRun()) return;
        DestroyRun();
    }
    StartRunThread(configuration);
}

void CModelDocument::StartRunThread(const std::shared_ptr<CRunConfiguration>& configuration)
{
    CModelRun::Options options;
    options.ModelPath = FilePath.toStdString();
    options.StartTime = std::time(nullptr);
    options.Seed = SeedForRuns.value_or(static_cast<std::uint32_t>(options.StartTime));
    options.ThreadStarted = [] { LowerThreadPriority(BelowNormal); };
    RunContext = std::make_unique<QObject>();
    RunHost = std::make_unique<CQtRunHost>(*this, *RunContext);
    RunConfiguration = configuration;
    RunObject = std::make_unique<CModelRun>(*Model, configuration, *RunHost, options);
    RunObject->Start();
    if (View) View->setCursor(Qt::BusyCursor);
    App.UpdateCommands();
}

void CModelDocument::DestroyRun()
{
    if (RunHost) RunHost->Abandon();
    RunObject.reset();
    RunHost.reset();
    RunContext.reset();
    if (ReplayThread.joinable()) ReplayThread.join();
    ReplayMade = false;
    ReplayRunning = false;
    ++ReplaySerial;
}

void CModelDocument::StopAndWait()
{
    if (RunHost) RunHost->Abandon();
    if (RunObject) RunObject->StopAndWait();
    if (ReplayThread.joinable()) ReplayThread.join();
}

bool CModelDocument::RunIsAlive()
{
    if (!RunObject) {
        Dialogs().Beep();
        Dialogs().Tell(App.MainWindow(), QStringLiteral("Model not Running. "), DialogIcon::Error);
        return false;
    }
    return RunObject->IsRunning();
}

void CModelDocument::PauseOrResume()
{
    if (!RunIsAlive()) return;
    if (!RunObject->IsPauseRequested()) {
        RunObject->RequestPause();
        App.UpdateCommands();
        Dialogs().Tell(App.MainWindow(),
                       QStringLiteral("Model will be paused. Please wait until next dialog message appears confirming "
                                      "completion of pause. The program must wait until the current cycle has "
                                      "completed. Until the current cycle completes the program will be "
                                      "unsresponsive. "));
        WaitForPausePoint();
        if (!RunObject || !RunObject->IsRunning()) return;
        Dialogs().Beep();
        Dialogs().Tell(App.MainWindow(),
                       QStringLiteral("Model has been paused. You may now edit data and restart,  or permanently stop "
                                      "the model."),
                       DialogIcon::Warning);
        App.ShowStatus(QStringLiteral("Model Paused at cycle: %1").arg(RunObject->CurrentCycle()));
        return;
    }
    Dialogs().Beep();
    if (Dialogs().Ask(App.MainWindow(), QStringLiteral("Model will resume running - OK? "), DialogButtons::OkCancel,
                      DialogIcon::None) == DialogAnswer::Ok) {
        RunObject->Resume();
        App.UpdateCommands();
    }
}

void CModelDocument::WaitForPausePoint()
{
    // The run may log or reach a display cycle before its pause point, and
    // waits for the user interface to show them: keep serving its posts.
    using namespace std::chrono_literals;
    while (RunObject && RunObject->IsRunning() && !RunObject->WaitUntilPaused(5ms)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CModelDocument::StopRun()
{
    if (!RunIsAlive()) return;
    RunObject->Stop();
    App.UpdateCommands();
}

void CModelDocument::ShowRunFigures(int currentCycle)
{
    if (!View || !RunConfiguration) return;
    const std::size_t records = RunConfiguration->Totals.Count();
    const int interval = std::max(1, RunConfiguration->DisplayInterval);
    std::vector<int> cycles;
    cycles.reserve(records);
    for (std::size_t i = 0; i < records; ++i) cycles.push_back(static_cast<int>(i) * interval);
    if (!cycles.empty()) cycles.back() = currentCycle;
    View->SetRunFigures(RunConfiguration->NumberOfCyclesForRun, RunConfiguration->NumberOfCyclesPerDay, currentCycle,
                        std::move(cycles));
}

void CModelDocument::OnStatusNotice(CModelRun& run) { App.ShowStatus(QString::fromStdString(run.StatusText())); }

void CModelDocument::OnRunPrepared(CModelRun& run)
{
    if (!View) return;
    ShowRunFigures(run.CurrentCycle());
    View->PrepareForConfiguration(RunConfiguration);
    App.RefreshDisplayOptions();
}

void CModelDocument::OnDisplayRequest(CModelRun& run)
{
    if (!View || View->Configuration() != RunConfiguration) return;
    ShowRunFigures(run.CurrentCycle());
    View->Redraw();
}

void CModelDocument::OnRunFinished(CModelRun& run)
{
    if (View) View->unsetCursor();
    App.UpdateCommands();
    if (run.LogPath().empty()) return;
    const std::string failure = SaveSnapshot(*Model, FilePath.toStdString(), run.LogPath());
    if (!failure.empty()) {
        Dialogs().Tell(App.MainWindow(), QStringLiteral("Failed to save document.\n") + QString::fromStdString(failure),
                       DialogIcon::Error);
    }
}

void CModelDocument::OnShowMessageLog(CModelRun& run)
{
    App.UpdateCommands();
    App.ShowMessageLog(QString::fromStdString(run.LogPath()));
}

void CModelDocument::OnRunMessage(const std::string& text)
{
    App.UpdateCommands();
    Dialogs().Tell(App.MainWindow(), QString::fromStdString(text));
}

std::optional<std::string> CModelDocument::OnChooseRunFileName(const std::string& proposedBase)
{
    CFileDialogRequest request;
    request.Title = QStringLiteral("Confirm or change common run result file name. ");
    request.Filters = {QStringLiteral("Outbrax Results files (*.rpx)"), QStringLiteral("All Files (*.*)")};
    request.Folder = App.WorkingPath + QStringLiteral("/Results");
    request.ProposedName = QString::fromStdString(proposedBase);
    std::optional<QString> chosen = Dialogs().ChooseSaveFile(App.MainWindow(), request);
    if (!chosen) return std::nullopt;
    return chosen->toStdString();
}

bool CModelDocument::OnAskRunWithFixes(const std::string& question)
{
    return Dialogs().Ask(App.MainWindow(), QString::fromStdString(question), DialogButtons::YesNo,
                         DialogIcon::Question) == DialogAnswer::Yes;
}

// ---- Replay -----------------------------------------------------------------

void CModelDocument::CreateReplayLog(const std::string& snapshotPath, const std::string& configurationName)
{
    // A replay keeps a log of its own, named like a run's, in a results
    // folder beside the snapshot.
    const std::optional<std::string> base = RunBaseName(snapshotPath, configurationName, std::time(nullptr));
    if (!base) return;
    CRunLogFile log;
    log.Create(LogPathOf(*base), ModelResultsFolder(snapshotPath).value_or(std::string()));
    ReplayLogPath = QString::fromStdString(log.Path());
    log.Close();
}

void CModelDocument::StartReplay(const QString& snapshotPath)
{
    const qsizetype at = snapshotPath.lastIndexOf(QStringLiteral(".snap"));
    if (at < 0 || at < snapshotPath.size() - 5) return;
    const QString resultsPath = snapshotPath.left(at) + QStringLiteral(".rpx");
    Model->OpenedFromSnapshot = true;
    Model->SnapshotReplayStarted = true;
    Model->ResultsFilePath = resultsPath.toStdString();
    if (HasRunObject()) {
        StopAndWait();
        DestroyRun();
    }
    auto reader = std::make_shared<CReplayReader>();
    if (!reader->Open(resultsPath.toStdString())) {
        Dialogs().Tell(App.MainWindow(), QString::fromUtf8(NoReplayMessage) + resultsPath);
        return;
    }
    std::shared_ptr<CRunConfiguration> configuration = reader->ReadConfiguration(Model->Configurations);
    if (!configuration) return;
    CreateReplayLog(snapshotPath.toStdString(), configuration->Name);
    for (ConfigAreaItem& item : configuration->ConfigAreas) item.Area = Model->Areas.FindByName(item.Name);
    RunConfiguration = configuration;
    ReplayMade = true;
    ReplayRunning = true;
    if (View) View->PrepareForConfiguration(configuration);
    App.ActivateModelWindow();
    App.UpdateCommands();
    const int serial = ReplaySerial;
    ReplayThread = std::thread([this, reader, configuration, serial] {
        LowerThreadPriority(Idle);
        std::vector<int> cycles = reader->ReadTotals(*configuration, Model->Areas);
        QMetaObject::invokeMethod(
            this,
            [this, serial, cycles = std::move(cycles)] {
                if (serial != ReplaySerial) return;
                if (ReplayThread.joinable()) ReplayThread.join();
                ReplayRunning = false;
                if (View && RunConfiguration) {
                    const int last = cycles.empty() ? 0 : cycles.back();
                    View->SetRunFigures(RunConfiguration->NumberOfCyclesForRun,
                                        RunConfiguration->NumberOfCyclesPerDay, last, cycles);
                    View->Redraw();
                }
                App.UpdateCommands();
                Q_EMIT ReplayFinished();
            },
            Qt::QueuedConnection);
    });
}

