// Undo and redo of the changes made through the editors, the Edit menu,
// and the main window's mark of unsaved changes.

#include <QComboBox>
#include <QMainWindow>
#include <QUndoStack>
#include <functional>

#include "AppFixture.h"
#include "AreaEditorIds.h"
#include "DiseaseEditorIds.h"
#include "FormUser.h"
#include "GroupEditorIds.h"
#include "ModelFile.h"
#include "ModelHistory.h"
#include "ResourceIds.h"
#include "RunConfigurationEditorIds.h"
#include "TestSupport.h"

namespace {

// Tests undo and redo of model changes, with the model opened in SetUp. Changes are made through
// App->ChangeModel, and each one is checked to add a single step to the model's History stack. The
// main window's modified mark is checked against whether that stack sits at its clean index, which
// is the saved state. The live document is written out with CModelFile::Text and compared with the
// file on disk, to prove that undo gives back exactly the saved text. Changes made to the document
// outside ChangeModel show up as a separate step named "Model Check Fixes".
const QString ModifiedQuestion = QStringLiteral("Model definition has been modified. \nDo you want to save?");

// A change made through an editor, after the model was prepared and saved.
struct EditorChange {
    // Kind chooses the editor to open. Prepare alters the document before the save, so that Change
    // has something to act on. Change works the editor's controls through CFormUser.
    const char* Name;
    int Kind;
    std::function<void(COutbraxDoc&)> Prepare;
    std::function<void(const CFormUser&)> Change;
};

// Used by the cases whose change needs no earlier state.
void NoPreparation(COutbraxDoc&) {}

} // namespace

class AppUndoTest : public AppFixture {
protected:
    // Every test starts with the model open and its undo history empty.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(App->OpenModel(ModelPath));
    }

    // ModelText writes out the live document, while SavedText reads the file on disk; the two are
    // equal only when the model matches its last save.
    std::string ModelText() { return CModelFile::Text(Doc()); }
    std::string SavedText() const { return TestSupport::ReadFile(ModelPath.toStdString()); }
    bool Marked() const { return App->MainWindow()->isWindowModified(); }
    QAction* Command(int id) const { return App->MainWindow()->Command(id); }
    const QUndoStack& Steps() const { return App->CurrentModel()->History().Stack(); }

    // A change through the one change path, with the turn of the event
    // loop that ends it.
    void Change(const QString& description, const std::function<void(COutbraxDoc&)>& change)
    {
        App->ChangeModel(description, change);
        // Without this turn, a following ChangeModel call joins the same step, which
        // ChangesMadeInAnswerToAChangeAreItsStep depends on.
        Serve(1);
    }
};

class AppUndoEditorTest : public AppUndoTest, public ::testing::WithParamInterface<EditorChange> {};

TEST_P(AppUndoEditorTest, UndoGivesBackTheSavedFileAndRedoTheChangedOne)
{
    const EditorChange& change = GetParam();
    Trigger(EditorCommand(change.Kind));
    const CFormUser user(App->EditorPanel(change.Kind));
    // The save comes after Prepare, so the saved text includes the preparation and the mark starts
    // off clear.
    change.Prepare(Doc());
    Trigger(Ids::Command::Save);
    const std::string saved = SavedText();
    ASSERT_FALSE(Marked());

    change.Change(user);
    Serve(1);
    const std::string changed = ModelText();
    ASSERT_NE(changed, saved) << "the change changed nothing";
    EXPECT_TRUE(Marked());
    // Exactly one step has been added after the saved point.
    EXPECT_EQ(Steps().count(), Steps().cleanIndex() + 1) << "one change, one step";

    Trigger(Ids::Command::Undo);
    EXPECT_EQ(ModelText(), saved);
    EXPECT_FALSE(Marked()) << "back to the saved state";
    Trigger(Ids::Command::Redo);
    EXPECT_EQ(ModelText(), changed);
    EXPECT_TRUE(Marked());
    Trigger(Ids::Command::Save);
    // Saving after an undo and a redo writes the same text as the change made once.
    EXPECT_EQ(SavedText(), changed) << "undone and redone saves as made once";
}

INSTANTIATE_TEST_SUITE_P(
    Editors, AppUndoEditorTest,
    ::testing::Values(
        EditorChange{"ApplyDisease", DiseaseEditor, NoPreparation,
                     [](const CFormUser& user) {
                         user.Choose(DiseaseEditorIds::Diseases, QStringLiteral("Grippe"));
                         user.Type(DiseaseEditorIds::IncubationDaysHigh, QStringLiteral("9"));
                         user.Click(DiseaseEditorIds::Apply);
                     }},
        EditorChange{"NewDisease", DiseaseEditor, NoPreparation,
                     [](const CFormUser& user) {
                         user.Type(DiseaseEditorIds::NewName, QStringLiteral("Influenza"));
                         user.Click(DiseaseEditorIds::New);
                     }},
        EditorChange{"DeleteGroup", GroupEditor, NoPreparation,
                     [](const CFormUser& user) {
                         user.Choose(GroupEditorIds::Groups, QStringLiteral("elderly"));
                         user.Click(GroupEditorIds::Delete);
                     }},
        EditorChange{"AddAreaEntry", AreaEditor,
                     [](COutbraxDoc& doc) {
                         CArea& south = *doc.Areas.FindByName("Southtown");
                         south.RemoveGroupEntry(south.FindGroupEntry("elderly"));
                     },
                     [](const CFormUser& user) {
                         user.Choose(AreaEditorIds::Areas, QStringLiteral("Southtown"));
                         user.Pick(AreaEditorIds::GroupPicker, QStringLiteral("elderly"));
                     }},
        EditorChange{"SetConfiguration", RunConfigurationEditor, NoPreparation,
                     [](const CFormUser& user) {
                         user.Choose(RunConfigurationEditorIds::Configurations, QStringLiteral("Baseline"));
                         user.Type(RunConfigurationEditorIds::CyclesForRun, QStringLiteral("120"));
                         user.Click(RunConfigurationEditorIds::Set);
                     }}),
    [](const ::testing::TestParamInfo<EditorChange>& info) { return std::string(info.param.Name); });

TEST_F(AppUndoTest, TheEditMenuNamesTheStepsAndHasTheirKeys)
{
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(Command(Ids::Command::Undo)->isEnabled());
    EXPECT_EQ(Command(Ids::Command::Undo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(Command(Ids::Command::Redo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));

    Change(QStringLiteral("Apply Disease Influenza"),
           [](COutbraxDoc& doc) { doc.Diseases.FindByName("Grippe")->FatalProbability = 0.25f; });
    // The undo text is "&Undo" followed by the step's description, and it goes back to plain
    // "&Undo" when there is nothing to undo.
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo Apply Disease Influenza"));
    EXPECT_TRUE(Command(Ids::Command::Undo)->isEnabled());
    EXPECT_EQ(Command(Ids::Command::Redo)->text(), QStringLiteral("&Redo"));
    EXPECT_FALSE(Command(Ids::Command::Redo)->isEnabled());

    Trigger(Ids::Command::Undo);
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo"));
    EXPECT_EQ(Command(Ids::Command::Redo)->text(), QStringLiteral("&Redo Apply Disease Influenza"));
    EXPECT_TRUE(Command(Ids::Command::Redo)->isEnabled());

    Change(QStringLiteral("New Group R&D"), [](COutbraxDoc& doc) { doc.Groups.AddTail(std::make_shared<CGroup>("R&D")); });
    // The "&" in "R&D" is doubled in the action text so that it shows as a character and does not
    // mark an access key.
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo New Group R&&D")) << "no mnemonic";
    EXPECT_FALSE(Command(Ids::Command::Redo)->isEnabled()) << "a new step ends what could be redone";

    ASSERT_TRUE(App->CloseModel());
    // Closing the model clears the step names and hides the Undo command.
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(Command(Ids::Command::Undo)->isVisible());
}

TEST_F(AppUndoTest, TheTitleIsMarkedWhileTheModelDiffersFromItsFile)
{
    EXPECT_TRUE(App->MainWindow()->windowTitle().endsWith(QStringLiteral("[*]")));
    EXPECT_FALSE(Marked());
    const std::string saved = ModelText();

    // A change that leaves the document as it was adds no step and no mark.
    Change(QStringLiteral("Apply Disease Grippe"), [](COutbraxDoc&) {});
    EXPECT_FALSE(Marked()) << "a change that changed nothing";
    EXPECT_EQ(Steps().count(), 0);

    const auto setFatality = [](float value) {
        return [value](COutbraxDoc& doc) { doc.Diseases.FindByName("Grippe")->FatalProbability = value; };
    };
    Change(QStringLiteral("Apply Disease Grippe"), setFatality(0.25f));
    EXPECT_TRUE(Marked());
    Trigger(Ids::Command::Save);
    EXPECT_FALSE(Marked());
    Change(QStringLiteral("Apply Disease Grippe"), setFatality(0.5f));
    EXPECT_TRUE(Marked());
    // The model was saved after the 0.25 step. Undoing the 0.5 step lands on the clean index, so
    // the mark goes. A second undo goes past the saved state, which marks the model again and
    // gives back the opening text.
    Trigger(Ids::Command::Undo);
    EXPECT_FALSE(Marked()) << "undone back to the saved state";
    Trigger(Ids::Command::Undo);
    EXPECT_TRUE(Marked()) << "before the saved state";
    EXPECT_EQ(ModelText(), saved);
    Trigger(Ids::Command::Redo);
    EXPECT_FALSE(Marked());

    // A change made outside the editors marks the model as well, and is a
    // step of its own.
    Doc().Diseases.FindByName("Grippe")->FatalProbability = 0.75f;
    EXPECT_TRUE(App->CurrentModel()->IsModified());
    EXPECT_TRUE(Marked());
    EXPECT_EQ(Command(Ids::Command::Undo)->text(), QStringLiteral("&Undo Model Check Fixes"));
    // No closes the model without saving, after the modified question.
    Dialogs.Answers.push_back(DialogAnswer::No);
    EXPECT_TRUE(App->CloseModel());
    EXPECT_TRUE(Asked(ModifiedQuestion));
}

TEST_F(AppUndoTest, ChangesMadeInAnswerToAChangeAreItsStep)
{
    const std::string before = ModelText();
    // The two ChangeModel calls run with no event-loop turn between them, so they form a single
    // step named after the first call. Undoing that step also undoes the cleanup.
    App->ChangeModel(QStringLiteral("Delete Group elderly"), [](COutbraxDoc& doc) {
        doc.Groups.RemoveRecord(doc.Groups.FindByName("elderly").get());
    });
    // As a form does when it shows an area after the group went.
    App->ChangeModel(QStringLiteral("Edit"), [](COutbraxDoc& doc) {
        doc.Areas.FindByName("Northtown")->CleanDeletedReferences(doc.Groups, doc.Locations);
    });
    Serve(1);
    Change(QStringLiteral("Apply Disease Grippe"),
           [](COutbraxDoc& doc) { doc.Diseases.FindByName("Grippe")->FatalProbability = 0.25f; });
    ASSERT_EQ(Steps().count(), 2);
    EXPECT_EQ(Steps().text(0), QStringLiteral("Delete Group elderly"));

    Trigger(Ids::Command::Undo);
    Trigger(Ids::Command::Undo);
    EXPECT_EQ(ModelText(), before);
    // Undoing the deletion also brings back the elderly entry in Northtown that the cleanup had
    // removed.
    EXPECT_NE(Doc().Areas.FindByName("Northtown")->FindGroupEntry("elderly"), nullptr);
}

TEST_F(AppUndoTest, UndoAndRedoShowTheModelAgainInTheOpenEditors)
{
    Trigger(EditorCommand(RunConfigurationEditor));
    Trigger(EditorCommand(AreaEditor));
    const CFormUser configurations(App->EditorPanel(RunConfigurationEditor));
    const CFormUser areas(App->EditorPanel(AreaEditor));
    // The run configuration editor's area list shows whether an open editor picked up the model
    // again after undo and redo.
    const auto offered = [&configurations] {
        return configurations.Control<QComboBox>(RunConfigurationEditorIds::SelectAreas)
                   ->findText(QStringLiteral("Eastport")) >= 0;
    };
    areas.Type(AreaEditorIds::NewName, QStringLiteral("Eastport"));
    areas.Click(AreaEditorIds::New);
    Serve(1);
    ASSERT_TRUE(offered());

    Trigger(Ids::Command::Undo);
    EXPECT_FALSE(offered());
    Trigger(Ids::Command::Redo);
    EXPECT_TRUE(offered());
}

TEST_F(AppUndoTest, AChangeMadeOutsideTheEditorsIsAStepOfItsOwn)
{
    const std::string before = ModelText();
    // The change goes straight to the document without ChangeModel. It still becomes step 0 of its
    // own, ahead of the next ChangeModel step, so undo steps back first to the fixed text and then
    // to the original.
    Doc().Diseases.FindByName("Grippe")->FatalProbability = 0.75f; // as the check before a run fixes values
    const std::string fixed = ModelText();
    Change(QStringLiteral("Apply Disease Grippe"),
           [](COutbraxDoc& doc) { doc.Diseases.FindByName("Grippe")->RecoveryProbability = 0.125f; });
    ASSERT_EQ(Steps().count(), 2);
    EXPECT_EQ(Steps().text(0), QStringLiteral("Model Check Fixes"));
    Trigger(Ids::Command::Undo);
    EXPECT_EQ(ModelText(), fixed);
    Trigger(Ids::Command::Undo);
    EXPECT_EQ(ModelText(), before);
}
