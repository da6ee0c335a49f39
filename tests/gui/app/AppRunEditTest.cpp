// A field changed in its editor while a run is held at the top of a cycle
// gives the run a headless session gives with the same change scheduled
// for that cycle: the same results file, byte for byte, and the same log.

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "DiseaseEditorIds.h"
#include "EditorKinds.h"
#include "FormUser.h"
#include "GroupEditorIds.h"
#include "LocationEditorIds.h"
#include "ModelFile.h"
#include "ResourceIds.h"
#include "ResponseEditorIds.h"
#include "RunConfigurationEditorIds.h"
#include "RunLogFile.h"
#include "RunSession.h"
#include "ScheduledChange.h"
#include "TestSupport.h"
#include "VectorEditorIds.h"

namespace {

// Short, so that each case runs two whole runs quickly.
constexpr int CyclesForRun = 12;
constexpr int ChangeCycle = 4;
constexpr std::uint32_t Seed = 7;

struct EditedFieldCase {
    const char* Name;
    int Editor;    // the editor's kind
    int List;      // its list of records
    const char* Record;
    int Edit;      // the edit that shows the field
    int Apply;     // the button that applies it
    const char* Typed;
    CFieldPath Field;
    const char* Value; // as a scheduled change gives it
};

void PrintTo(const EditedFieldCase& c, std::ostream* out) { *out << c.Name; }

// What the records of a log say, without their time stamps.
std::vector<std::string> LogTexts(const std::string& path)
{
    const auto records = CRunLogFile::ReadRecords(path, 0, 1000000);
    if (!records) return {};
    std::vector<std::string> texts;
    for (const std::string& record : *records) {
        const std::size_t bar = record.find(" | ");
        texts.push_back(bar == std::string::npos ? record : record.substr(bar + 3));
    }
    return texts;
}

} // namespace

class AppRunEditTest : public AppFixture, public ::testing::WithParamInterface<EditedFieldCase> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The example with a short run.
        std::string text = TestSupport::ReadFile(OUTBRAX_SOURCE_DIR "/examples/outbreak.obmf");
        const std::string length = "<NumberOfCyclesForRun>300<";
        const std::size_t at = text.find(length);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, length.size(), "<NumberOfCyclesForRun>" + std::to_string(CyclesForRun) + "<");
        OutbreakPath = Folder.path() + QStringLiteral("/outbreak.obmf");
        QFile file(OutbreakPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        ASSERT_TRUE(App->OpenModel(OutbreakPath));
        App->CurrentModel()->Runs().SeedForRuns = Seed;
    }

    QWidget* OpenEditor(int kind)
    {
        Trigger(EditorCommand(kind));
        return App->EditorPanel(kind);
    }

    CRunSession* Run() { return App->CurrentModel()->Runs().CurrentSession(); }

    // The run of the window, held at the change's cycle: the field changed
    // in its editor, then resumed to the end.
    void RunFromTheWindow(const EditedFieldCase& c, const QString& base)
    {
        QWidget* configurations = OpenEditor(RunConfigurationEditor);
        ASSERT_NE(configurations, nullptr);
        CFormUser(configurations).Choose(RunConfigurationEditorIds::Configurations, QStringLiteral("Outbreak"));
        Dialogs.Files.push_back(base);
        App->MainWindow()->WindowArea()->setActiveSubWindow(App->EditorFrame(RunConfigurationEditor));
        App->UpdateCommands();
        Trigger(Ids::Command::Run);
        // The run waits for the file dialog, which the loop below serves:
        // the hold is in place before its first cycle.
        ASSERT_NE(Run(), nullptr);
        Run()->HoldAtCycle(ChangeCycle);
        using namespace std::chrono_literals;
        ASSERT_TRUE(WaitUntil([this] { return Run()->WaitUntilPaused(1ms) || !Run()->IsRunning(); }));
        ASSERT_TRUE(Run()->IsRunning()) << Dialogs.Texts().back().toStdString();
        ASSERT_EQ(Run()->CurrentCycle(), ChangeCycle);
        ASSERT_TRUE(App->MayChangeModel());

        QWidget* form = OpenEditor(c.Editor);
        ASSERT_NE(form, nullptr);
        const CFormUser user(form);
        user.Choose(c.List, QString::fromLatin1(c.Record));
        user.Type(c.Edit, QString::fromLatin1(c.Typed));
        user.Click(c.Apply);

        Dialogs.Answers.push_back(DialogAnswer::Ok);
        Trigger(Ids::Command::PauseResume);
        ASSERT_TRUE(Asked(QStringLiteral("Model will resume running - OK? ")));
        ASSERT_TRUE(WaitUntil([this] {
            return !Run()->IsRunning() && Asked(QStringLiteral("Run completed using configuration: Outbreak"));
        }));
    }

    // The same model run by a session of its own, with the changes
    // scheduled; its files are under base.
    void RunHeadless(const std::vector<CScheduledChange>& changes, const QString& base)
    {
        COutbraxDoc doc;
        std::string error;
        ASSERT_TRUE(CModelFile::LoadInto(doc, OutbreakPath.toStdString(), error)) << error;
        CRunSession::Setup setup;
        setup.ModelPath = OutbreakPath.toStdString();
        setup.Seed = Seed;
        setup.ResultsBase = base.toStdString();
        setup.Overwrite = true;
        setup.Changes = changes;
        CRunSession session(doc, doc.Configurations.FindByName("Outbreak"), std::move(setup));
        ASSERT_EQ(session.CheckChanges(), "");
        session.RunToEnd();
        ASSERT_TRUE(session.RanEveryCycle()) << session.Messages();
    }

    QString OutbreakPath;
};

// Each case's field is one that a run reads as it goes, so that it may
// change at a pause.
TEST_P(AppRunEditTest, AFieldEditedAtAHeldCycleRunsAsTheSameChangeScheduled)
{
    const EditedFieldCase& c = GetParam();
    const QString base = Folder.path() + QStringLiteral("/Results/edited");
    RunFromTheWindow(c, base);
    if (HasFatalFailure()) return;
    const std::string results = TestSupport::ReadFile((base + QStringLiteral(".rpx")).toStdString());
    const std::vector<std::string> log = LogTexts((base + QStringLiteral(".log")).toStdString());
    ASSERT_FALSE(results.empty());

    RunHeadless({CScheduledChange{ChangeCycle, c.Field, c.Value, "test"}}, base);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(results == TestSupport::ReadFile((base + QStringLiteral(".rpx")).toStdString()))
        << "the results files differ";
    const std::vector<std::string> scheduled = LogTexts((base + QStringLiteral(".log")).toStdString());
    EXPECT_EQ(log, scheduled);
    const std::string changed = "Model changed at cycle " + std::to_string(ChangeCycle) + ": " + c.Field.Label() + "=";
    const auto logged = std::find_if(log.begin(), log.end(), [&changed](const std::string& text) {
        return text.find(changed) != std::string::npos;
    });
    ASSERT_NE(logged, log.end()) << "the edit is logged: " << changed;

    // The change shows in the run: in its results, or (a response's alert
    // only shows there) in its log. A run that reads the field only at its
    // start would be told from one that takes the change.
    RunHeadless({}, base);
    if (HasFatalFailure()) return;
    std::vector<std::string> edited = log;
    edited.erase(edited.begin() + (logged - log.begin()));
    EXPECT_TRUE(results != TestSupport::ReadFile((base + QStringLiteral(".rpx")).toStdString()) ||
                edited != LogTexts((base + QStringLiteral(".log")).toStdString()))
        << "the change made no difference to the run";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AppRunEditTest,
    ::testing::Values(
        EditedFieldCase{"Disease", DiseaseEditor, DiseaseEditorIds::Diseases, "Influenza", DiseaseEditorIds::CloseAirborne,
                        DiseaseEditorIds::Apply, "0.3", {"Disease", "Influenza", "ContactCloseAirborne"}, "0.3"},
        EditedFieldCase{"Location", LocationEditor, LocationEditorIds::Locations, "school",
                        LocationEditorIds::Frequencies[0], LocationEditorIds::Apply, "0",
                        {"Location", "school", "ContactFrequency1"}, "0"},
        EditedFieldCase{"Group", GroupEditor, GroupEditorIds::Groups, "children", GroupEditorIds::Susceptibility,
                        GroupEditorIds::Apply, "0.2", {"Group", "children", "Susceptibility"}, "0.2"},
        EditedFieldCase{"Vector", VectorEditor, VectorEditorIds::Vectors, "Index cases", VectorEditorIds::Cycles,
                        VectorEditorIds::SetCycles, "8", {"Vector", "Index cases", "IDAR_NumberOfCyclesToOperate"}, "8"},
        EditedFieldCase{"Response", ResponseEditor, ResponseEditorIds::Responses, "Symptom watch",
                        ResponseEditorIds::AlertOccurrences, ResponseEditorIds::Apply, "1",
                        {"Response", "Symptom watch", "AlertOccurrences"}, "1"},
        EditedFieldCase{"RunConfiguration", RunConfigurationEditor, RunConfigurationEditorIds::Configurations,
                        "Outbreak", RunConfigurationEditorIds::DisplayInterval, RunConfigurationEditorIds::Set, "3",
                        {"RunConfiguration", "Outbreak", "DisplayInterval"}, "3"}),
    [](const auto& info) { return std::string(info.param.Name); });
