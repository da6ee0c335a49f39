// What the nine editor forms share, form by form in tables: New refuses a
// blank name and Apply without a selected record changes nothing; after
// Apply a field shows what its record holds; ReloadAll shows records
// changed behind the form's back; every change reaches the host under a
// name that says what was done; and at its window's first size no form
// cuts a text short or leaves a field without a label.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "AreaEditorIds.h"
#include "AreaLinksEditorIds.h"
#include "DiseaseEditorIds.h"
#include "EditorKinds.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "FakeEditorHost.h"
#include "FormIds.h"
#include "FormUser.h"
#include "GroupEditorIds.h"
#include "LocationEditorIds.h"
#include "ModelFile.h"
#include "MovementCycleEditorIds.h"
#include "OutbraxDoc.h"
#include "ResponseEditorIds.h"
#include "RunConfigurationEditorIds.h"
#include "ScriptedDialogs.h"
#include "VectorEditorIds.h"

namespace {

// One record of each kind: the disease Flu, the group Adults, the
// transport node Home, the area North made of Home, the vector Mosquito,
// the response Watch and the configuration Base.
class FormCommandsTest : public ::testing::Test {
protected:
    // Each test starts from the records Fill puts in.
    FormCommandsTest() { Fill(); }

    // Puts the model back to its records, so that each case of a table
    // starts from them.
    void Fill()
    {
        // The open form is destroyed before the lists it shows are cleared.
        Form.reset();
        Doc.Diseases.Clear();
        Doc.Groups.Clear();
        Doc.Locations.Clear();
        Doc.Areas.Clear();
        Doc.Vectors.Clear();
        Doc.Responses.Clear();
        Doc.Configurations.Clear();
        // The modified flag and the host's logs are reset here, so each case counts only what it
        // does itself.
        Doc.ClearModified();
        Host.Changes.clear();
        Host.Changed.clear();
        Doc.Diseases.AddTail(std::make_shared<CDisease>("Flu"));
        Doc.Groups.AddTail(std::make_shared<CGroup>("Adults"));
        // Home is kept as a member, so a case can add it to a group's movement cycle.
        Home = std::make_shared<CLocation>("Home");
        Home->InterAreaTransport = true;
        Doc.Locations.AddTail(Home);
        // AddTail returns the added area, so North (population 100) gets Home as its only location
        // entry in the same statement.
        Doc.Areas.AddTail(std::make_shared<CArea>("North", 100)).AddLocationEntry(Home);
        Doc.Vectors.AddTail(std::make_shared<CVector>("Mosquito"));
        Doc.Responses.AddTail(std::make_shared<CResponse>("Watch"));
        Doc.Configurations.AddTail(std::make_shared<CRunConfiguration>("Base"));
    }

    // The form of the kind, shown at its window's first size (or its least
    // size, past which its window scrolls).
    CEditorPanel& Open(int kind)
    {
        // The previous form, if any, is replaced, so only one form is open at a time.
        Form.reset(EditorPanels::Create(kind, Host));
        Form->resize(EditorKinds()[kind].FrameSize);
        // The form is shown so that later isVisible checks and layout sizes apply to it.
        Form->show();
        return *Form;
    }

    // Wraps whichever form Open made last; used only after Open.
    CFormUser User() const { return CFormUser(Form.get()); }

    // The record count across all seven lists, so a record created by any form changes the total.
    std::size_t RecordCount() const
    {
        return Doc.Diseases.Count() + Doc.Groups.Count() + Doc.Locations.Count() + Doc.Areas.Count() +
               Doc.Vectors.Count() + Doc.Responses.Count() + Doc.Configurations.Count();
    }

    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    // Host takes Doc, which is declared before it; Form is declared last, so it is destroyed
    // before the host and model it uses.
    CFakeEditorHost Host{Doc};
    std::shared_ptr<CLocation> Home;
    std::unique_ptr<CEditorPanel> Form;
};

// The kind's settings value, used to label each case's trace.
const char* KindName(int kind) { return EditorKinds()[kind].SettingsValue; }

TEST_F(FormCommandsTest, NewWithABlankNameAndApplyWithNothingSelectedChangeNothing)
{
    struct Case {
        int Kind;
        int NewName;
        int New;
        // 0 for a form without Apply.
        int Apply;
        QString Refusal;
    };
    const std::vector<Case> cases{
        {DiseaseEditor, D::NewName, D::New, D::Apply, "Type a name for the new disease first."},
        {LocationEditor, L::NewName, L::New, L::Apply, "Type a name for the new location first."},
        {GroupEditor, G::NewName, G::New, G::Apply, "Type a name for the new group first."},
        {AreaEditor, A::NewName, A::New, A::Apply, "Type a name for the new area first."},
        {VectorEditor, V::NewName, V::New, 0, "Type a name for the new vector first."},
        {ResponseEditor, R::NewName, R::New, R::Apply, "Type a name for the new response first."},
        {RunConfigurationEditor, RC::NewName, RC::New, RC::Set, "Type a name for the new run configuration first."},
    };
    // Counted once, because Fill restores the same records before every case.
    const std::size_t records = RecordCount();
    for (const Case& c : cases) {
        // Each form is tried with an empty name and with a name made only of spaces.
        for (const QString& name : {QString(), QString("   ")}) {
            SCOPED_TRACE(testing::Message() << KindName(c.Kind) << " \"" << name.toStdString() << "\"");
            Fill();
            Open(c.Kind);
            Dialogs.Questions.clear();
            User().Type(c.NewName, name);
            User().Click(c.New);
            // Exactly one dialog, the form's own refusal text, may appear for the blank name.
            EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{c.Refusal});
            // Apply is pressed straight after Open, with no record chosen.
            if (c.Apply != 0) User().Click(c.Apply);
            // Neither button may have added a record, marked the model modified or reported a
            // change to the host.
            EXPECT_EQ(RecordCount(), records);
            EXPECT_FALSE(Doc.IsModified());
            EXPECT_TRUE(Host.Changes.empty());
            EXPECT_TRUE(Host.Changed.empty());
        }
    }
}

// A case of a form showing one record: how to choose it, and a field with
// the text the form shows for a value.
struct ShownCase {
    int Kind;
    // Selects the record in the form before the change is made.
    std::function<void(const CFormUser&)> Choose;
    // Changes the chosen record behind the form's back.
    std::function<void(COutbraxDoc&)> Change;
    // Reads what the form shows for the changed value.
    std::function<QString(const CFormUser&)> Shown;
    QString Expected;
};

// A list's entries joined with commas, for example "Flu,Pox".
QString JoinedEntries(const CFormUser& user, int id) { return user.Entries(id).join(','); }

// Chooses the linkage from North's Home to itself in the area-linkage form.
void ChooseLinkHomeToHome(const CFormUser& user)
{
    user.Choose(AL::FromAreas, "North");
    user.Choose(AL::FromLocations, "Home");
    user.Choose(AL::ToAreas, "North");
    user.Choose(AL::ToLocations, "Home");
}

TEST_F(FormCommandsTest, ReloadAllShowsWhatTheRecordsHoldNow)
{
    // Helpers that build the case functions: reading a field's text, and choosing a name in a
    // list.
    const auto text = [](int id) { return [id](const CFormUser& user) { return user.Text(id); }; };
    const auto choose = [](int list, const char* name) {
        return [list, name](const CFormUser& user) { user.Choose(list, name); };
    };
    const std::vector<ShownCase> cases{
        {DiseaseEditor, choose(D::Diseases, "Flu"),
         [](COutbraxDoc& doc) { doc.Diseases.FindByName("Flu")->IncubationPeriodRangeDaysLow = 9; },
         text(D::IncubationDaysLow), "9"},
        {LocationEditor, choose(L::Locations, "Home"),
         [](COutbraxDoc& doc) { doc.Locations.FindByName("Home")->RandomExchangeCellFraction = 0.25f; },
         text(L::ExchangeFraction), "0.250000"},
        {GroupEditor, choose(G::Groups, "Adults"),
         [](COutbraxDoc& doc) { doc.Groups.FindByName("Adults")->Susceptibility = 0.5f; }, text(G::Susceptibility),
         "0.500000"},
        {AreaEditor, choose(A::Areas, "North"),
         [](COutbraxDoc& doc) { doc.Areas.FindByName("North")->Population = 1234; },
         text(A::Population), "1234"},
        {AreaLinksEditor, ChooseLinkHomeToHome,
         [](COutbraxDoc& doc) {
             // The only record here is the link from North's Home back to itself, given a fraction
             // of 0.3.
             doc.Areas.FindByName("North")->FindLocationEntry("Home")->SetLink("North", "Home", 0.3f);
         },
         text(AL::Fraction), "0.300000"},
        {MovementCycleEditor, choose(M::Groups, "Adults"),
         [this](COutbraxDoc& doc) { doc.Groups.FindByName("Adults")->AppendMovementStep(Home); },
         [](const CFormUser& user) { return JoinedEntries(user, M::Cycle); }, "Home"},
        {VectorEditor, choose(V::Vectors, "Mosquito"),
         [](COutbraxDoc& doc) { doc.Vectors.FindByName("Mosquito")->NumberOfCyclesToDelay = 4; }, text(V::Delay),
         "4"},
        {ResponseEditor, choose(R::Responses, "Watch"),
         [](COutbraxDoc& doc) { doc.Responses.FindByName("Watch")->AlertPeriodDays = 6; }, text(R::AlertPeriodDays),
         "6"},
        {RunConfigurationEditor, choose(RC::Configurations, "Base"),
         [](COutbraxDoc& doc) { doc.Configurations.FindByName("Base")->NumberOfCyclesForRun = 321; },
         text(RC::CyclesForRun), "321"},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        Fill();
        Open(c.Kind);
        c.Choose(User());
        c.Change(Doc);
        // The form must not already show the new value, so the match after the reload comes from
        // ReloadAll.
        EXPECT_NE(c.Shown(User()), c.Expected) << "shown before the reload";
        Form->ReloadAll();
        EXPECT_EQ(c.Shown(User()), c.Expected);
        // Reloading only shows the model and never marks it modified.
        EXPECT_FALSE(Doc.IsModified());
    }
}

// Records that come and go behind the form's back come and go in its
// lists; the chosen record stays chosen. Showing the model never changes
// it: entries that name deleted records stay until the user works on the
// record that holds them.
TEST_F(FormCommandsTest, ReloadAllRefillsTheListsKeepingTheSelectionAndChangesNothing)
{
    struct Case {
        int Kind;
        int List;
        const char* Selected;
        std::function<void(COutbraxDoc&)> Change;
        QString Entries;
    };
    // The expected entries are in name order, not the order the records were added; for example,
    // East added after North still lists first.
    const std::vector<Case> cases{
        {DiseaseEditor, D::Diseases, "Flu",
         [](COutbraxDoc& d) { d.Diseases.AddTail(std::make_shared<CDisease>("Pox")); },
         "Flu,Pox"},
        {GroupEditor, G::Groups, "Adults", [](COutbraxDoc& d) { d.Groups.AddTail(std::make_shared<CGroup>("Kids")); },
         "Adults,Kids"},
        {LocationEditor, L::Locations, "Home",
         [](COutbraxDoc& d) { d.Locations.AddTail(std::make_shared<CLocation>("Work")); }, "Home,Work"},
        {AreaEditor, A::Areas, "North", [](COutbraxDoc& d) { d.Areas.AddTail(std::make_shared<CArea>("East")); },
         "East,North"},
        {AreaLinksEditor, AL::FromAreas, "North",
         [](COutbraxDoc& d) { d.Areas.AddTail(std::make_shared<CArea>("East")); }, "East,North"},
        {MovementCycleEditor, M::Groups, "Adults",
         [](COutbraxDoc& d) { d.Groups.AddTail(std::make_shared<CGroup>("Kids")); }, "Adults,Kids"},
        {VectorEditor, V::Vectors, "Mosquito",
         [](COutbraxDoc& d) { d.Vectors.AddTail(std::make_shared<CVector>("Ticks")); }, "Mosquito,Ticks"},
        {ResponseEditor, R::Responses, "Watch",
         [](COutbraxDoc& d) { d.Responses.AddTail(std::make_shared<CResponse>("Alarm")); }, "Alarm,Watch"},
        {RunConfigurationEditor, RC::Configurations, "Base",
         [](COutbraxDoc& d) { d.Configurations.AddTail(std::make_shared<CRunConfiguration>("Spare")); }, "Base,Spare"},
        {AreaEditor, A::Areas, "North",
         [](COutbraxDoc& d) {
             // North is given an entry for Adults, and then all groups are deleted; the area list
             // is unchanged and nothing is modified, so the entry stays.
             d.Areas.FindByName("North")->AddGroupEntry(d.Groups.FindByName("Adults"));
             d.Groups.Clear();
         },
         "North"},
        {RunConfigurationEditor, RC::Configurations, "Base",
         [](COutbraxDoc& d) {
             // The configuration names the area North, and then all areas are deleted; the reload
             // must still leave Base chosen and unchanged.
             d.Configurations.FindByName("Base")->ConfigAreas.emplace_back("North");
             d.Areas.Clear();
         },
         "Base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        Fill();
        Open(c.Kind);
        User().Choose(c.List, c.Selected);
        c.Change(Doc);
        Form->ReloadAll();
        EXPECT_EQ(JoinedEntries(User(), c.List), c.Entries);
        // Exactly one entry is selected after the reload, and it is the one chosen before.
        const QList<QListWidgetItem*> selected = User().Control<QListWidget>(c.List)->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->text(), c.Selected);
        EXPECT_TRUE(Host.Changes.empty());
        EXPECT_FALSE(Doc.IsModified());
    }
}

// A record deleted behind the form's back is no longer chosen, and its
// fields are emptied.
TEST_F(FormCommandsTest, ReloadAllEmptiesTheFieldsOfARecordThatIsGone)
{
    struct Case {
        int Kind;
        int List;
        const char* Record;
        int Field;
        std::function<void(COutbraxDoc&)> Remove;
    };
    const std::vector<Case> cases{
        {DiseaseEditor, D::Diseases, "Flu", D::IncubationDaysLow, [](COutbraxDoc& d) { d.Diseases.Clear(); }},
        {LocationEditor, L::Locations, "Home", L::CellCount, [](COutbraxDoc& d) { d.Locations.Clear(); }},
        {GroupEditor, G::Groups, "Adults", G::Susceptibility, [](COutbraxDoc& d) { d.Groups.Clear(); }},
        {AreaEditor, A::Areas, "North", A::Population, [](COutbraxDoc& d) { d.Areas.Clear(); }},
        {VectorEditor, V::Vectors, "Mosquito", V::Delay, [](COutbraxDoc& d) { d.Vectors.Clear(); }},
        {RunConfigurationEditor, RC::Configurations, "Base", RC::CyclesForRun,
         [](COutbraxDoc& d) { d.Configurations.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        Fill();
        Open(c.Kind);
        User().Choose(c.List, c.Record);
        // The field must show something before the removal, so the empty text afterwards comes
        // from the reload.
        ASSERT_FALSE(User().Text(c.Field).isEmpty());
        c.Remove(Doc);
        Form->ReloadAll();
        // Each Remove clears the whole list, and the chosen record was its only entry, so the list
        // ends up empty.
        EXPECT_TRUE(User().Entries(c.List).isEmpty());
        EXPECT_EQ(User().Text(c.Field), "");
    }
}

// Apply stores what it can read of the text, and the field then shows what
// was stored, not what was typed.
TEST_F(FormCommandsTest, AfterApplyTheFieldShowsWhatTheRecordHolds)
{
    struct Case {
        int Kind;
        int List;
        const char* Record;
        int Field;
        QString Typed;
        int Apply;
        QString Shown;
    };
    // What the form shows is read back from the record: ".25" shows as "0.250000", "0120" as
    // "120", and a group susceptibility of "2" is stored and shown as "2.000000".
    const std::vector<Case> cases{
        {DiseaseEditor, D::Diseases, "Flu", D::IncubationInfectivity, ".25", D::Apply, "0.250000"},
        {LocationEditor, L::Locations, "Home", L::ExchangeFraction, "0.5", L::Apply, "0.500000"},
        {GroupEditor, G::Groups, "Adults", G::Susceptibility, "2", G::Apply, "2.000000"},
        {AreaEditor, A::Areas, "North", A::Population, "0120", A::Apply, "120"},
        {ResponseEditor, R::Responses, "Watch", R::Sex, ".5", R::Apply, "0.500000"},
        {VectorEditor, V::Vectors, "Mosquito", V::Delay, "007", V::SetCycles, "7"},
        {RunConfigurationEditor, RC::Configurations, "Base", RC::CyclesForRun, "0300", RC::Set, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        Fill();
        Open(c.Kind);
        User().Choose(c.List, c.Record);
        User().Type(c.Field, c.Typed);
        User().Click(c.Apply);
        EXPECT_EQ(User().Text(c.Field), c.Shown);
        // Each Apply marks the model modified.
        EXPECT_TRUE(Doc.IsModified());
    }
}

TEST_F(FormCommandsTest, EveryChangeReachesTheHostNamedForWhatWasDone)
{
    struct Case {
        int Kind;
        std::function<void(const CFormUser&)> Act;
        std::vector<QString> Names;
    };
    // Builds an action that types a name beside New and presses New.
    const auto pressNew = [](int field, int button, const char* name) {
        return [=](const CFormUser& user) {
            user.Type(field, name);
            user.Click(button);
        };
    };
    // Builds an action that chooses a record, applies it unchanged and then deletes it.
    const auto applyAndDelete = [](int list, const char* name, int apply, int remove) {
        return [=](const CFormUser& user) {
            user.Choose(list, name);
            user.Click(apply);
            user.Click(remove);
        };
    };
    const std::vector<Case> cases{
        {DiseaseEditor, pressNew(D::NewName, D::New, "Pox"), {"New Disease Pox"}},
        {DiseaseEditor, applyAndDelete(D::Diseases, "Flu", D::Apply, D::Delete),
         {"Apply Disease Flu", "Delete Disease Flu"}},
        {GroupEditor, pressNew(G::NewName, G::New, "Kids"), {"New Group Kids"}},
        {GroupEditor, applyAndDelete(G::Groups, "Adults", G::Apply, G::Delete),
         {"Apply Group Adults", "Delete Group Adults"}},
        {LocationEditor, pressNew(L::NewName, L::New, "Work"), {"New Location Work"}},
        {LocationEditor, applyAndDelete(L::Locations, "Home", L::Apply, L::Delete),
         {"Apply Location Home", "Delete Location Home"}},
        {LocationEditor,
         [](const CFormUser& user) {
             user.Choose(L::Locations, "Home");
             user.Type(L::DrawFraction, "0.5");
             user.Click(L::Apply);
             user.Pick(L::GroupPicker, "Adults");
             user.Choose(L::DrawGroups, "Adults");
             user.Click(L::RemoveDrawGroup);
         },
         {"Apply Location Home", "Add Group Adults to Location Home", "Remove Group Adults from Location Home"}},
        {AreaEditor, pressNew(A::NewName, A::New, "East"), {"New Area East"}},
        {AreaEditor, applyAndDelete(A::Areas, "North", A::Apply, A::Delete), {"Apply Area North", "Delete Area North"}},
        {AreaEditor,
         [](const CFormUser& user) {
             user.Choose(A::Areas, "North");
             user.Pick(A::GroupPicker, "Adults");
             // North had no groups before Adults was picked, so row 0 is the Adults row the
             // override fraction is set on.
             user.Control<QTableWidget>(A::GroupRows)->selectRow(0);
             user.Type(A::OverrideFraction, "0.5");
             user.Click(A::SetFraction);
             user.Click(A::RemoveGroup);
             user.Choose(A::LocationSet, "Home");
             user.Click(A::RemoveLocation);
             // Home was just removed, so adding all locations puts it back, and this is reported
             // as an Add of Home.
             user.Click(A::AddAllLocations);
         },
         {"Add Group Adults to Area North", "Set Override Fraction of Group Adults in Area North",
          "Remove Group Adults from Area North", "Remove Location Home from Area North",
          "Add Location Home to Area North"}},
        {AreaLinksEditor,
         [](const CFormUser& user) {
             ChooseLinkHomeToHome(user);
             user.Type(AL::Fraction, "0.1");
             user.Click(AL::SetFraction);
         },
         {"Set Fraction North/Home > North/Home"}},
        {MovementCycleEditor,
         [](const CFormUser& user) {
             user.Choose(M::Groups, "Adults");
             user.Choose(M::Locations, "Home");
             user.Click(M::Add);
             // The step removed is the one just added, and it is named by its number counted from
             // 1.
             user.Click(M::Remove);
         },
         {"Add Step Home to Adults", "Remove Step 1 of Adults"}},
        {VectorEditor, pressNew(V::NewName, V::New, "Ticks"), {"New Vector Ticks"}},
        {VectorEditor,
         [](const CFormUser& user) {
             user.Choose(V::Vectors, "Mosquito");
             user.Pick(V::Disease, "Flu");
             user.Type(V::Cycles, "3");
             user.Click(V::SetCycles);
             user.Choose(V::Areas, "North");
             user.Choose(V::Locations, "Home");
             user.Click(V::AddPair);
             user.Click(V::SetPair);
             user.Click(V::RemovePair);
             user.Click(V::Delete);
         },
         {"Set Disease of Vector Mosquito", "Set Cycles of Vector Mosquito", "Add North/Home to Vector Mosquito",
          "Set North/Home of Vector Mosquito", "Remove North/Home from Vector Mosquito", "Delete Vector Mosquito"}},
        {ResponseEditor, pressNew(R::NewName, R::New, "Alarm"), {"New Response Alarm"}},
        {ResponseEditor, applyAndDelete(R::Responses, "Watch", R::Apply, R::Delete),
         {"Apply Response Watch", "Delete Response Watch"}},
        {RunConfigurationEditor, pressNew(RC::NewName, RC::New, "Spare"), {"New Run Configuration Spare"}},
        {RunConfigurationEditor,
         [](const CFormUser& user) {
             user.Choose(RC::Configurations, "Base");
             // Set is reported even though no field was changed.
             user.Click(RC::Set);
             user.Click(RC::WriteFiles);
             user.Pick(RC::SelectAreas, "North");
             user.Click(RC::AddAllVectors);
             user.Click(RC::Delete);
         },
         {"Set Run Configuration Base", "Set Write files to disk of Run Configuration Base",
          "Add Area North to Run Configuration Base", "Add All Vectors to Run Configuration Base",
          "Delete Run Configuration Base"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.Kind));
        Fill();
        Open(c.Kind);
        c.Act(User());
        // The descriptions must match the actions one for one and in the same order.
        EXPECT_EQ(Host.Descriptions(), c.Names);
    }
}

// Where a control's text ends beyond the control, it is cut short.
bool Fits(const QWidget* control, const QString& text, int room)
{
    // The text fits when its width in the control's font is no more than the room given.
    return control->fontMetrics().horizontalAdvance(text) <= room;
}

// A label the user reads with the field: its buddy, a label left of it on
// its line (one label may stand for a row of fields), or a label above it
// (one label may head a column of fields).
bool HasLabel(const QWidget* form, const QLineEdit* field)
{
    // The field's rectangle in form coordinates, so it can be compared with the labels'
    // rectangles.
    const QRect at(field->mapTo(form, QPoint()), field->size());
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        // Hidden labels and labels with only blank text never count.
        if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
        if (label->buddy() == field) return true;
        const QRect near(label->mapTo(form, QPoint()), label->size());
        // A label to the left must end at or before the field's left edge and overlap it
        // vertically; for example, a label spanning y 10 to 30 and a field spanning y 20 to 40
        // overlap.
        const bool leftOnLine = near.right() <= at.left() && near.bottom() > at.top() && near.top() < at.bottom();
        // A label above must end at or above the field's top, less than 160 pixels above it, and
        // overlap it horizontally.
        const bool above = near.bottom() <= at.top() && at.top() - near.bottom() < 160 &&
                           near.right() > at.left() && near.left() < at.right();
        if (leftOnLine || above) return true;
    }
    return false;
}

// The example's records, the first of each list chosen, so that the
// fields and labels show what a user sees.
TEST_F(FormCommandsTest, AtTheFirstSizeNoTextIsCutAndEveryFieldHasALabel)
{
    COutbraxDoc example;
    std::string error;
    // The example model gives every form real records, so lists, tables and drop-downs hold the
    // texts a user would see.
    ASSERT_TRUE(CModelFile::LoadInto(example, OUTBRAX_SOURCE_DIR "/examples/outbreak.obmf", error)) << error;
    CFakeEditorHost host(example);
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        SCOPED_TRACE(KindName(kind));
        const std::unique_ptr<CEditorPanel> made(EditorPanels::Create(kind, host));
        QWidget& form = *made;
        form.resize(EditorKinds()[kind].FrameSize);
        form.show();
        for (QListWidget* list : form.findChildren<QListWidget*>()) {
            // The first entry of every non-empty list is chosen, so the fields of that record are
            // filled in.
            if (list->count() > 0) list->setCurrentRow(0);
        }
        // The window scrolls a form that has grown past it.
        QApplication::processEvents();
        // Layouts settle first; expandedTo then only grows the form, so a frame of 600×400 with a
        // minimum hint of 650×380 becomes 650×400.
        form.resize(form.size().expandedTo(form.minimumSizeHint()));
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            // Word-wrapped labels are skipped, since their text wraps instead of running past the
            // label.
            if (!label->isVisible() || label->wordWrap()) continue;
            EXPECT_TRUE(Fits(label, label->text(), label->contentsRect().width())) << label->text().toStdString();
        }
        for (const QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
            // Only check boxes and radio buttons are checked for width, and each must be at least
            // as wide as its size hint.
            const bool boxOrRadio = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
            if (!button->isVisible() || !boxOrRadio) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        for (const QGroupBox* group : form.findChildren<QGroupBox*>()) {
            if (group->isVisible()) {
                // A group box title must fit within the box's width less 16 pixels.
                EXPECT_TRUE(Fits(group, group->title(), group->width() - 16)) << group->title().toStdString();
            }
        }
        for (const QComboBox* list : form.findChildren<QComboBox*>()) {
            if (!list->isVisible()) continue;
            for (int entry = 0; entry < list->count(); ++entry) {
                // Every entry of a visible drop-down must fit within its width less 24 pixels, not
                // just the entry currently shown.
                EXPECT_TRUE(Fits(list, list->itemText(entry), list->width() - 24))
                    << list->objectName().toStdString() << " " << list->itemText(entry).toStdString();
            }
        }
        for (const QTableWidget* table : form.findChildren<QTableWidget*>()) {
            const QHeaderView* header = table->horizontalHeader();
            for (int column = 0; column < table->columnCount(); ++column) {
                const QString title = table->horizontalHeaderItem(column)->text();
                // Every column title must fit within its header section less 8 pixels.
                EXPECT_TRUE(Fits(header, title, header->sectionSize(column) - 8)) << title.toStdString();
            }
        }
        for (const QLineEdit* field : form.findChildren<QLineEdit*>()) {
            // A line edit whose parent is a combo box belongs to that combo box, so it is not
            // checked for a label.
            if (field->isVisible() && !qobject_cast<const QComboBox*>(field->parentWidget())) {
                EXPECT_TRUE(HasLabel(&form, field)) << field->objectName().toStdString();
            }
        }
    }
}

} // namespace
