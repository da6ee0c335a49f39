// The program's windows, the one-model rule, the modified prompt and the
// settings that reopen the last model and editors.

#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "AppFixture.h"
#include "ChartSeries.h"
#include "EditorKinds.h"
#include "FieldReferenceDlg.h"
#include "ResourceIds.h"
#include "RunConfigurationEditorIds.h"
#include "splash.h"
#include "StartupSettings.h"

namespace {

// Exercises the application shell through AppFixture. Each test either starts with no model or
// opens the example at ModelPath, fires menu commands by id with Trigger, and then checks three
// things: the MDI sub-windows, the startup settings saved by CStartupSettings, and what the
// fixture's Dialogs object recorded. Any answer or file choice a prompt will need must be pushed
// into Dialogs before the call that shows the prompt. Serve turns the event loop so that deferred
// window work finishes before a check. RestartApp, or Exit followed by reset and Start, shows what
// the settings carry from one run into the next.
const QString OneModelMessage =
    QStringLiteral("An Outbrax data file is already open. Only one model may be worked with at a time. ");
// Compared as exact text against Dialogs.Questions, so the trailing space and the embedded newline
// have to match.
const QString ModifiedQuestion = QStringLiteral("Model definition has been modified. \nDo you want to save?");

} // namespace

// An empty fixture so these tests group under one name; the parameterised suites below derive from
// it and inherit its setup.
class AppShellTest : public AppFixture {};

TEST_F(AppShellTest, FirstStartOpensNothing)
{
    EXPECT_EQ(App->CurrentModel(), nullptr);
    EXPECT_TRUE(App->MainWindow()->WindowArea()->subWindowList().isEmpty());
    EXPECT_TRUE(App->WorkingPath.isEmpty());
    EXPECT_FALSE(App->MainWindow()->Command(57603)->isVisible()) << "Save is offered only with a model";

    // A nullopt file choice makes the Open dialog return nothing, so no model opens and the test
    // can inspect the request itself. The folder is empty because no working path has been set on
    // a first start.
    Dialogs.Files.push_back(std::nullopt);
    Trigger(Ids::Command::Open);
    ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(Dialogs.FileRequests[0].Title, QStringLiteral("Open"));
    EXPECT_TRUE(Dialogs.FileRequests[0].Folder.isEmpty());
    EXPECT_EQ(Dialogs.FileRequests[0].Filters.front(), QStringLiteral("Vantrel Models & Snapshots (*.obmf; *.snap)"));
}

TEST_F(AppShellTest, OpenSetsTheWorkingFolderAndTheWindows)
{
    Dialogs.Files.push_back(ModelPath);
    Trigger(Ids::Command::Open);
    ASSERT_NE(App->CurrentModel(), nullptr);
    // The working folder is taken from the opened file's folder, and it is written to the startup
    // settings straight away rather than only when the program exits.
    EXPECT_EQ(App->WorkingPath, Folder.path());
    EXPECT_EQ(CStartupSettings::Read().WorkingPath, Folder.path());
    ASSERT_NE(App->ModelFrame(), nullptr);
    EXPECT_EQ(App->ModelFrame()->objectName(), QStringLiteral("CChildFrameMain"));
    EXPECT_EQ(App->ModelFrame()->windowTitle(), QStringLiteral("twotowns.obmf"));
    EXPECT_TRUE(App->MainWindow()->Command(57603)->isVisible());
    // The newest entry in the recent-files list sits at index 0.
    EXPECT_EQ(CStartupSettings::RecentFiles().value(0), ModelPath);
}

TEST_F(AppShellTest, ASecondModelIsRefused)
{
    // With a model open, New, the Open command and a direct OpenModel call each give the one-model
    // message, which makes three texts. The Open command refuses before it asks for a file, so
    // FileRequests stays empty.
    ASSERT_TRUE(App->OpenModel(ModelPath));
    CModelDocument* first = App->CurrentModel();
    Trigger(Ids::Command::New);
    Trigger(Ids::Command::Open);
    EXPECT_FALSE(App->OpenModel(ModelPath));
    EXPECT_EQ(App->CurrentModel(), first);
    ASSERT_EQ(Dialogs.Texts().size(), 3u);
    for (const QString& text : Dialogs.Texts()) EXPECT_EQ(text, OneModelMessage);
    EXPECT_TRUE(Dialogs.FileRequests.empty()) << "no Open dialog after the refusal";
}

TEST_F(AppShellTest, AnUnreadableFileIsReportedAndNothingOpens)
{
    // The XML is cut off with its elements left unclosed, so reading the model fails and no
    // document is created.
    const QString broken = Folder.path() + QStringLiteral("/broken.obmf");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<OutbraxFile>\n<Diseases>\n");
    file.close();
    EXPECT_FALSE(App->OpenModel(broken));
    EXPECT_EQ(App->CurrentModel(), nullptr);
    ASSERT_EQ(Dialogs.Texts().size(), 1u);
    // Only the opening words are checked; the detail that follows is not.
    EXPECT_TRUE(Dialogs.Texts()[0].startsWith(QStringLiteral("Failed to open document.")));
}

TEST_F(AppShellTest, EditorsOpenOnceWithTheirFramesAndTitles)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    // Each editor command runs twice. The second run has to bring back the frame that is already
    // open, so the area ends up with the model frame plus one frame per kind.
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        Trigger(EditorKinds()[static_cast<std::size_t>(kind)].CommandId);
        Trigger(EditorKinds()[static_cast<std::size_t>(kind)].CommandId);
    }
    EXPECT_EQ(App->MainWindow()->WindowArea()->subWindowList().size(), 1 + EditorKindCount);
    EXPECT_EQ(App->EditorFrame(DiseaseEditor)->objectName(), QStringLiteral("CChildFrameDisease"));
    EXPECT_EQ(App->EditorFrame(DiseaseEditor)->windowTitle(), QStringLiteral("twotowns.obmf - Disease Definition"));
    EXPECT_EQ(App->EditorFrame(AreaEditor)->windowTitle(), QStringLiteral("twotowns.obmf - Area Definition"));
    // The run configuration editor frame opens at a fixed size of 740 by 520.
    EXPECT_EQ(App->EditorFrame(RunConfigurationEditor)->size(), QSize(740, 520));
}

TEST_F(AppShellTest, TheTenthEditorOfAKindHasTheTitleOfTheFirst)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    // The disease editor is opened and closed nine times, and the tenth stays open. Serve(1) lets
    // each close finish before the next open. The final title must be the plain one, with no count
    // added.
    for (int i = 0; i < 10; ++i) {
        Trigger(EditorCommand(DiseaseEditor));
        if (i < 9) App->EditorFrame(DiseaseEditor)->close();
        Serve(1);
    }
    EXPECT_EQ(App->EditorFrame(DiseaseEditor)->windowTitle(), QStringLiteral("twotowns.obmf - Disease Definition"));
    EXPECT_TRUE(Dialogs.Texts().empty()) << "closing an editor asks nothing";
}

TEST_F(AppShellTest, ExitRecordsTheModelAndTheOpenEditorsWhichTheNextStartReopens)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(AreaEditor));
    Trigger(EditorCommand(DiseaseEditor));
    // RestartApp ends the program and starts it again, so the settings read next come from the
    // exit and the App is the reopened one.
    RestartApp();

    const CStartupState state = CStartupSettings::Read();
    EXPECT_EQ(state.CurrentFile, ModelPath);
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        EXPECT_EQ(state.EditorOpen[static_cast<std::size_t>(kind)], kind == DiseaseEditor || kind == AreaEditor)
            << kind;
    }
    ASSERT_NE(App->CurrentModel(), nullptr);
    EXPECT_EQ(App->CurrentModel()->Path(), ModelPath);
    const QList<QMdiSubWindow*> windows = App->MainWindow()->WindowArea()->subWindowList();
    ASSERT_EQ(windows.size(), 3);
    // Index 0 is the model frame. The area editor was opened first, yet the disease editor comes
    // back ahead of it because editors reopen in the order of their kinds.
    EXPECT_EQ(windows[1]->objectName(), QStringLiteral("CChildFrameDisease")) << "reopened in the kinds' order";
    EXPECT_EQ(windows[2]->objectName(), QStringLiteral("CChildFrameAreas"));
}

// `outbrax FILE` opens FILE as File > Open does, instead of the model the
// program had open when it last ended.
TEST_F(AppShellTest, AFileGivenAtStartOpensInsteadOfTheLastModel)
{
    // Exit is called before reset so the settings record this model as the last one, and the file
    // passed to Start then has to take its place.
    ASSERT_TRUE(App->OpenModel(ModelPath));
    App->Exit();
    App.reset();
    const QString other = Folder.path() + QStringLiteral("/given/outbreak.obmf");
    // The copy is placed in its own subfolder so the test can see the working path move to the
    // folder of the file given at start.
    std::filesystem::create_directories((Folder.path() + QStringLiteral("/given")).toStdString());
    std::filesystem::copy_file(OUTBRAX_SOURCE_DIR "/examples/outbreak.obmf", other.toStdString());
    App = std::make_unique<COutbraxApp>();
    App->Start(false, other);
    ASSERT_NE(App->CurrentModel(), nullptr);
    EXPECT_EQ(App->CurrentModel()->Path(), other);
    EXPECT_EQ(CStartupSettings::Read().WorkingPath, Folder.path() + QStringLiteral("/given"));
    EXPECT_TRUE(Dialogs.Texts().empty());
}

TEST_F(AppShellTest, ClosingTheModelThenExitingRecordsNothingOpen)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(DiseaseEditor));
    // CloseModel also closes every editor frame of the model.
    ASSERT_TRUE(App->CloseModel());
    EXPECT_EQ(App->EditorFrame(DiseaseEditor), nullptr) << "the editors close with the model";
    RestartApp();
    const CStartupState state = CStartupSettings::Read();
    // After a close followed by an exit, the current file is saved as "*" and no editor is marked
    // open, so the next start opens nothing.
    EXPECT_EQ(state.CurrentFile, QStringLiteral("*"));
    for (bool open : state.EditorOpen) EXPECT_FALSE(open);
    EXPECT_EQ(App->CurrentModel(), nullptr);
}

TEST_F(AppShellTest, ADeletedLastModelOpensNothing)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(DiseaseEditor));
    App->Exit();
    App.reset();
    // The last model is deleted between runs, and the next start must open nothing without showing
    // any message.
    ASSERT_TRUE(QFile::remove(ModelPath));
    StartApp();
    EXPECT_EQ(App->CurrentModel(), nullptr);
    EXPECT_TRUE(App->MainWindow()->WindowArea()->subWindowList().isEmpty());
    EXPECT_TRUE(Dialogs.Texts().empty());
}

// Answer is queued for the save question. Closed is the expected result of CloseModel. Saved says
// whether the new cycle count must reach the file.
struct ModifiedCase {
    const char* Name;
    DialogAnswer Answer;
    bool Closed;
    bool Saved;
};

class ModifiedPromptTest : public AppShellTest, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedPromptTest, ClosingAChangedModel)
{
    const ModifiedCase& c = GetParam();
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(RunConfigurationEditor));
    // The value is set directly and the document is marked by hand, so the question appears
    // without going through any editor.
    Doc().Configurations.FindByName("Baseline")->NumberOfCyclesForRun = 77;
    Doc().SetModified();
    Dialogs.Answers.push_back(c.Answer);
    EXPECT_EQ(App->CloseModel(), c.Closed);
    ASSERT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_EQ(Dialogs.Questions[0].Text, ModifiedQuestion);
    EXPECT_EQ(Dialogs.Questions[0].Buttons, DialogButtons::YesNoCancel);
    EXPECT_EQ(Dialogs.Questions[0].Icon, DialogIcon::Question);
    EXPECT_EQ(App->CurrentModel() == nullptr, c.Closed);
    EXPECT_EQ(App->EditorFrame(RunConfigurationEditor) == nullptr, c.Closed);
    // After Cancel the document keeps its modified state, so a later close or exit asks again.
    if (!c.Closed) {
        EXPECT_TRUE(Doc().IsModified());
    }
    QFile file(ModelPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file on disk shows whether the answer led to a save: only Yes writes the 77.
    EXPECT_EQ(file.readAll().contains("<NumberOfCyclesForRun>77<"), c.Saved);
}

// Each instance is named after its Name field, so the cases show as Yes, No and Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, ModifiedPromptTest,
                         ::testing::Values(ModifiedCase{"Yes", DialogAnswer::Yes, true, true},
                                           ModifiedCase{"No", DialogAnswer::No, true, false},
                                           ModifiedCase{"Cancel", DialogAnswer::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppShellTest, AnUnchangedModelClosesWithoutAQuestion)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    EXPECT_TRUE(App->CloseModel());
    EXPECT_TRUE(Dialogs.Texts().empty());
}

TEST_F(AppShellTest, ExitWithAChangedModelAsksAndCancelKeepsTheProgram)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Doc().SetModified();
    Dialogs.Answers.push_back(DialogAnswer::Cancel);
    // Exit returns false when the user cancels the question, and the model stays open.
    EXPECT_FALSE(App->Exit());
    EXPECT_NE(App->CurrentModel(), nullptr);
    EXPECT_EQ(Dialogs.Texts().at(0), ModifiedQuestion);
}

TEST_F(AppShellTest, AFailedSaveAtTheQuestionKeepsTheModelOpen)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Doc().SetModified();
    // Setting the file to owner-read only makes the save behind the Yes answer fail. Both Exit and
    // CloseModel must then keep the model open.
    ASSERT_TRUE(QFile::setPermissions(ModelPath, QFileDevice::ReadOwner));
    Dialogs.Answers.push_back(DialogAnswer::Yes);
    EXPECT_FALSE(App->Exit());
    EXPECT_FALSE(App->CloseModel());
    EXPECT_NE(App->CurrentModel(), nullptr);
    EXPECT_TRUE(Asked(QStringLiteral("Failed to save document.")));
    // Write permission is given back so the file can be written again later.
    QFile::setPermissions(ModelPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(AppShellTest, SavingFromAnEditorWindowSavesTheModel)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(RunConfigurationEditor));
    Doc().Configurations.FindByName("Baseline")->NumberOfCyclesForRun = 55;
    Doc().SetModified();
    // Save fires while the run configuration frame is active, and it still saves the model and
    // clears the modified flag.
    Trigger(Ids::Command::Save);
    EXPECT_FALSE(Doc().IsModified());
    QFile file(ModelPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<NumberOfCyclesForRun>55<"));
}

TEST_F(AppShellTest, ToolDialogsAreReplacedNotDuplicated)
{
    // Display Options needs a model's chart, so without one no window is created.
    Trigger(Ids::Command::DisplayOptions);
    EXPECT_EQ(App->DisplayOptionsWindow(), nullptr) << "no chart to connect to without a model";
    ASSERT_TRUE(App->OpenModel(ModelPath));
    // The Display Options, Sine Plot and Message Log commands each run twice. Only one dialog of
    // each type may remain among the main window's children.
    for (int id : {32776, 32780, 32775}) {
        Trigger(id);
        Trigger(id);
    }
    Serve();
    const QWidget* frame = App->MainWindow();
    EXPECT_EQ(frame->findChildren<CColorDisplayDialog*>().size(), 1);
    EXPECT_EQ(frame->findChildren<CSinePlotDialog*>().size(), 1);
    EXPECT_EQ(frame->findChildren<CMessageLogDlg*>().size(), 1);
    // Opening the message log before any run has made a log reports that the log file cannot be
    // opened.
    EXPECT_TRUE(Asked(QStringLiteral("Unable to open current log file: "))) << "no run has made a log yet";
}

// The field reference needs no model; it stands before About in the Help
// menu, and a second use brings back the one window instead of another.
TEST_F(AppShellTest, TheFieldReferenceOpensOnceBesideTheOtherWindows)
{
    QAction* about = App->MainWindow()->Command(Ids::Command::About);
    QAction* reference = App->MainWindow()->Command(Ids::Command::FieldReference);
    ASSERT_NE(reference, nullptr);
    QList<QAction*> help;
    // The Help menu is found as the menu-bar entry whose submenu contains the About action.
    for (QAction* menu : App->MainWindow()->menuBar()->actions()) {
        if (menu->menu() && menu->menu()->actions().contains(about)) help = menu->menu()->actions();
    }
    ASSERT_GE(help.indexOf(reference), 0);
    // The Field Reference entry has to come directly before About.
    EXPECT_EQ(help.indexOf(reference) + 1, help.indexOf(about));
    EXPECT_TRUE(reference->isEnabled());

    Trigger(Ids::Command::FieldReference);
    Trigger(Ids::Command::FieldReference);
    Serve();
    const QWidget* frame = App->MainWindow();
    EXPECT_EQ(frame->findChildren<CFieldReferenceDlg*>().size(), 1);
    ASSERT_NE(App->FieldReferenceWindow(), nullptr);
    EXPECT_TRUE(App->FieldReferenceWindow()->isVisible());
    // The window is non-modal, so the rest of the program stays usable while it is open.
    EXPECT_FALSE(App->FieldReferenceWindow()->isModal());
}

// ResultsThere writes a results file next to the snapshot. Replayed and Told are the expected
// outcomes: whether the document was replayed and whether the missing-results message was shown.
struct SnapshotOpenCase {
    const char* Name;
    const char* Extension;
    bool ResultsThere;
    bool Replayed;
    bool Told;
};

class SnapshotOpenTest : public AppShellTest, public ::testing::WithParamInterface<SnapshotOpenCase> {};

// A model file opened under a snapshot's name: whether its results are
// looked for, replayed or reported missing.
TEST_P(SnapshotOpenTest, OpeningASnapshot)
{
    const SnapshotOpenCase& c = GetParam();
    // The results file shares the snapshot's base name with a .rpx extension, for example run.snap
    // and run.rpx.
    const QString base = Folder.path() + QStringLiteral("/run");
    const QString snapshot = base + QString::fromLatin1(c.Extension);
    ASSERT_TRUE(QFile::copy(ModelPath, snapshot));
    if (c.ResultsThere) {
        QFile results(base + QStringLiteral(".rpx"));
        ASSERT_TRUE(results.open(QIODevice::WriteOnly));
        results.write("Cycle \n\n\n*\nConfiguration=Baseline\n0; \nNorthtown, 10, 1, 0, 0, 0, 0, 0, 0; \n");
    }
    ASSERT_TRUE(App->OpenModel(snapshot));
    // Opening a snapshot can start a replay run, so the checks wait until no run is going.
    ASSERT_TRUE(WaitUntil([this] { return !App->CurrentModel()->Runs().IsRunning(); }));
    EXPECT_EQ(Doc().OpenedFromSnapshot, c.Replayed);
    // A replay adds one total to the Baseline configuration; without a replay there are none.
    EXPECT_EQ(Doc().Configurations.FindByName("Baseline")->Totals.Count(), c.Replayed ? 1u : 0u);
    EXPECT_EQ(Asked(QStringLiteral("SNAPshot file opened as read only model. Cannot replay, because corresponding RPX "
                                   "results file cannot be opened: ") +
                    base + QStringLiteral(".rpx")),
              c.Told);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotOpenTest,
                         ::testing::Values(SnapshotOpenCase{"Replayed", ".snap", true, true, false},
                                           SnapshotOpenCase{"ResultsMissing", ".snap", false, false, true},
                                           SnapshotOpenCase{"UpperCaseIsProbedOnly", ".SNAP", true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppShellTest, AKeyPressHidesTheSplashAndDoesNothingElse)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(RunConfigurationEditor));
    // Ids::Name turns the control id into the object name to search for. The control is then
    // treated as a QLineEdit.
    QWidget* target = App->EditorFrame(RunConfigurationEditor)->widget()->findChild<QWidget*>(Ids::Name(RunConfigurationEditorIds::NewName));
    ASSERT_NE(target, nullptr);
    CSplashWindow::ShowOver(App->MainWindow());
    ASSERT_TRUE(CSplashWindow::IsShown());
    // The first key press only hides the splash and is used up, so the field stays empty. The
    // second press reaches the field and types "a".
    QTest::keyClick(target, Qt::Key_A);
    EXPECT_FALSE(CSplashWindow::IsShown());
    EXPECT_TRUE(static_cast<QLineEdit*>(target)->text().isEmpty()) << "the key press was used up";
    QTest::keyClick(target, Qt::Key_A);
    EXPECT_EQ(static_cast<QLineEdit*>(target)->text(), QStringLiteral("a"));
}

namespace {

// The main window's title as the window system shows it: "[*]" stands for
// the mark of unsaved changes.
QString ShownTitle(const QWidget* window)
{
    // Qt's "[*]" placeholder is replaced by "*" when the window is modified and is removed
    // otherwise, so a title such as "name[*]" shows as "name*" or as "name".
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace

// Act puts the application into a state, given the app and the model path. Expected is the title
// that should then be shown.
struct TitleCase {
    const char* Name;
    // What the user has done.
    std::function<void(COutbraxApp&, const QString& model)> Act;
    const char* Expected;
};

class MainWindowTitleTest : public AppShellTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MainWindowTitleTest, NamesTheProgramAndTheActiveWindowOnce)
{
    GetParam().Act(*App, ModelPath);
    // The title follows the active sub-window, so the event loop runs before the check.
    Serve();
    EXPECT_EQ(ShownTitle(App->MainWindow()), QString::fromUtf8(GetParam().Expected));
}

namespace {

void OpenTheModel(COutbraxApp& app, const QString& model) { ASSERT_TRUE(app.OpenModel(model)); }

} // namespace

// A maximised frame's title is shown in brackets. An editor opened over a maximised chart takes
// over those brackets, and restoring the chart removes them.
INSTANTIATE_TEST_SUITE_P(
    States, MainWindowTitleTest,
    ::testing::Values(
        TitleCase{"NoModel", [](COutbraxApp&, const QString&) {}, "Outbrax"},
        TitleCase{"ModelOpen", OpenTheModel, "Outbrax - twotowns.obmf"},
        TitleCase{"EditorActive",
                  [](COutbraxApp& app, const QString& model) {
                      OpenTheModel(app, model);
                      app.OpenEditor(DiseaseEditor);
                  },
                  "Outbrax - twotowns.obmf - Disease Definition"},
        TitleCase{"ChartMaximised",
                  [](COutbraxApp& app, const QString& model) {
                      OpenTheModel(app, model);
                      app.ModelFrame()->showMaximized();
                  },
                  "Outbrax - [twotowns.obmf]"},
        TitleCase{"EditorOpenedOverTheMaximisedChart",
                  [](COutbraxApp& app, const QString& model) {
                      OpenTheModel(app, model);
                      app.ModelFrame()->showMaximized();
                      app.OpenEditor(GroupEditor);
                  },
                  "Outbrax - [twotowns.obmf - Group Definition]"},
        TitleCase{"MaximisedChartRestored",
                  [](COutbraxApp& app, const QString& model) {
                      OpenTheModel(app, model);
                      app.ModelFrame()->showMaximized();
                      app.ModelFrame()->showNormal();
                  },
                  "Outbrax - twotowns.obmf"},
        TitleCase{"UnsavedChanges",
                  [](COutbraxApp& app, const QString& model) {
                      OpenTheModel(app, model);
                      // The unsaved-changes mark is set on the main window directly, which turns
                      // "[*]" into "*".
                      app.MainWindow()->setWindowModified(true);
                  },
                  "Outbrax - twotowns.obmf*"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppShellTest, TheWindowSystemAddsNoNameOfItsOwnToTheTitles)
{
    // A display name would make the window system add the program's name
    // to every title once more.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(AppShellTest, RunWithoutAChosenConfigurationSaysWhatToDo)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    Trigger(EditorCommand(RunConfigurationEditor));
    Serve();
    Trigger(Ids::Command::Run);
    // Run with no configuration chosen shows exactly this one message and starts no session.
    EXPECT_EQ(Dialogs.Texts(),
              std::vector<QString>{QStringLiteral("Choose a configuration in the list first, then Run ... again.")});
    Serve();
    EXPECT_EQ(App->CurrentModel()->Runs().CurrentSession(), nullptr);
}

TEST_F(AppShellTest, CommandsCarryTheirIdsTextsAndKeys)
{
    struct Command {
        int Id;
        const char* Text;
        const char* Key;
    };
    // The Text column holds the menu text, where "&" marks the access key and "\t" comes before
    // the key shown in the menu. An empty Key means the command has no shortcut.
    const Command commands[] = {
        {57600, "&New\tCtrl+N", "Ctrl+N"},
        {57601, "&Open...\tCtrl+O", "Ctrl+O"},
        {57602, "&Close", ""},
        {57603, "&Save\tCtrl+S", "Ctrl+S"},
        {57604, "Save &As...", ""},
        {57665, "E&xit", ""},
        {57664, "&About Vantrel...", ""},
        {33100, "&Field Reference", ""},
        {32775, "Message Log", ""},
        {32776, "Display Options ...", ""},
        {32780, "Sine Plot ...", ""},
        {32771, "Run ...", ""},
        {33300, "Ensemble ...", ""},
        {33301, "Compare ...", ""},
        {1226, "Pause / Resume Run  \tF7", "F7"},
        {1231, "Stop model run \tF8", "F8"},
        {57648, "&New Window", ""},
        {57649, "&Cascade", ""},
        {57650, "&Tile", ""},
        {57651, "&Arrange Icons", ""},
        {101, "Disease Definitions", ""},
        {137, "Configuration", ""},
    };
    for (const Command& c : commands) {
        QAction* action = App->MainWindow()->Command(c.Id);
        ASSERT_NE(action, nullptr) << c.Id;
        // Each action's object name is "id" followed by its number, for example 57603 gives
        // "id57603".
        EXPECT_EQ(action->objectName(), QStringLiteral("id%1").arg(c.Id));
        EXPECT_EQ(action->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(c.Key))) << c.Id;
    }
    EXPECT_EQ(App->MainWindow()->Command(1226)->statusTip(),
              QStringLiteral("Toggle run state of active model on and off for editing of parameters."));
}

TEST_F(AppShellTest, RunCommandsNeedARunAndPauseAndRunNeedTheConfigurationEditor)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    // Pause, Stop and Run stay disabled with only the model open. Run becomes enabled once the run
    // configuration editor is shown.
    EXPECT_FALSE(App->MainWindow()->Command(1226)->isEnabled());
    EXPECT_FALSE(App->MainWindow()->Command(1231)->isEnabled());
    EXPECT_FALSE(App->MainWindow()->Command(32771)->isEnabled());
    Trigger(EditorCommand(RunConfigurationEditor));
    Serve();
    EXPECT_TRUE(App->MainWindow()->Command(32771)->isEnabled());
    // Asking to pause or resume with no run going shows a message and beeps once.
    App->CurrentModel()->Runs().PauseOrResume();
    EXPECT_TRUE(Asked(QStringLiteral("Model not Running. ")));
    EXPECT_EQ(Dialogs.Beeps, 1);
}
