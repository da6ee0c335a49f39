// Runs started from the configuration editor: the live chart, pause,
// resume and stop, the refusals, the snapshot and its replay.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <algorithm>
#include <tuple>

#include "AppRunFixture.h"
#include "ChartSeries.h"
#include "ComparisonWindow.h"
#include "DiseaseEditorIds.h"
#include "EditorKinds.h"
#include "LocationEditorIds.h"
#include "ModelFile.h"
#include "OutbraxView.h"
#include "ResourceIds.h"
#include "RunConfiguration.h"
#include "RunConfigurationEditorIds.h"
#include "RunConfigurationPanel.h"
#include "RunControl.h"
#include "RunLogFile.h"
#include "RunSession.h"
#include "TestSupport.h"

namespace {

// Each of these texts is compared with what the scripted dialogs recorded. FixQuestion is also
// compared whole with a recorded question, so its spacing and trailing space have to match the
// program's wording exactly.
const QString RunQuestion = QStringLiteral("You will now run the selected configuration:  Baseline");
const QString FixQuestion =
    QStringLiteral("Some fixable errors were found in your model. Your model was modified with a reasonable value, but "
                   "it may not be exactly what you wanted.  Do you want to continue and run anyway? ");
const QString PreviousRunQuestion =
    QStringLiteral("Do you want to continue? There is a previous run object existing. Continuing will destroy those "
                   "results if they have not been saved.  ");

} // namespace

// An empty subclass, so the tests below get a suite of their own; CloseDuringRunTest builds on it
// to add parameters.
class AppRunTest : public AppRunFixture {};

TEST_F(AppRunTest, ARunFromTheEditorDrawsItsChartAndLeavesAReadOnlySnapshot)
{
    StartRun(QStringLiteral("first"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Asked(RunQuestion));
    ASSERT_NE(App->DisplayOptionsWindow(), nullptr) << "the run opens the display options";
    auto* population = App->DisplayOptionsWindow()->findChild<QCheckBox*>(Ids::Name(ShowIdOf(CRunConfiguration::ShowPopulation)));
    ASSERT_NE(population, nullptr);
    EXPECT_TRUE(population->isChecked()) << "the dialog shows the series the run took from its configuration";
    // The run has 90 cycles and displays every 3rd, which gives 30 display cycles; the bound asks
    // for one paint beyond those.
    EXPECT_GE(Paints, 31) << "a redraw at every display cycle (every 3rd of 90)";
    EXPECT_EQ(App->ChartView()->Configuration(), Doc().Configurations.FindByName("Baseline"));
    ASSERT_TRUE(WaitUntil([this] { return App->MessageLogWindow() != nullptr; }));
    EXPECT_EQ(App->MessageLogWindow()->windowTitle(), ResultsBase(QStringLiteral("first.log")));

    const QString snapshot = ResultsBase(QStringLiteral("first.snap"));
    ASSERT_TRUE(QFileInfo::exists(snapshot));
    // This mask holds the write bits for owner, group and others, so a zero result means no one
    // may write the snapshot.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(snapshot).permissions() & anyWrite) << "read-only";
    EXPECT_TRUE(QFileInfo::exists(ResultsBase(QStringLiteral("first.rpx"))));
}

// The session saves the snapshot; one it cannot save (a link stands at its
// name) is the run's last message, and the run is not called completed.
TEST_F(AppRunTest, ASnapshotThatCannotBeSavedIsReportedNotCalledCompleted)
{
    // ResultsBase of an empty name ends in "/Results/", so this creates the results folder. The
    // link can then be put at the snapshot's name before the run starts.
    ASSERT_TRUE(QDir().mkpath(ResultsBase(QString())));
    const QString snapshot = ResultsBase(QStringLiteral("unsaved.snap"));
    // The link points at a name that does not exist there, and it stands where the session will
    // try to save the snapshot.
    ASSERT_TRUE(QFile::link(ResultsBase(QStringLiteral("elsewhere")), snapshot));
    StartRun(QStringLiteral("unsaved"));
    const QString failure = QStringLiteral("Cannot save the model to ") + snapshot;
    // This waits for both conditions together, because the failure text can be shown just before
    // or just after the run stops.
    ASSERT_TRUE(WaitUntil([&] { return !Run()->IsRunning() && Asked(failure); }));
    Serve();
    EXPECT_FALSE(Asked(QStringLiteral("Run completed")));
    // The run's failure is the snapshot error itself, not some other message.
    EXPECT_EQ(Run()->Failure(), Run()->SnapshotError());
    // The last text put before the user is the snapshot error, so nothing comes after it.
    EXPECT_EQ(Dialogs.Texts().back().toStdString(), Run()->SnapshotError());
    const auto records = CRunLogFile::ReadRecords(ResultsBase(QStringLiteral("unsaved.log")).toStdString(), 0, 1000000);
    ASSERT_TRUE(records && !records->empty());
    EXPECT_NE(records->back().find(Run()->SnapshotError()), std::string::npos) << "the log ends with it";
}

// The test queues no answers, so the run's question is answered by the scripted dialogs' default;
// the 600 cycles give the run enough messages to crowd the status bar.
TEST_F(AppRunTest, EveryLoggedMessageIsShownInTheStatusBarInTheOrderLogged)
{
    // Many messages in a short time: the window must show each one, none
    // overtaken by the next, while the run thread waits for it.
    Baseline().NumberOfCyclesForRun = 600;
    App->CurrentModel()->Runs().SeedForRuns = 5;
    // This collects every StatusText emission, in the order emitted, for the ordered match below.
    QStringList shown;
    QObject::connect(&App->CurrentModel()->Runs(), &CRunControl::StatusText,
                     [&shown](const QString& text) { shown << text; });
    StartRun(QStringLiteral("shown"));
    ASSERT_TRUE(WaitForEnd());
    const auto records = CRunLogFile::ReadRecords(ResultsBase(QStringLiteral("shown.log")).toStdString(), 0, 1000000);
    ASSERT_TRUE(records);
    // More than 500 records show that the run really produced a dense stream of messages.
    ASSERT_GT(records->size(), 500u);
    // The status bar also shows texts of its own (the chart's, a pause's),
    // so the logged ones are looked for in order among them.
    int next = 0;
    // This counts the records found in order among the shown texts. For example, with records r0
    // and r1 and shown texts [chart text, r0, pause text, r1]: r0 skips index 0 and matches 1, and
    // r1 skips 2 and matches 3, so matched is 2.
    std::size_t matched = 0;
    for (const std::string& record : *records) {
        // The shown text is matched at the end of the log line, since the line may hold more
        // before the message.
        const QString line = QString::fromStdString(record);
        while (next < shown.size() && !line.endsWith(shown[next])) ++next;
        // A record with no match further on ends the scan, which leaves matched short of the
        // record count.
        if (next == shown.size()) break;
        ++next;
        ++matched;
    }
    EXPECT_EQ(matched, records->size()) << "a logged message was not shown, or shown out of order";
}

TEST_F(AppRunTest, PauseThenResumeRunsToTheEnd)
{
    MakeTheRunLong();
    StartRun(QStringLiteral("paused"));
    // This waits a few cycles, so the pause comes while the run is active.
    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 3; }));
    Trigger(Ids::Command::PauseResume);
    ASSERT_TRUE(Run()->IsRunning()) << "the run should still be going when paused";
    EXPECT_TRUE(Asked(QStringLiteral("Model will be paused.")));
    EXPECT_TRUE(Asked(QStringLiteral("Model has been paused.")));
    EXPECT_TRUE(App->MainWindow()->StatusText().startsWith(QStringLiteral("Model Paused at cycle: ")));
    EXPECT_TRUE(App->MainWindow()->Command(1231)->isEnabled());
    ASSERT_TRUE(App->MayChangeModel()) << "a paused model may be edited";
    // A new length takes effect at once; not a multiple of the display
    // interval, so that a last display cycle is labelled with it.
    int lastCycle = Run()->CurrentCycle() + 4;
    if (lastCycle % 3 == 0) ++lastCycle;
    Baseline().NumberOfCyclesForRun = lastCycle;

    // This is the Ok for the question that resume asks before running on.
    Dialogs.Answers.push_back(DialogAnswer::Ok);
    Trigger(Ids::Command::PauseResume);
    EXPECT_TRUE(Asked(QStringLiteral("Model will resume running - OK? ")));
    ASSERT_TRUE(WaitForEnd());
    QFile results(ResultsBase(QStringLiteral("paused.rpx")));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    // In the results file, the last cycle appears as its own line, the number followed by "; ".
    const QByteArray lastLine = "\n" + QByteArray::number(lastCycle) + "; \n";
    EXPECT_TRUE(results.readAll().contains(lastLine)) << "the run went on to its new last cycle";
}

TEST_F(AppRunTest, PauseThenStopEndsAtTheCycleReached)
{
    MakeTheRunLong();
    StartRun(QStringLiteral("stopped"));
    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 2; }));
    Trigger(Ids::Command::PauseResume);
    // The cycle is taken while paused, so it is the cycle that Stop must end on.
    const int cycle = Run()->CurrentCycle();
    Trigger(Ids::Command::Stop);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Run()->CurrentCycle(), cycle);
    // A run ended by Stop still reports itself as completed.
    EXPECT_TRUE(Asked(QStringLiteral("Run completed using configuration: Baseline")));
}

TEST_F(AppRunTest, RunWhilePausedIsRefusedAndChangesWhileRunningAreRefused)
{
    MakeTheRunLong();
    StartRun(QStringLiteral("refused"));
    // The question count and beeps are recorded, so the refused Run can be shown to ask nothing
    // and only beep.
    const std::size_t questions = Dialogs.Questions.size();
    int beeps = Dialogs.Beeps;
    RunFromTheEditor();
    Serve();
    EXPECT_EQ(Dialogs.Beeps, beeps + 1) << "Run ... during a run only beeps";
    EXPECT_EQ(Dialogs.Questions.size(), questions);
    EXPECT_FALSE(App->MayChangeModel());
    const QString refusal = QStringLiteral("Pause the run before changing the model.");
    // This waits for a run message to reach the status bar. The refusal lives in a separate notice
    // text, which must survive it.
    ASSERT_TRUE(WaitUntil([this] { return App->MainWindow()->StatusText().startsWith(QStringLiteral("*** Model")); }));
    EXPECT_EQ(App->MainWindow()->NoticeText(), refusal) << "the run's messages leave the refusal in view";
    Trigger(Ids::Command::PauseResume);
    EXPECT_TRUE(App->MainWindow()->NoticeText().isEmpty()) << "a paused model may change";
    beeps = Dialogs.Beeps;
    // This calls the run control directly with the run paused, skipping the editor's own guard.
    App->CurrentModel()->Runs().Run(Doc().Configurations.FindByName("Baseline"));
    EXPECT_TRUE(Asked(QStringLiteral(" \"Pause\" the model. This allows changes to be made, then restarted. ")));
    EXPECT_GT(Dialogs.Beeps, beeps);
    EXPECT_TRUE(Run()->IsRunning()) << "the paused run is unaffected";
    // Stop ends the long run, so the test does not wait through 100000 cycles.
    Trigger(Ids::Command::Stop);
    ASSERT_TRUE(WaitForEnd());
}

TEST_F(AppRunTest, DefinitionsDeletedInTheFormsDuringAPauseStayReadableByTheRun)
{
    MakeTheRunLong();
    StartRun(QStringLiteral("deleted"));
    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 2; }));
    // Deleting through the forms is only allowed while paused.
    Trigger(Ids::Command::PauseResume);
    // The disease and a location the run uses go, through their forms.
    for (const auto& [kind, list, remove, name] :
         {std::tuple{DiseaseEditor, DiseaseEditorIds::Diseases, DiseaseEditorIds::Delete, "Grippe"},
          std::tuple{LocationEditor, LocationEditorIds::Locations, LocationEditorIds::Delete, "home"}}) {
        Trigger(EditorCommand(kind));
        QWidget* form = App->EditorPanel(kind);
        ASSERT_NE(form, nullptr);
        auto* names = form->findChild<QListWidget*>(Ids::Name(list));
        const QList<QListWidgetItem*> found = names->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        names->setCurrentItem(found.first());
        // Pressing the form's Delete removes the selected item from the document.
        form->findChild<QAbstractButton*>(Ids::Name(remove))->click();
    }
    // Both definitions are gone from the document, yet the run must go on to its new last cycle
    // below.
    ASSERT_EQ(Doc().Diseases.FindByName("Grippe"), nullptr);
    ASSERT_EQ(Doc().Locations.FindByName("home"), nullptr);
    int lastCycle = Run()->CurrentCycle() + 3;
    // The run is shortened so it ends 3 cycles on, proving it still ran after the deletions.
    Baseline().NumberOfCyclesForRun = lastCycle;
    Dialogs.Answers.push_back(DialogAnswer::Ok);
    Trigger(Ids::Command::PauseResume);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Run()->CurrentCycle(), lastCycle);
}

TEST_F(AppRunTest, APreviousRunIsKeptWhenTheQuestionIsCancelled)
{
    StartRun(QStringLiteral("kept"));
    ASSERT_TRUE(WaitForEnd());
    CRunSession* first = Run();
    // Cancel answers the previous-run question, so the first session must stay the current one.
    Dialogs.Answers = {DialogAnswer::Ok, DialogAnswer::Cancel};
    RunFromTheEditor();
    ASSERT_TRUE(WaitUntil([this] { return Asked(PreviousRunQuestion); }));
    Serve();
    // The current session is still the same object, not a new run.
    EXPECT_EQ(Run(), first);
    EXPECT_FALSE(Doc().Configurations.FindByName("Baseline")->Totals.Empty()) << "its totals stay";
}

TEST_F(AppRunTest, TheFixableQuestionListsTheFindingsAsTheLogHasThem)
{
    // A low incubation of 5 above the high value, and a display interval of 500 above the run's
    // cycles, each give one fixable finding.
    Doc().Diseases.FindByName("Grippe")->IncubationPeriodRangeDaysLow = 5;
    Baseline().DisplayInterval = 500;
    // No answers the fixable question, so the run stops after the check instead of going on.
    Dialogs.Answers = {DialogAnswer::Ok, DialogAnswer::No};
    StartRun(QStringLiteral("fixed"));
    ASSERT_TRUE(WaitUntil([this] { return Asked(FixQuestion) && !Run()->IsRunning(); }));

    const auto question = std::find_if(Dialogs.Questions.begin(), Dialogs.Questions.end(),
                                       [](const CScriptedDialogs::Question& q) { return q.Text == FixQuestion; });
    ASSERT_NE(question, Dialogs.Questions.end());
    // The question's details hold one finding per line.
    const QStringList details = question->Details.split(QLatin1Char('\n'));
    EXPECT_TRUE(details.contains("Warning: Grippe: Disease Incubation Low > Incubation High  Low value set = high"));
    EXPECT_TRUE(details.contains("Warning: Baseline: Run Configuration  Run display interval is larger than number of "
                                 "cycles chosen for the run.  Display interval reset = number of cycles."));
    const auto records = CRunLogFile::ReadRecords(ResultsBase(QStringLiteral("fixed.log")).toStdString(), 0, 1000);
    ASSERT_TRUE(records);
    // Every detail line must end some log record, so the question and the log report the same
    // findings.
    for (const QString& line : details) {
        const bool logged = std::any_of(records->begin(), records->end(), [&line](const std::string& record) {
            return QString::fromStdString(record).endsWith(line);
        });
        EXPECT_TRUE(logged) << line.toStdString();
    }
}

// Name becomes the test's name suffix, Exit chooses Exit over CloseModel, and Answer replies to
// the stop-and-close question.
struct CloseDuringRunCase {
    const char* Name;
    bool Exit;
    DialogAnswer Answer;
};

class CloseDuringRunTest : public AppRunTest, public ::testing::WithParamInterface<CloseDuringRunCase> {};

// Closing the model or the program while a run goes on: asked first; on yes
// the run ends as Stop ends it, with whole files and its snapshot, and
// without the boxes and the log of its end; on no it goes on.
TEST_P(CloseDuringRunTest, AsksAndStopsTheRunWithItsSnapshot)
{
    const CloseDuringRunCase& c = GetParam();
    MakeTheRunLong();
    StartRun(QStringLiteral("closed"));
    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 1; }));
    Dialogs.Answers.push_back(c.Answer);
    // Both calls return whether the close went ahead, which must match a Yes answer.
    const bool closed = c.Exit ? App->Exit() : App->CloseModel();
    const bool yes = c.Answer == DialogAnswer::Yes;
    EXPECT_EQ(closed, yes);
    ASSERT_TRUE(Asked(QStringLiteral("A run is in progress. Stop it and close?")));
    EXPECT_EQ(Dialogs.Questions.back().Icon, DialogIcon::Question);
    // On No the model stays and the run goes on; StopAndWait ends it, so no run outlives the test.
    if (!yes) {
        ASSERT_NE(App->CurrentModel(), nullptr);
        EXPECT_TRUE(Run()->IsRunning());
        App->CurrentModel()->Runs().StopAndWait();
        return;
    }
    // On Yes the model is closed at once, even though its run had to be stopped first.
    EXPECT_EQ(App->CurrentModel(), nullptr);
    Serve();
    EXPECT_FALSE(Asked(QStringLiteral("Run completed")));
    EXPECT_EQ(App->MessageLogWindow(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(ResultsBase(QStringLiteral("closed.snap"))));
    const auto records = CRunLogFile::ReadRecords(ResultsBase(QStringLiteral("closed.log")).toStdString(), 0, 1000000);
    ASSERT_TRUE(records && !records->empty());
    // The log ends at the cycle-completed record, without the messages a normal end adds.
    EXPECT_NE(records->back().find("Operational Run Cycle Completed for: Baseline"), std::string::npos);
}

// This makes four cases: close or exit, each with Yes and No.
INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringRunTest,
                         ::testing::Values(CloseDuringRunCase{"CloseYes", false, DialogAnswer::Yes},
                                           CloseDuringRunCase{"CloseNo", false, DialogAnswer::No},
                                           CloseDuringRunCase{"ExitYes", true, DialogAnswer::Yes},
                                           CloseDuringRunCase{"ExitNo", true, DialogAnswer::No}),
                         [](const auto& info) { return std::string(info.param.Name); });

// F7 and F8 while the display options or the message log is the active
// window: the keys act on the run all the same.
TEST_F(AppRunTest, F7AndF8WorkFromTheToolWindows)
{
    MakeTheRunLong();
    StartRun(QStringLiteral("keys"));
    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 1; }));
    // This opens the message log window, so F7 can be pressed in it.
    App->ShowMessageLog(QString());
    Serve();
    // Each key goes to a window only once it is active, so the key events reach that window and
    // not the main one.
    const auto pressIn = [](QWidget* window, Qt::Key key) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(WaitUntil([window] { return QApplication::activeWindow() == window; }, 2000));
        QTest::keyClick(window, key);
    };
    // F7 in the message log pauses the run, as the paused message shows.
    pressIn(App->MessageLogWindow(), Qt::Key_F7);
    EXPECT_TRUE(Asked(QStringLiteral("Model has been paused.")));
    // F8 in the display options has to end the paused long run for WaitForEnd to succeed.
    pressIn(App->DisplayOptionsWindow(), Qt::Key_F8);
    ASSERT_TRUE(WaitForEnd());
}

TEST_F(AppRunTest, ToolWindowsARunOpensLeaveTheKeyboardToTheMainWindow)
{
    StartRun(QStringLiteral("quiet"));
    ASSERT_TRUE(WaitForEnd());
    ASSERT_TRUE(WaitUntil([this] { return App->MessageLogWindow() != nullptr; }));
    // The windows a run opens are shown without taking focus from the main window.
    EXPECT_TRUE(App->DisplayOptionsWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(App->MessageLogWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    // Asked for by the user, they take it.
    Trigger(Ids::Command::DisplayOptions);
    Trigger(Ids::Command::MessageLog);
    EXPECT_FALSE(App->DisplayOptionsWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(App->MessageLogWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
}

// The model was not opened with Open, so the working folder is empty: the
// dialogs start in the model's own results folder, and Save As in the
// model's own folder even after a run has used the results folder.
TEST_F(AppRunTest, DialogsStartInTheModelsOwnFolders)
{
    ASSERT_TRUE(App->WorkingPath.isEmpty());
    StartRun(QStringLiteral("folders"));
    ASSERT_TRUE(WaitForEnd());
    const QString results = Folder.path() + QStringLiteral("/Results");
    // Only the results name was asked for during the run.
    ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(Dialogs.FileRequests[0].Folder, results);
    // The proposed results name starts with the model's base name and the configuration name.
    EXPECT_TRUE(Dialogs.FileRequests[0].ProposedName.startsWith(QStringLiteral("twotowns-Baseline_GMT-")));

    ASSERT_TRUE(WaitUntil([this] { return App->MessageLogWindow() != nullptr; }));
    // Opening a log from the message log window asks for a file in the results folder too.
    App->MessageLogWindow()->findChild<QAbstractButton*>(Ids::Name(Ids::MessageLog::LogOpen))->click();
    ASSERT_EQ(Dialogs.FileRequests.size(), 2u);
    EXPECT_EQ(Dialogs.FileRequests[1].Folder, results);

    // Save As asks in the model's own folder, proposing the model's file name, even after the run.
    Trigger(Ids::Command::SaveAs);
    ASSERT_EQ(Dialogs.FileRequests.size(), 3u);
    EXPECT_EQ(Dialogs.FileRequests[2].Folder, Folder.path());
    EXPECT_EQ(Dialogs.FileRequests[2].ProposedName, QStringLiteral("twotowns.obmf"));
}

TEST_F(AppRunTest, TheSnapshotReplaysIntoTheSameTotalsAndWarnsOnSave)
{
    StartRun(QStringLiteral("replayed"));
    ASSERT_TRUE(WaitForEnd());
    // The totals are copied before closing, since the model and its totals go with the close.
    const std::vector<CTotals> ran = Doc().Configurations.FindByName("Baseline")->Totals.Copy();
    ASSERT_TRUE(App->CloseModel());

    const QString snapshot = ResultsBase(QStringLiteral("replayed.snap"));
    ASSERT_TRUE(App->OpenModel(snapshot));
    // Opening a snapshot replays it, so the test waits until that replay stops.
    ASSERT_TRUE(WaitUntil([this] { return !App->CurrentModel()->Runs().IsRunning(); }));
    const auto configuration = Doc().Configurations.FindByName("Baseline");
    EXPECT_EQ(configuration->Totals.Copy(), ran);
    EXPECT_EQ(App->ChartView()->Configuration(), configuration);
    EXPECT_EQ(App->ChartView()->Options().Show, configuration->ChartSeries) << "a replay shows the run's series";
    EXPECT_TRUE(Doc().OpenedFromSnapshot);
    // ResultsBase("Results") would be a Results folder nested in Results; the replay must not
    // create it.
    EXPECT_FALSE(QFileInfo::exists(ResultsBase(QStringLiteral("Results")))) << "a replay makes no folder";
    // Only the original run's log is in the folder, so the replay wrote none.
    const QStringList logs = QDir(ResultsBase(QString())).entryList({QStringLiteral("*.log")});
    EXPECT_EQ(logs, QStringList{QStringLiteral("replayed.log")}) << "nor a log";
    EXPECT_EQ(App->CurrentModel()->Runs().RunLogPath(), ResultsBase(QStringLiteral("replayed.log")))
        << "the message log shows the log of the run replayed";

    // Save cannot replace the read-only snapshot: one warning, then the
    // model is saved under another name.
    const std::size_t shown = Dialogs.Texts().size();
    const QString copy = Folder.path() + QStringLiteral("/copy.obmf");
    // This queues the name that the file dialog returns after the warning.
    Dialogs.Files.push_back(copy);
    Trigger(Ids::Command::Save);
    ASSERT_EQ(Dialogs.Texts().size(), shown + 1);
    EXPECT_EQ(Dialogs.Texts().back(), QStringLiteral("Model snapshots of runs may not be overwritten. Suggest saving "
                                                     "to the normal working directory to prevent confusion. "));
    ASSERT_FALSE(Dialogs.FileRequests.empty());
    // The proposed name is the snapshot's base name with the model extension.
    EXPECT_EQ(Dialogs.FileRequests.back().ProposedName, QStringLiteral("replayed.obmf"));
    EXPECT_EQ(App->CurrentModel()->Path(), copy);
    // The copy is a normal model again: writable and no longer marked as opened from a snapshot.
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    EXPECT_FALSE(Doc().OpenedFromSnapshot);
}

// While runs are compared, a snapshot opened joins the comparison.
TEST_F(AppRunTest, ASnapshotOpenedWhileComparingJoinsTheComparison)
{
    StartRun(QStringLiteral("compared"));
    ASSERT_TRUE(WaitForEnd());
    Trigger(Ids::Command::Compare);
    auto* comparison = App->MainWindow()->findChild<CComparisonWindow*>();
    ASSERT_NE(comparison, nullptr);
    // The comparison starts empty, so the one entry below comes from opening the snapshot.
    EXPECT_TRUE(comparison->Compared().All().empty());
    ASSERT_TRUE(App->CloseModel());
    ASSERT_TRUE(App->OpenModel(ResultsBase(QStringLiteral("compared.snap"))));
    ASSERT_EQ(comparison->Compared().All().size(), 1u);
    // The entry is labelled with the results name and the run's seed.
    EXPECT_TRUE(comparison->Compared().All().front().Label.startsWith(QStringLiteral("compared, seed ")));
    // A second Compare reuses the open window.
    Trigger(Ids::Command::Compare);
    EXPECT_EQ(App->MainWindow()->findChildren<CComparisonWindow*>().size(), 1) << "one comparison window";
}

TEST_F(AppRunTest, UndoIsRefusedWhileTheRunGoesOnAndReachesThePausedRun)
{
    // The original length is kept, so undoing the change during the pause has a known target.
    const int cycles = Baseline().NumberOfCyclesForRun;
    // This change goes through ChangeModel, which makes it undoable under that label.
    App->ChangeModel(QStringLiteral("Set Configuration Baseline"),
                     [](COutbraxDoc& doc) { doc.Configurations.FindByName("Baseline")->NumberOfCyclesForRun = 100000; });
    StartRun(QStringLiteral("undone"));
    const int beeps = Dialogs.Beeps;
    // Undo while the run is going is refused with a beep and the notice, and the value stays at
    // 100000.
    Trigger(Ids::Command::Undo);
    EXPECT_EQ(Dialogs.Beeps, beeps + 1);
    EXPECT_EQ(App->MainWindow()->NoticeText(), QStringLiteral("Pause the run before changing the model."));
    EXPECT_EQ(Baseline().NumberOfCyclesForRun, 100000);

    ASSERT_TRUE(WaitUntil([this] { return Run()->CurrentCycle() >= 2; }));
    Trigger(Ids::Command::PauseResume);
    // The run must still be below the original length, so undoing to that length can end the run
    // there.
    ASSERT_LT(Run()->CurrentCycle(), cycles);
    Trigger(Ids::Command::Undo);
    EXPECT_EQ(Baseline().NumberOfCyclesForRun, cycles);
    // Undo restores the values into the same configuration object the run holds, not a
    // replacement.
    EXPECT_EQ(&Run()->Configuration(), &Baseline()) << "the run's own configuration was put back";
    // A Redo and Undo round trip must also leave the run's configuration in place.
    Trigger(Ids::Command::Redo);
    Trigger(Ids::Command::Undo);
    Dialogs.Answers.push_back(DialogAnswer::Ok);
    Trigger(Ids::Command::PauseResume);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Run()->CurrentCycle(), cycles) << "the run ended where the model undone says";
}

TEST_F(AppRunTest, ARunLeavesTheModelFileAloneAndWhatTheCheckFixedMarksTheModel)
{
    // Low above high: the check sets low to high.
    Doc().Diseases.FindByName("Grippe")->IncubationPeriodRangeDaysLow = 5;
    Trigger(Ids::Command::Save);
    // The saved file is kept, so later checks can prove that only Save writes it.
    const std::string saved = TestSupport::ReadFile(ModelPath.toStdString());
    ASSERT_FALSE(App->MainWindow()->isWindowModified());

    StartRun(QStringLiteral("fixed"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Asked(QStringLiteral("Some fixable errors were found in your model.")));
    // The check set low to high, which is 4 here.
    EXPECT_EQ(Doc().Diseases.FindByName("Grippe")->IncubationPeriodRangeDaysLow, 4);
    EXPECT_EQ(TestSupport::ReadFile(ModelPath.toStdString()), saved) << "only Save writes the model's file";
    // The snapshot holds the document after the check's fixes, which is the model as it ran.
    EXPECT_EQ(TestSupport::ReadFile(ResultsBase(QStringLiteral("fixed.snap")).toStdString()), CModelFile::Text(Doc()))
        << "the snapshot keeps the model as it ran";
    EXPECT_TRUE(App->MainWindow()->isWindowModified());
    // The fixes form one undo step, so the window shows the model as modified.
    EXPECT_EQ(App->MainWindow()->Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo Model Check Fixes"));

    // No declines saving on close, so the model file keeps the text that was saved before the run.
    Dialogs.Answers.push_back(DialogAnswer::No);
    EXPECT_TRUE(App->CloseModel());
    EXPECT_TRUE(Asked(QStringLiteral("Model definition has been modified.")));
    EXPECT_EQ(TestSupport::ReadFile(ModelPath.toStdString()), saved);
}

TEST_F(AppRunTest, WhatTheCheckFixedMarksTheModelAlsoWhenTheCheckRefusesTheRun)
{
    Doc().Diseases.FindByName("Grippe")->IncubationPeriodRangeDaysLow = 5;
    // A population of zero makes the check refuse the run, while the incubation finding is still
    // fixed.
    Doc().Areas.FindByName("Northtown")->Population = 0;
    Trigger(Ids::Command::Save);
    const std::string saved = TestSupport::ReadFile(ModelPath.toStdString());

    StartRun(QStringLiteral("refused"));
    ASSERT_TRUE(WaitUntil([this] { return Asked(QStringLiteral("Verification failed.")); }));
    // The modified mark can come some time after the refusal, so the wait here is longer.
    ASSERT_TRUE(WaitUntil([this] { return App->MainWindow()->isWindowModified(); }, 10000));
    EXPECT_EQ(Doc().Diseases.FindByName("Grippe")->IncubationPeriodRangeDaysLow, 4);
    EXPECT_EQ(App->MainWindow()->Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo Model Check Fixes"));
    EXPECT_EQ(TestSupport::ReadFile(ModelPath.toStdString()), saved);
}
