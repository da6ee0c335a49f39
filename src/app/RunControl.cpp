#include "RunControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "ModelDocument.h"
#include "OutbraxDoc.h"
#include "OutbraxView.h"
#include "QtRunDriver.h"
#include "ReplayReader.h"
#include "RunConfiguration.h"
#include "RunSession.h"
#include "UserDialogs.h"

namespace {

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

// A file of the run a snapshot was left by: the snapshot's path cut at the
// last dot, then the extension (".rpx" for its results, ".log" for its log).
QString RunFileOf(const QString& snapshotPath, const QString& extension)
{
    return snapshotPath.left(snapshotPath.lastIndexOf(QLatin1Char('.'))) + extension;
}

QString ResultsPathOf(const QString& snapshotPath) { return RunFileOf(snapshotPath, QStringLiteral(".rpx")); }

// How often a run whose end is awaited is looked at.
constexpr int EndWatchMilliseconds = 20;

} // namespace

CRunControl::CRunControl(CModelDocument& document, QWidget* dialogParent)
    : Document(document), DialogParent(dialogParent)
{
    EndWatch.setInterval(EndWatchMilliseconds);
    connect(&EndWatch, &QTimer::timeout, this, [this] {
        if (Session && Session->IsRunning()) return;
        EndWatch.stop();
        Q_EMIT StateChanged();
        Q_EMIT ModelMayHaveChanged();
    });
}

CRunControl::~CRunControl()
{
    StopAndWait();
    DestroyRun();
}

bool CRunControl::HasRunOrReplay() const { return Session != nullptr || ReplayMade; }

bool CRunControl::IsRunning() const { return (Session && Session->IsRunning()) || ReplayRunning; }

bool CRunControl::IsRunInProgress() const { return Session && Session->IsRunning(); }

bool CRunControl::IsPauseRequested() const { return Session && Session->IsPauseRequested(); }

bool CRunControl::ModelChangesAllowed() const
{
    if (ReplayRunning) return false;
    return !(Session && Session->IsRunning() && !Session->IsPauseRequested());
}

QString CRunControl::RunLogPath() const
{
    return Session ? QString::fromStdString(Session->LogPath()) : ReplayLogPath;
}

// ---- Runs -------------------------------------------------------------------

void CRunControl::RequestRun(const std::shared_ptr<CRunConfiguration>& configuration)
{
    if (IsRunning()) {
        Dialogs().Beep();
        return;
    }
    if (!configuration) return;
    Q_EMIT DisplayOptionsWanted();
    Q_EMIT ChartWanted();
    if (!ConfirmRun(*configuration)) return;
    if (View) View->CopySeriesFlags(*configuration);
    Q_EMIT ChartOptionsChanged();
    Run(configuration);
}

bool CRunControl::ConfirmRun(const CRunConfiguration& configuration)
{
    return Dialogs().Ask(DialogParent,
                         QStringLiteral("You will now run the selected configuration:  ") +
                             QString::fromStdString(configuration.Name),
                         DialogButtons::OkCancel, DialogIcon::Question) == DialogAnswer::Ok;
}

bool CRunControl::ConfirmReplacingRun()
{
    if (IsRunning()) {
        Dialogs().Beep();
        Dialogs().Tell(DialogParent,
                       QStringLiteral(" \"Pause\" the model. This allows changes to be made, then restarted. "),
                       DialogIcon::Error);
        return false;
    }
    const DialogAnswer answer =
        Dialogs().Ask(DialogParent,
                      QStringLiteral("Do you want to continue? There is a previous run object existing. Continuing "
                                     "will destroy those results if they have not been saved.  "),
                      DialogButtons::OkCancel, DialogIcon::None);
    return answer == DialogAnswer::Ok;
}

void CRunControl::Run(const std::shared_ptr<CRunConfiguration>& configuration)
{
    if (HasRunOrReplay()) {
        if (!ConfirmReplacingRun()) return;
        DestroyRun();
    }
    StartRunThread(configuration);
}

void CRunControl::StartRunThread(const std::shared_ptr<CRunConfiguration>& configuration)
{
    CRunSession::Setup setup;
    setup.ModelPath = Document.Path().toStdString();
    setup.StartTime = std::time(nullptr);
    setup.Seed = SeedForRuns.value_or(static_cast<std::uint32_t>(setup.StartTime));
    setup.Threads = CRunSession::MachineThreads();
    setup.ThreadStarted = [] { LowerThreadPriority(BelowNormal); };
    setup.Snapshot = true;
    RunContext = std::make_unique<QObject>();
    RunDriver = std::make_unique<CQtRunDriver>(*this, *RunContext);
    RunConfiguration = configuration;
    Session = std::make_unique<CRunSession>(Document.Doc(), configuration, std::move(setup), RunDriver.get());
    Session->Start();
    if (View) View->setCursor(Qt::BusyCursor);
    Q_EMIT StateChanged();
}

void CRunControl::DestroyRun()
{
    EndWatch.stop();
    if (RunDriver) RunDriver->Abandon();
    Session.reset();
    RunDriver.reset();
    RunContext.reset();
    if (ReplayThread.joinable()) ReplayThread.join();
    ReplayMade = false;
    ReplayRunning = false;
    ++ReplaySerial;
}

void CRunControl::StopAndWait()
{
    if (RunDriver) RunDriver->Abandon();
    if (Session) Session->StopAndWait();
    if (ReplayThread.joinable()) ReplayThread.join();
}

void CRunControl::StopBeforeClosing()
{
    if (!IsRunInProgress()) return;
    Closing = true;
    Session->Stop();
    Q_EMIT StateChanged();
    using namespace std::chrono_literals;
    while (Session->IsRunning()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(1ms);
    }
    // The run's last posts, its end among them.
    QCoreApplication::sendPostedEvents(RunContext.get());
    Closing = false;
}

bool CRunControl::RunIsAlive()
{
    if (!Session) {
        Dialogs().Beep();
        Dialogs().Tell(DialogParent, QStringLiteral("Model not Running. "), DialogIcon::Error);
        return false;
    }
    return Session->IsRunning();
}

void CRunControl::PauseOrResume()
{
    if (!RunIsAlive()) return;
    if (!Session->IsPauseRequested()) {
        Session->Pause();
        Q_EMIT StateChanged();
        Dialogs().Tell(DialogParent,
                       QStringLiteral("Model will be paused. Please wait until next dialog message appears confirming "
                                      "completion of pause. The program must wait until the current cycle has "
                                      "completed. Until the current cycle completes the program will be "
                                      "unsresponsive. "));
        WaitForPausePoint();
        if (!Session || !Session->IsRunning()) return;
        Q_EMIT ModelMayHaveChanged();
        Dialogs().Beep();
        Dialogs().Tell(DialogParent,
                       QStringLiteral("Model has been paused. You may now edit data and restart,  or permanently stop "
                                      "the model."),
                       DialogIcon::Warning);
        Q_EMIT StatusText(QStringLiteral("Model Paused at cycle: %1").arg(Session->CurrentCycle()));
        return;
    }
    Dialogs().Beep();
    if (Dialogs().Ask(DialogParent, QStringLiteral("Model will resume running - OK? "), DialogButtons::OkCancel,
                      DialogIcon::None) == DialogAnswer::Ok) {
        Session->Resume();
        Q_EMIT StateChanged();
    }
}

void CRunControl::WaitForPausePoint()
{
    // The run may log or reach a display cycle before its pause point, and
    // waits for the user interface to show them: keep serving its posts.
    using namespace std::chrono_literals;
    while (Session && Session->IsRunning() && !Session->WaitUntilPaused(5ms)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CRunControl::StopRun()
{
    if (!RunIsAlive()) return;
    Session->Stop();
    Q_EMIT StateChanged();
}

void CRunControl::ShowRunFigures(int currentCycle)
{
    if (!View || !RunConfiguration) return;
    View->SetRunFigures(RunConfiguration->NumberOfCyclesForRun, RunConfiguration->NumberOfCyclesPerDay, currentCycle);
}

void CRunControl::OnStatusNotice(CRunSession& session)
{
    Q_EMIT StatusText(QString::fromStdString(session.NoticeText()));
}

void CRunControl::OnRunPrepared(CRunSession& session)
{
    if (!View) return;
    ShowRunFigures(session.CurrentCycle());
    View->PrepareForConfiguration(RunConfiguration);
    Q_EMIT ChartOptionsChanged();
}

void CRunControl::OnDisplayRequest(CRunSession& session)
{
    if (!View || View->Configuration() != RunConfiguration) return;
    ShowRunFigures(session.CurrentCycle());
    View->Redraw();
}

// The session has saved the snapshot, which keeps the model as it ran; one
// it could not save is the run's failure, shown as the run's last message
// instead of the completion message. The model's own file is the user's to
// save, and what the check fixed marks the model modified.
void CRunControl::OnRunFinished(CRunSession&)
{
    if (View) View->unsetCursor();
    Q_EMIT StateChanged();
    Q_EMIT ModelMayHaveChanged();
}

void CRunControl::OnShowMessageLog(CRunSession& session)
{
    Q_EMIT StateChanged();
    if (!Closing) Q_EMIT MessageLogWanted(QString::fromStdString(session.LogPath()));
}

void CRunControl::WatchForEnd()
{
    // Also when it has ended already: the watch tells it at its first look.
    if (Session) EndWatch.start();
}

void CRunControl::OnRunMessage(const std::string& text)
{
    WatchForEnd();
    Q_EMIT StateChanged();
    // A run stopped because its model closes has its messages in its log.
    if (!Closing) Dialogs().Tell(DialogParent, QString::fromStdString(text));
}

std::optional<std::string> CRunControl::OnChooseRunFileName(const std::string& proposedBase)
{
    // The dialog starts in the folder the run proposes, the model's results
    // folder, which the run would make anyway: made now, the dialog can
    // start there even before the model's first run.
    const QFileInfo proposed(QString::fromStdString(proposedBase));
    QDir().mkpath(proposed.absolutePath());
    CFileDialogRequest request;
    request.Title = QStringLiteral("Confirm or change common run result file name. ");
    request.Filters = {QStringLiteral("Outbrax Results files (*.rpx)"), QStringLiteral("All Files (*.*)")};
    request.Folder = proposed.absolutePath();
    request.ProposedName = proposed.fileName();
    std::optional<QString> chosen = Dialogs().ChooseSaveFile(DialogParent, request);
    if (!chosen) return std::nullopt;
    return chosen->toStdString();
}

// The findings go in the box's details, so the user sees what was fixed
// before saying yes.
bool CRunControl::OnAskRunWithFixes(const std::string& question, const std::vector<std::string>& findings)
{
    // The run waits for the answer: the forms show the fixed values meanwhile.
    Q_EMIT ModelMayHaveChanged();
    QStringList lines;
    for (const std::string& finding : findings) lines.append(QString::fromStdString(finding));
    return Dialogs().AskWithDetails(DialogParent, QString::fromStdString(question), lines.join(QLatin1Char('\n')),
                                    DialogButtons::YesNo, DialogIcon::Question) == DialogAnswer::Yes;
}

// ---- Replay -----------------------------------------------------------------

void CRunControl::ReplayOpenedSnapshot(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QStringLiteral("snap"), Qt::CaseInsensitive) != 0) return;
    QFile probe(ResultsPathOf(path));
    if (!probe.open(QIODevice::ReadOnly)) {
        Dialogs().Tell(DialogParent, QString::fromUtf8(NoReplayMessage) + probe.fileName());
        return;
    }
    probe.close();
    StartReplay(path);
}

void CRunControl::StartReplay(const QString& snapshotPath)
{
    const qsizetype at = snapshotPath.lastIndexOf(QStringLiteral(".snap"));
    if (at < 0 || at < snapshotPath.size() - 5) return;
    const QString resultsPath = ResultsPathOf(snapshotPath);
    COutbraxDoc& model = Document.Doc();
    model.OpenedFromSnapshot = true;
    model.SnapshotReplayStarted = true;
    model.ResultsFilePath = resultsPath.toStdString();
    if (HasRunOrReplay()) {
        StopAndWait();
        DestroyRun();
    }
    auto reader = std::make_shared<CReplayReader>();
    if (!reader->Open(resultsPath.toStdString())) {
        Dialogs().Tell(DialogParent, QString::fromUtf8(NoReplayMessage) + resultsPath);
        return;
    }
    std::shared_ptr<CRunConfiguration> configuration = reader->ReadConfiguration(model.Configurations);
    if (!configuration) return;
    // A replay writes nothing: the log it offers is that of the run it
    // shows, beside the snapshot.
    ReplayLogPath = RunFileOf(snapshotPath, QStringLiteral(".log"));
    for (ConfigAreaItem& item : configuration->ConfigAreas) item.Area = model.Areas.FindByName(item.Name);
    RunConfiguration = configuration;
    ReplayMade = true;
    ReplayRunning = true;
    if (View) {
        // A replay shows the series its configuration shows, as a run does.
        View->CopySeriesFlags(*configuration);
        View->PrepareForConfiguration(configuration);
        Q_EMIT ChartOptionsChanged();
    }
    Q_EMIT ChartWanted();
    Q_EMIT StateChanged();
    const int serial = ReplaySerial;
    ReplayThread = std::thread([this, reader, configuration, serial] {
        LowerThreadPriority(Idle);
        const std::vector<int> cycles = reader->ReadTotals(*configuration, Document.Doc().Areas);
        const int last = cycles.empty() ? 0 : cycles.back();
        QMetaObject::invokeMethod(this, [this, serial, last] { ShowReplay(serial, last); }, Qt::QueuedConnection);
    });
}

void CRunControl::ShowReplay(int serial, int lastCycle)
{
    if (serial != ReplaySerial) return;
    if (ReplayThread.joinable()) ReplayThread.join();
    ReplayRunning = false;
    if (View && RunConfiguration) {
        View->SetRunFigures(RunConfiguration->NumberOfCyclesForRun, RunConfiguration->NumberOfCyclesPerDay,
                            lastCycle);
        View->Redraw();
    }
    Q_EMIT StateChanged();
    Q_EMIT ReplayFinished();
}
