/*
 * Owns the main window and at most one open model, and carries out the menu commands against them.
 * The commands are connected once, at construction, to the main window's actions. New or Open
 * makes a CModelDocument, connects its history and run control signals, and shows its chart in a
 * child window of the window area, beside which at most one editor window opens per kind. Undo and
 * redo go through the model's history and are refused while a run goes on unpaused; the history's
 * Restored signal reloads every open editor and the chart. Tool windows float beside the window
 * area and are replaced, not reused, when shown again, while the startup settings keep the open
 * file, its open editors, the working folder and the recent files for the next start.
 */
#include "OutbraxApp.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>

#include "AboutDlg.h"
#include "ChartExportCommand.h"
#include "ComparisonWindow.h"
#include "EnsembleDialog.h"
#include "EnsembleWindow.h"
#include "ChildFrm.h"
#include "ColorDisplayDialog.h"
#include "MainFrm.h"
#include "MessageLogDlg.h"
#include "ModelDocument.h"
#include "ModelHistory.h"
#include "RunControl.h"
#include "OutbraxDoc.h"
#include "ReplayCsv.h"
#include "ReplayTable.h"
#include "WholeFileWriter.h"
#include "OutbraxView.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "EditorWindowSizes.h"
#include "RunConfigurationPanel.h"
#include "SinePlotDialog.h"
#include "StartupSettings.h"
#include "ResourceIds.h"
#include "UserDialogs.h"
#include "WindowArrangement.h"
#include "splash.h"

namespace {

// The recent-file commands have consecutive ids from this one: entry i is at FirstRecentFile + i,
// as both ConnectCommands and OpenRecentFile count.
constexpr int FirstRecentFile = Ids::Command::FirstRecentFile;
// How often a message log waiting for a message box looks again.
constexpr int ModalPollMilliseconds = 50;
// The program's name at the head of the main window's title.
const QString ProgramTitle = QStringLiteral("Outbrax");
// Where the main window first opens, from the top left of the screen.
constexpr QPoint FirstPlace(5, 5);
// Room between the chart and a tool window beside it.
constexpr int ToolWindowGap = 4;

// Every message, question and file choice here goes through the object CUserDialogs::Current
// returns.
CUserDialogs& Dialogs() { return CUserDialogs::Current(); }

// The folder of a path, with "/" separators.
QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

} // namespace

// The main window is made in the initializer, before anything else, because every command
// connection reaches its actions. Activating another child window renews Run, which depends on the
// active window's kind, and the title. With no model yet, the first updates leave Pause, Stop,
// Run, Undo and Redo disabled.
COutbraxApp::COutbraxApp() : Frame(std::make_unique<CMainFrame>())
{
    ConnectCommands();
    // Closing the main window goes the way File > Exit goes: a run in progress or unsaved changes
    // can refuse it.
    connect(Frame.get(), &CMainFrame::CloseAsked, this, [this] { Exit(); });
    connect(Frame->WindowArea(), &QMdiArea::subWindowActivated, this, [this] {
        UpdateCommands();
        UpdateFrameTitle();
    });
    Frame->SetRecentFiles(CStartupSettings::RecentFiles());
    UpdateCommands();
    UpdateEditCommands();
}

// The settings are not written here; Exit writes them before the main window closes.
COutbraxApp::~COutbraxApp()
{
    // The window area and its windows report their going while the main
    // window is destroyed; nothing here may answer that.
    disconnect(Frame->WindowArea(), nullptr, this, nullptr);
    // Child windows are disconnected one by one, since their own signals reach this object
    // directly and not through the window area.
    for (QMdiSubWindow* window : Frame->WindowArea()->subWindowList()) disconnect(window, nullptr, this, nullptr);
    // A run still going is stopped and waited for before the chart's dialogs and the model
    // document are destroyed.
    if (ModelDoc) ModelDoc->Runs().StopAndWait();
    DestroyViewDialogs();
    delete MessageLog;
    ModelDoc.reset();
}

CMainFrame* COutbraxApp::MainWindow() const { return Frame.get(); }

void COutbraxApp::Start(bool splash, const QString& fileToOpen)
{
    const QRect screen = Frame->screen()->availableGeometry();
    // The first size is bounded so the window fits the screen with the FirstPlace margin on both
    // sides: on an available 1280x800 it is at most 1270x790.
    Frame->resize(FirstSize().boundedTo(screen.size() - QSize(FirstPlace.x(), FirstPlace.y()) * 2));
    Frame->move(screen.topLeft() + FirstPlace);
    Frame->show();
    UpdateFrameTitle();
    if (splash) CSplashWindow::ShowOver(Frame.get());
    // With no file given, the model and editors open at the last close are opened again, if any.
    if (fileToOpen.isEmpty()) {
        RestoreStartupState();
        return;
    }
    // A file given on the command line is opened as File > Open opens it,
    // instead of the model the program had open when it last closed.
    WorkingPath = CStartupSettings::Read().WorkingPath;
    if (!OpenModel(fileToOpen)) return;
    // After a successful open, the working folder becomes the opened file's folder and is written
    // back to the settings.
    WorkingPath = FolderOf(ModelDoc->Path());
    ModelDoc->SetWorkingPath(WorkingPath);
    CStartupSettings::WriteWorkingPath(WorkingPath);
}

// Worked example: largest editor 800x600, a frame width of 1, a menu bar of 22 and a status bar of
// 20 give 802x644.
QSize COutbraxApp::FirstSize() const
{
    // Room for every editor window at its opening size, with the menus, the
    // status bar and the window area's frame around them.
    const QSize largest = CEditorWindowSizes::Largest();
    const int frame = 2 * Frame->WindowArea()->frameWidth();
    const int bars = Frame->menuBar()->sizeHint().height() + Frame->statusBar()->sizeHint().height();
    return largest + QSize(frame, frame + bars);
}

// ---- Commands -----------------------------------------------------------------

void COutbraxApp::Connect(int id, void (COutbraxApp::*command)())
{
    // Connects one menu command to a member taking no arguments.
    connect(Frame->Command(id), &QAction::triggered, this, command);
}

void COutbraxApp::ConnectCommands()
{
    Connect(Ids::Command::New, &COutbraxApp::NewModel);
    Connect(Ids::Command::Open, &COutbraxApp::OpenModelCommand);
    Connect(Ids::Command::Close, &COutbraxApp::CloseActiveWindow);
    Connect(Ids::Command::Save, &COutbraxApp::SaveCommand);
    Connect(Ids::Command::SaveAs, &COutbraxApp::SaveAsCommand);
    Connect(Ids::Command::Undo, &COutbraxApp::UndoCommand);
    Connect(Ids::Command::Redo, &COutbraxApp::RedoCommand);
    // Exit returns a bool, so it cannot be passed as a plain command member; a lambda calls it and
    // drops the answer.
    connect(Frame->Command(Ids::Command::Exit), &QAction::triggered, this, [this] { Exit(); });
    Connect(Ids::Command::About, &COutbraxApp::About);
    Connect(Ids::Command::FieldReference, &COutbraxApp::ShowFieldReference);
    Connect(Ids::Command::MessageLog, &COutbraxApp::MessageLogCommand);
    // ShowDisplayOptions takes an activation flag, so a lambda calls it with its default.
    connect(Frame->Command(Ids::Command::DisplayOptions), &QAction::triggered, this, [this] { ShowDisplayOptions(); });
    Connect(Ids::Command::SinePlot, &COutbraxApp::ShowSinePlot);
    Connect(Ids::Command::ExportChart, &COutbraxApp::ExportChart);
    Connect(Ids::Command::ExportTotals, &COutbraxApp::ExportTotals);
    QAction* legend = Frame->Command(Ids::Command::LegendAndTimeAxis);
    // The check is set from the settings before toggled is connected, so setting it does not write
    // the value back.
    legend->setChecked(CStartupSettings::LegendAndTimeAxis());
    connect(legend, &QAction::toggled, this, &COutbraxApp::ShowLegendAndTimeAxis);
    Connect(Ids::Command::Run, &COutbraxApp::RunCommand);
    Connect(Ids::Command::Ensemble, &COutbraxApp::EnsembleCommand);
    Connect(Ids::Command::Compare, &COutbraxApp::CompareCommand);
    Connect(Ids::Command::PauseResume, &COutbraxApp::PauseCommand);
    Connect(Ids::Command::Stop, &COutbraxApp::StopCommand);
    // Each recent-file slot opens whatever path its action carries when chosen.
    for (int i = 0; i < CStartupSettings::RecentFileCount; ++i) {
        connect(Frame->Command(FirstRecentFile + i), &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    }
    // Each editor kind's command opens its editor, or activates it when already open.
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        connect(Frame->Command(EditorKinds()[static_cast<std::size_t>(kind)].CommandId), &QAction::triggered, this,
                [this, kind] { OpenEditor(kind); });
    }
    connect(Frame->Command(Ids::Command::Cascade), &QAction::triggered, this, &COutbraxApp::CascadeWindows);
    connect(Frame->Command(Ids::Command::Tile), &QAction::triggered, this, &COutbraxApp::TileWindows);
    // Arrange Icons lays the windows out the same way Tile does.
    connect(Frame->Command(Ids::Command::ArrangeIcons), &QAction::triggered, this, &COutbraxApp::TileWindows);
    // A second window on the same model is not offered.
    Frame->Command(Ids::Command::NewWindow)->setEnabled(false);
}

bool COutbraxApp::OneModelCheck()
{
    // A model being opened is not made until its file is read, so the check
    // before New or Open and the one while opening come down to the same:
    // whether a model is open now.
    if (!ModelDoc) return true;
    Dialogs().Tell(Frame.get(), QStringLiteral("An Outbrax data file is already open. Only one model may be worked "
                                               "with at a time. "));
    // Callers stop at false; the user has been told why.
    return false;
}

void COutbraxApp::NewModel()
{
    if (!OneModelCheck()) return;
    // ModelsCreated is incremented before the document is made, so each new model gets the next
    // number.
    ModelDoc = std::make_unique<CModelDocument>(++ModelsCreated, Frame.get());
    CreateModelWindow();
}

void COutbraxApp::OpenModelCommand()
{
    if (!OneModelCheck()) return;
    CFileDialogRequest request;
    request.Title = QStringLiteral("Open");
    request.Filters = {QStringLiteral("Vantrel Models & Snapshots (*.obmf; *.snap)"), QStringLiteral("All Files (*.*)")};
    request.Folder = WorkingPath;
    const std::optional<QString> path = Dialogs().ChooseOpenFile(Frame.get(), request);
    // A cancelled dialog or a failed open leaves the working folder as it was.
    if (!path || !OpenModel(*path)) return;
    // The folder is taken from the path the document holds after loading, not from the dialog's
    // folder.
    WorkingPath = FolderOf(ModelDoc->Path());
    ModelDoc->SetWorkingPath(WorkingPath);
    CStartupSettings::WriteWorkingPath(WorkingPath);
}

bool COutbraxApp::OpenModel(const QString& path)
{
    if (!OneModelCheck()) return false;
    // The document gets the next number but ModelsCreated is only incremented once the file has
    // loaded, so a failed open uses no number.
    auto document = std::make_unique<CModelDocument>(ModelsCreated + 1, Frame.get());
    QString error;
    // The path is made absolute first, so the recent files and the saved startup state hold full
    // paths.
    if (!document->Load(QFileInfo(path).absoluteFilePath(), error)) {
        Dialogs().Tell(Frame.get(), QStringLiteral("Failed to open document.\n") + error, DialogIcon::Error);
        return false;
    }
    ++ModelsCreated;
    // The open model is set only after loading succeeded; a failed open leaves none, and the
    // failure is reported with the reason Load gave.
    ModelDoc = std::move(document);
    CreateModelWindow();
    AddRecentFile(ModelDoc->Path());
    // The opened file's path goes to the run control, which may replay it as a snapshot.
    ModelDoc->Runs().ReplayOpenedSnapshot(ModelDoc->Path());
    // A run opened while runs are being compared joins the comparison.
    if (ComparisonWindow && ModelDoc->Path().endsWith(QStringLiteral(".snap"), Qt::CaseInsensitive)) {
        ComparisonWindow->AddSnapshot(ModelDoc->Path());
    }
    return true;
}

// Connects a newly made model document; CreateModelWindow calls it before the chart window exists,
// so it must not need View.
void COutbraxApp::ConnectModel()
{
    ModelDoc->SetWorkingPath(WorkingPath);
    // Save As puts the new path at the head of the recent files and renames every window.
    connect(ModelDoc.get(), &CModelDocument::SavedAs, this, [this](const QString& path) {
        AddRecentFile(path);
        UpdateTitles();
    });
    CModelHistory* history = &ModelDoc->History();
    // Undo or redo reloads every editor and the chart through ShowModelAgain.
    connect(history, &CModelHistory::Restored, this, &COutbraxApp::ShowModelAgain);
    connect(history, &CModelHistory::Changed, this, [this] {
        UpdateEditCommands();
        UpdateFrameTitle();
    });
    CRunControl* runs = &ModelDoc->Runs();
    // When a run may have changed the model, the changes become an undo step of their own and the
    // editors reload.
    connect(runs, &CRunControl::ModelMayHaveChanged, this, &COutbraxApp::RecordOutsideChanges);
    connect(runs, &CRunControl::StatusText, this, &COutbraxApp::ShowStatus);
    connect(runs, &CRunControl::StateChanged, this, &COutbraxApp::UpdateCommands);
    // What a run opens leaves the keyboard to the main window, for F7 and F8.
    connect(runs, &CRunControl::MessageLogWanted, this, [this](const QString& path) { ShowMessageLog(path, false); });
    // A run asking for the chart activates the chart window and maximises it.
    connect(runs, &CRunControl::ChartWanted, this, &COutbraxApp::ActivateModelWindow);
    connect(runs, &CRunControl::DisplayOptionsWanted, this, [this] { ShowDisplayOptions(false); });
    // Changed chart options reconnect an open display options dialog, so it shows them.
    connect(runs, &CRunControl::ChartOptionsChanged, this, &COutbraxApp::RefreshDisplayOptions);
}

void COutbraxApp::CreateModelWindow()
{
    ConnectModel();
    auto* view = new COutbraxView;
    // The new chart follows the menu's check mark, not the settings directly.
    view->Options().LegendAndTimeAxis = Frame->Command(Ids::Command::LegendAndTimeAxis)->isChecked();
    // The chart asks through this whether a run is going on and not paused; with no model it
    // answers false.
    view->SetRunInProgress([this] {
        return ModelDoc && ModelDoc->Runs().IsRunning() && !ModelDoc->Runs().IsPauseRequested();
    });
    connect(view, &COutbraxView::Painted, this, [this](const QString& text) { ShowStatus(text); });
    View = view;
    ModelDoc->Runs().SetView(view);
    // Kind -1 marks the chart window; FrameCloseAsked treats any negative kind as closing the
    // model.
    auto* frame = new CChildFrame(-1, view, QString::fromLatin1(MainFrameName), MainFrameSize);
    MainModelFrame = frame;
    AddFrame(frame);
    Frame->ShowModelMenus(true);
    UpdateTitles();
    UpdateCommands();
    UpdateEditCommands();
}

// True when no model remains; false when the user kept the run going or cancelled at the save
// question.
bool COutbraxApp::CloseModel()
{
    if (!ModelDoc) return true;
    if (!StopRunBeforeClosing() || !ModelDoc->ConfirmSaveIfModified()) return false;
    // Marks the close as asked for, so DestroyModel never writes the open state over what this
    // close writes.
    ModelDoc->CloseRequested = true;
    ModelDoc->Runs().StopAndWait();
    // The editors close while the model they show still exists.
    CloseEditors();
    // The settings record that the model was closed by the user, and DestroyModel is told not to
    // write its own state.
    SaveClosedStartupState();
    DestroyModel(false);
    return true;
}

// Tears down the model and its chart and returns the menus to the no-model state; nothing happens
// with no model.
void COutbraxApp::DestroyModel(bool saveStartupState)
{
    if (!ModelDoc) return;
    ModelDoc->Runs().StopAndWait();
    // The open file and editors are written only when asked and only when the model was not closed
    // on request.
    if (saveStartupState && !ModelDoc->CloseRequested) SaveStartupState();
    DestroyViewDialogs();
    ModelDoc.reset();
    // The chart window goes after the model document; View is then cleared so no later command
    // reaches it.
    if (MainModelFrame) MainModelFrame->Dismiss();
    View = nullptr;
    Frame->ShowModelMenus(false);
    UpdateCommands();
    UpdateEditCommands();
    UpdateFrameTitle();
}

void COutbraxApp::CloseActiveWindow()
{
    auto* active = qobject_cast<CChildFrame*>(Frame->WindowArea()->activeSubWindow());
    if (active) FrameCloseAsked(active);
}

// A negative kind is the chart window, whose close closes the whole model; any other kind closes
// that editor only.
void COutbraxApp::FrameCloseAsked(CChildFrame* frame)
{
    if (frame->Kind() < 0) {
        CloseModel();
    } else {
        CloseEditor(frame->Kind());
    }
}

bool COutbraxApp::StopRunBeforeClosing()
{
    // With no model or no run in progress, closing may go on at once.
    if (!ModelDoc || !ModelDoc->Runs().IsRunInProgress()) return true;
    const DialogAnswer answer = Dialogs().Ask(Frame.get(), QStringLiteral("A run is in progress. Stop it and close?"),
                                              DialogButtons::YesNo, DialogIcon::Question);
    // Any answer but Yes keeps both the run and the model.
    if (answer != DialogAnswer::Yes) return false;
    ModelDoc->Runs().StopBeforeClosing();
    UpdateCommands();
    return true;
}

bool COutbraxApp::Exit()
{
    // Either refusal stops the exit with everything still open.
    if (ModelDoc && (!StopRunBeforeClosing() || !ModelDoc->ConfirmSaveIfModified())) return false;
    // The startup state is written here, while EditorFrames still records which editors are open;
    // CloseEditors after it would empty them.
    DestroyModel(true);
    CloseEditors();
    delete MessageLog;
    DestroyViewDialogs();
    Frame->Closing = true;
    Frame->close();
    QApplication::quit();
    return true;
}

void COutbraxApp::SaveCommand()
{
    if (ModelDoc) ModelDoc->Save();
}

void COutbraxApp::SaveAsCommand()
{
    if (ModelDoc) ModelDoc->SaveAs();
}

void COutbraxApp::OpenRecentFile(int index)
{
    // The path is the one SetRecentFiles stored in the action's data; an empty slot does nothing.
    // Unlike File > Open, this leaves the working folder as it is.
    const QString path = Frame->Command(FirstRecentFile + index)->data().toString();
    if (!path.isEmpty()) OpenModel(path);
}

// ---- Editors --------------------------------------------------------------------

QWidget* COutbraxApp::EditorPanel(int kind) const
{
    CChildFrame* frame = EditorFrame(kind);
    return frame ? frame->Content() : nullptr;
}

QString COutbraxApp::EditorTitle(int kind) const
{
    const QString stem = QString::fromUtf8(EditorKinds()[static_cast<std::size_t>(kind)].TitleStem).trimmed();
    // The model's title, " - " and the kind's stem: a model titled "Plant" and a stem "Stocks"
    // give "Plant - Stocks".
    return ModelDoc ? ModelDoc->Title() + QStringLiteral(" - ") + stem : stem;
}

void COutbraxApp::OpenEditor(int kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // An open editor of this kind is activated instead of opening a second one.
    if (CChildFrame* open = EditorFrames[index]) {
        Frame->WindowArea()->setActiveSubWindow(open);
        return;
    }
    if (!ModelDoc) return;
    const CEditorKind& editor = EditorKinds()[index];
    CEditorPanel* panel = EditorPanels::Create(kind, *this);
    auto* frame = new CChildFrame(kind, panel, QString::fromLatin1(editor.FrameName), editor.FrameSize);
    frame->setWindowTitle(EditorTitle(kind));
    // The frame is recorded before AddFrame shows it, so the updates its activation triggers
    // already count it as open.
    EditorFrames[index] = frame;
    AddFrame(frame);
    UpdateCommands();
}

void COutbraxApp::CloseEditor(int kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A QPointer, so a frame already destroyed is skipped; the slot is emptied first, so the kind
    // counts as closed from then on.
    QPointer<CChildFrame> frame = EditorFrames[index];
    EditorFrames[index] = nullptr;
    if (frame) frame->Dismiss();
    UpdateCommands();
}

void COutbraxApp::CloseEditors()
{
    for (int kind = 0; kind < EditorKindCount; ++kind) CloseEditor(kind);
}

std::vector<CChildFrame*> COutbraxApp::OpenFrames() const
{
    std::vector<CChildFrame*> frames;
    // Creation order keeps Cascade and Tile stable however the windows were last activated; hidden
    // windows are left out.
    for (QMdiSubWindow* window : Frame->WindowArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* frame = qobject_cast<CChildFrame*>(window); frame && frame->isVisible()) frames.push_back(frame);
    }
    return frames;
}

void COutbraxApp::AddFrame(CChildFrame* frame)
{
    // The window's close button closes the model or the editor through FrameCloseAsked; a change
    // of maximised state renews the main title.
    connect(frame, &CChildFrame::CloseAsked, this, &COutbraxApp::FrameCloseAsked);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &COutbraxApp::UpdateFrameTitle);
    // While the active window is maximised, a new one opens maximised too,
    // laid out at once over the whole area.
    QMdiSubWindow* active = Frame->WindowArea()->activeSubWindow();
    const bool maximised = active != nullptr && active->isMaximized();
    Frame->WindowArea()->addSubWindow(frame);
    if (maximised) {
        frame->showMaximized();
    } else {
        frame->show();
        FitIntoArea(frame);
    }
}

// Worked example: area 600x400, window at (300,100) wanting 500x350. The right edge 799 passes
// 599, so it moves left to 100; the bottom 449 passes 399, so it moves up to 50. A window wanting
// 700 wide is cut to 600 and put at the left edge.
void COutbraxApp::FitIntoArea(CChildFrame* frame)
{
    // A window opens at its own size, made smaller where the area is
    // smaller, and wholly inside the area; its form scrolls if need be.
    const QRect area(QPoint(0, 0), Frame->WindowArea()->viewport()->size());
    QRect placed(frame->pos(), frame->InitialSize().boundedTo(area.size()));
    if (placed.right() > area.right()) placed.moveRight(area.right());
    if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
    // A window larger than the area after moving is pinned at the top left, never above or left of
    // the area.
    placed.moveTopLeft(QPoint(std::max(0, placed.left()), std::max(0, placed.top())));
    frame->setGeometry(placed);
}

void COutbraxApp::CascadeWindows()
{
    const std::vector<CChildFrame*> frames = OpenFrames();
    std::vector<QSize> sizes;
    for (CChildFrame* frame : frames) sizes.push_back(frame->InitialSize());
    // Each window is offset from the one before by a title bar's height plus 4 pixels, and each
    // keeps its opening size.
    const int step = Frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const std::vector<QRect> places = CWindowArrangement::Cascade(Frame->WindowArea()->viewport()->size(), sizes, step);
    Place(frames, places);
}

void COutbraxApp::TileWindows()
{
    const std::vector<CChildFrame*> frames = OpenFrames();
    Place(frames, CWindowArrangement::Tile(Frame->WindowArea()->viewport()->size(), frames.size()));
}

void COutbraxApp::Place(const std::vector<CChildFrame*>& frames, const std::vector<QRect>& places)
{
    // A maximised window is shown normal first, or it would stay over the whole area; windows or
    // places beyond the shorter list are left alone.
    for (std::size_t i = 0; i < frames.size() && i < places.size(); ++i) {
        frames[i]->showNormal();
        frames[i]->setGeometry(places[i]);
        frames[i]->raise();
    }
    // The active window is raised last, so it stays on top of the ones just placed.
    if (QMdiSubWindow* active = Frame->WindowArea()->activeSubWindow()) active->raise();
}

void COutbraxApp::UpdateFrameTitle()
{
    // The program's name, then the active window's title; that of a
    // maximised window the window area adds itself, in brackets. "[*]"
    // stands for the mark of unsaved changes.
    QMdiSubWindow* active = Frame->WindowArea()->activeSubWindow();
    QString title = ProgramTitle;
    if (active && !active->isMaximized()) title += QStringLiteral(" - ") + active->windowTitle();
    Frame->setWindowTitle(title + QStringLiteral("[*]"));
    // The mark shows whenever the open model differs from its file, and never without a model.
    Frame->setWindowModified(ModelDoc && ModelDoc->Doc().IsModified());
}

void COutbraxApp::UpdateTitles()
{
    // Renames the chart window and every open editor after the model's title.
    if (MainModelFrame && ModelDoc) MainModelFrame->setWindowTitle(ModelDoc->Title());
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        if (CChildFrame* frame = EditorFrame(kind)) frame->setWindowTitle(EditorTitle(kind));
    }
    UpdateFrameTitle();
}

// ---- Dialogs --------------------------------------------------------------------

void COutbraxApp::MessageLogCommand() { ShowMessageLog(ModelDoc ? ModelDoc->Runs().RunLogPath() : QString()); }

QString COutbraxApp::ResultsFolder() const
{
    // Without a model the results folder is derived from the working folder.
    return ModelDoc ? ModelDoc->ResultsFolder() : CModelDocument::ResultsFolderIn(WorkingPath);
}

void COutbraxApp::ShowMessageLog(const QString& logPath, bool activate)
{
    // While a message box is up (the end of a run shows one), the log waits
    // for it to be answered: the box stays on top, and the log opens after
    // it.
    if (QApplication::activeModalWidget() != nullptr) {
        // Looks again every 50 milliseconds until no modal window is up, keeping the path and the
        // activation asked for.
        QTimer::singleShot(ModalPollMilliseconds, this,
                           [this, logPath, activate] { ShowMessageLog(logPath, activate); });
        return;
    }
    // Any earlier log is deleted and a new one made for the path given, deleting itself when
    // closed.
    delete MessageLog;
    auto* dialog = new CMessageLogDlg(logPath, ResultsFolder(), Frame.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    MessageLog = dialog;
    ShowToolWindow(dialog, activate);
    // The log loads its page only once it is shown and placed.
    dialog->LoadPage();
}

void COutbraxApp::ShowToolWindow(QWidget* window, bool activate)
{
    PlaceBesideChart(window);
    // Not activating leaves the keyboard with the main window.
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window->show();
    if (!activate) return;
    window->raise();
    window->activateWindow();
}

void COutbraxApp::PlaceBesideChart(QWidget* window) const
{
    // Sizes and places on the screen include the window system's frame,
    // which a window not yet shown does not have: the main window's tells.
    const QSize decoration = Frame->frameGeometry().size() - Frame->size();
    // The chart may be anywhere in the window area, and a run fills the
    // area with it: the whole area is kept in view.
    const QWidget* area = Frame->WindowArea();
    // Worked example: an area at (10,60) on the screen, 800x600, with a gap of 4 keeps (6,56)
    // 808x608 free.
    const QRect kept = QRect(area->mapToGlobal(QPoint(0, 0)), area->size())
                           .adjusted(-ToolWindowGap, -ToolWindowGap, ToolWindowGap, ToolWindowGap);
    std::vector<QRect> taken;
    // The other tool windows in view are places the new one must avoid.
    for (const QWidget* other : {static_cast<QWidget*>(MessageLog), static_cast<QWidget*>(DisplayOptions),
                                 static_cast<QWidget*>(SinePlot)}) {
        if (other && other != window && other->isVisible()) taken.push_back(other->frameGeometry());
    }
    // The dialog first takes its own preferred size, which Beside may shrink down to its minimum.
    window->adjustSize();
    const QRect placed =
        CWindowArrangement::Beside(kept, window->size() + decoration, window->minimumSizeHint() + decoration,
                                   Frame->screen()->availableGeometry(), taken);
    // The place found includes the frame, so the frame is taken off the size; move places the
    // frame's top left.
    window->resize(placed.size() - decoration);
    window->move(placed.topLeft());
}

// Replaces the dialog in slot by a new one connected to the chart; none
// when there is no model with a chart.
template <class Dialog> void COutbraxApp::ReplaceChartDialog(QPointer<Dialog>& slot, bool activate)
{
    // Any earlier dialog is deleted, so each show starts afresh; with no model or no chart none is
    // made.
    delete slot;
    if (!ModelDoc || !View) return;
    auto* dialog = new Dialog(Frame.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    slot = dialog;
    ShowToolWindow(dialog, activate);
    // The dialog is connected to the chart only after it is shown and placed.
    dialog->ConnectToView(View);
}

void COutbraxApp::ShowDisplayOptions(bool activate) { ReplaceChartDialog(DisplayOptions, activate); }

// Only an open dialog is refreshed; none is opened.
void COutbraxApp::RefreshDisplayOptions()
{
    if (DisplayOptions && View) DisplayOptions->ConnectToView(View);
}

void COutbraxApp::ShowSinePlot() { ReplaceChartDialog(SinePlot, true); }

void COutbraxApp::ExportChart()
{
    if (!View) return;
    COutbraxView* view = View;
    // The export paints the chart through its own Paint, at whatever size the export asks for,
    // starting from the chart's present size.
    ChartExportCommand::Run(Frame.get(), ModelDoc->Title(), ResultsFolder(), View->size(),
                            [view](QPainter& painter, QSize area) { view->Paint(painter, area); });
}

void COutbraxApp::ExportTotals()
{
    if (!ModelDoc || !View) return;
    const std::shared_ptr<CRunConfiguration> configuration = View->Configuration();
    // A chart that has shown no run or replay has no configuration, so there are no totals.
    if (!configuration) {
        Dialogs().Tell(Frame.get(), QStringLiteral("There is no run or replay whose totals could be exported."));
        return;
    }
    CFileDialogRequest request;
    request.Title = QStringLiteral("Export Totals");
    request.Filters = {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All Files (*.*)")};
    request.Folder = ResultsFolder();
    // The proposed file is named after the configuration: "Base" gives "Base.csv".
    request.ProposedName = QString::fromStdString(configuration->Name) + QStringLiteral(".csv");
    request.SuffixFromFilter = true;
    const std::optional<QString> path = Dialogs().ChooseSaveFile(Frame.get(), request);
    if (!path) return;
    // The run's rows are built from the model and the configuration, and written out as CSV text.
    const std::string text = CReplayCsv::Text(CReplayTable::RunRows(ModelDoc->Doc(), *configuration));
    // An empty reason means the whole file was written; any other reason is shown with the path.
    const std::string why = CWholeFileWriter::Write(QFile::encodeName(*path).toStdString(), text);
    if (!why.empty()) {
        Dialogs().Tell(Frame.get(), QStringLiteral("Cannot export the totals to %1: %2").arg(*path, QString::fromStdString(why)),
                       DialogIcon::Error);
    }
}

void COutbraxApp::ShowLegendAndTimeAxis(bool on)
{
    // The choice is saved even with no chart open, so it holds at the next start.
    CStartupSettings::WriteLegendAndTimeAxis(on);
    if (!View) return;
    View->Options().LegendAndTimeAxis = on;
    View->Redraw();
}

void COutbraxApp::DestroyViewDialogs()
{
    // Only the dialogs tied to the chart are destroyed; the message log and the field reference
    // are left.
    delete DisplayOptions;
    delete SinePlot;
}

void COutbraxApp::About()
{
    // Modal: the commands wait until it is closed.
    CAboutDlg dialog(Frame.get());
    dialog.exec();
}

void COutbraxApp::ShowFieldReference()
{
    // The field reference is made once and kept: later commands show and raise the same window.
    if (!FieldReference) FieldReference = new CFieldReferenceDlg(Frame.get());
    FieldReference->show();
    FieldReference->raise();
    FieldReference->activateWindow();
}

void COutbraxApp::ActivateModelWindow()
{
    if (!MainModelFrame) return;
    Frame->WindowArea()->setActiveSubWindow(MainModelFrame);
    // The chart is activated and maximised over the whole window area.
    MainModelFrame->showMaximized();
}

// ---- Settings -------------------------------------------------------------------

void COutbraxApp::SaveStartupState()
{
    CStartupState state;
    // "*" stands for no file, also for a new model never saved; RestoreStartupState opens nothing
    // for it.
    state.CurrentFile = ModelDoc && !ModelDoc->Path().isEmpty() ? ModelDoc->Path() : QStringLiteral("*");
    // Each editor kind is recorded as open or not, to be reopened at the next start.
    for (std::size_t i = 0; i < EditorKindCount; ++i) state.EditorOpen[i] = EditorFrames[i] != nullptr;
    state.WorkingPath = WorkingPath;
    CStartupSettings::Write(state);
}

void COutbraxApp::SaveClosedStartupState() { CStartupSettings::WriteClosed(); }

void COutbraxApp::RestoreStartupState()
{
    const CStartupState state = CStartupSettings::Read();
    WorkingPath = state.WorkingPath;
    // No file recorded, or "*", means no model is opened; the working folder is still taken.
    if (state.CurrentFile.isEmpty() || state.CurrentFile == QStringLiteral("*")) return;
    QFile file(state.CurrentFile);
    // A file that can no longer be opened is skipped without a message.
    if (!file.open(QIODevice::ReadOnly)) return;
    file.close();
    if (!OpenModel(state.CurrentFile)) return;
    // Editors open again only when the model itself opened.
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        if (state.EditorOpen[static_cast<std::size_t>(kind)]) OpenEditor(kind);
    }
}

// Worked example: recent files a, b, c and path b give b, a, c; a new path on a full list goes
// first and the last is dropped.
void COutbraxApp::AddRecentFile(const QString& path)
{
    QStringList paths = CStartupSettings::RecentFiles();
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > CStartupSettings::RecentFileCount) paths.removeLast();
    CStartupSettings::WriteRecentFiles(paths);
    Frame->SetRecentFiles(paths);
}

// ---- Runs -----------------------------------------------------------------------

void COutbraxApp::UpdateCommands()
{
    // A run counts only with a session and while running; Pause is enabled then, checked once a
    // pause is asked for.
    const bool running = ModelDoc && ModelDoc->Runs().CurrentSession() && ModelDoc->Runs().IsRunning();
    const bool pauseRequested = ModelDoc && ModelDoc->Runs().IsPauseRequested();
    QAction* pause = Frame->Command(Ids::Command::PauseResume);
    pause->setEnabled(running);
    pause->setChecked(running && pauseRequested);
    // Stop is enabled only while a run is paused or pausing, so a run must be paused before it can
    // be stopped.
    Frame->Command(Ids::Command::Stop)->setEnabled(running && pauseRequested);
    auto* active = qobject_cast<CChildFrame*>(Frame->WindowArea()->activeSubWindow());
    // Run is enabled only while the run configuration editor is the active window.
    Frame->Command(Ids::Command::Run)->setEnabled(active && active->Kind() == RunConfigurationEditor);
    // A refusal to change the model holds no longer once changes may be made.
    if (!ModelDoc || ModelDoc->Runs().ModelChangesAllowed()) Frame->ShowNotice(QString());
}

void COutbraxApp::RunCommand()
{
    auto* active = qobject_cast<CChildFrame*>(Frame->WindowArea()->activeSubWindow());
    // Runs the configuration chosen in the active run configuration editor, if that is the active
    // window.
    if (!active || active->Kind() != RunConfigurationEditor) return;
    if (auto* panel = qobject_cast<CRunConfigurationPanel*>(active->Content())) panel->RunChosenConfiguration();
}

void COutbraxApp::EnsembleCommand()
{
    if (!ModelDoc) return;
    // The dialog gets the model as it is now, its path and whether it has unsaved changes.
    auto* dialog = new CEnsembleDialog(ModelDoc->Doc(), ModelDoc->Path(), ModelDoc->IsModified(), Frame.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The main window is the connection's context, so completions are answered only while it
    // exists; each one opens a new ensemble window on its folder.
    connect(dialog, &CEnsembleDialog::Completed, Frame.get(), [this](const QString& folder) {
        auto* window = new CEnsembleWindow(folder, Frame.get());
        connect(window, &CEnsembleWindow::CompareAsked, this,
                [this](const QString& at, int point, const QString& label) {
                    // Asking to compare opens or raises the comparison window and adds the point
                    // to it.
                    Comparison()->AddEnsemblePoint(at, point, label);
                });
        window->show();
    });
    dialog->show();
}

CComparisonWindow* COutbraxApp::Comparison()
{
    // Made once and kept, then shown and raised at every call.
    if (!ComparisonWindow) ComparisonWindow = new CComparisonWindow(Frame.get());
    ComparisonWindow->show();
    ComparisonWindow->raise();
    return ComparisonWindow;
}

void COutbraxApp::CompareCommand() { Comparison(); }

void COutbraxApp::PauseCommand()
{
    // Commands are renewed even without a model, so they match the run's state.
    if (ModelDoc) ModelDoc->Runs().PauseOrResume();
    UpdateCommands();
}

void COutbraxApp::StopCommand()
{
    if (ModelDoc) ModelDoc->Runs().StopRun();
    UpdateCommands();
}

// Null when no model is open.
COutbraxDoc* COutbraxApp::Model() { return ModelDoc ? &ModelDoc->Doc() : nullptr; }

void COutbraxApp::ShowStatus(const QString& text) { Frame->ShowStatus(text); }

bool COutbraxApp::MayChangeModel()
{
    // Without a model nothing may change; while a run forbids changes the user is told to pause,
    // until UpdateCommands clears the notice.
    if (!ModelDoc) return false;
    if (ModelDoc->Runs().ModelChangesAllowed()) return true;
    Dialogs().Beep();
    Frame->ShowNotice(QStringLiteral("Pause the run before changing the model."));
    return false;
}

void COutbraxApp::BeginChange(COutbraxDoc&)
{
    // The model named is not used: the change is recorded in the history of the one open model.
    if (ModelDoc) ModelDoc->History().BeginChange();
}

void COutbraxApp::EndChange(COutbraxDoc&, const QString& description, bool)
{
    // The third argument is not used; the description becomes the step's name.
    if (ModelDoc) ModelDoc->History().EndChange(description);
}

// ---- Undo and redo ------------------------------------------------------------

void COutbraxApp::UpdateEditCommands()
{
    // "&" in a step's name is a letter, not a mnemonic.
    const auto update = [this](int id, const QString& verb, bool can, const QString& step) {
        // Worked example: a step named "Delete A&B" gives the text "&Undo Delete A&&B"; with
        // nothing to undo the text is the bare verb and the command is disabled.
        QAction* action = Frame->Command(id);
        QString name = step;
        action->setText(can ? verb + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&")) : verb);
        action->setEnabled(can);
    };
    // Without a model both commands show their bare verbs, disabled.
    const QUndoStack* stack = ModelDoc ? &ModelDoc->History().Stack() : nullptr;
    update(Ids::Command::Undo, QStringLiteral("&Undo"), stack && stack->canUndo(), stack ? stack->undoText() : QString());
    update(Ids::Command::Redo, QStringLiteral("&Redo"), stack && stack->canRedo(), stack ? stack->redoText() : QString());
}

// Undo and redo change the model: refused as any change is while a run is
// going on and not paused.
void COutbraxApp::UndoCommand()
{
    // MayChangeModel also refuses without a model, beeping and telling the user to pause while a
    // run forbids changes.
    if (ModelDoc && MayChangeModel()) ModelDoc->History().Undo();
}

void COutbraxApp::RedoCommand()
{
    if (ModelDoc && MayChangeModel()) ModelDoc->History().Redo();
}

// Reloads every open editor form in full and redraws the chart if it is idle, then renews the
// titles.
void COutbraxApp::ShowModelAgain()
{
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        if (auto* panel = qobject_cast<CEditorPanel*>(EditorPanel(kind))) panel->ReloadAll();
    }
    if (View) View->RedrawIfIdle();
    UpdateTitles();
}

void COutbraxApp::RecordOutsideChanges()
{
    if (!ModelDoc) return;
    // Whether a step was recorded is not used: the editors reload either way.
    ModelDoc->History().RecordOutsideChanges();
    ShowModelAgain();
}

void COutbraxApp::DefinitionsChanged(DefinitionKind kind)
{
    // Every open editor reloads the definitions of that kind, including the editor that changed
    // them.
    for (int other = 0; other < EditorKindCount; ++other) {
        if (auto* panel = qobject_cast<CEditorPanel*>(EditorPanel(other))) panel->ReloadDefinitions(kind);
    }
}

void COutbraxApp::RunConfiguration(std::shared_ptr<CRunConfiguration> configuration)
{
    // Without a model the request is dropped.
    if (ModelDoc) ModelDoc->Runs().RequestRun(configuration);
}
