// The group editor: the total of the population fractions and its warning
// beep, the refused fraction above 1, what "Apply" writes to each field,
// creating and deleting groups with the reloads they ask of other editors,
// and the guard against changes during a run.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ContactType.h"
#include "PanelTest.h"
#include "GroupDefinitionPanel.h"
#include "GroupEditorIds.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = GroupEditorIds;

// Fixture for the group editor, built on CPanelTest; it uses the inherited Doc, Dialogs and Host,
// and its helpers put groups into the document and read the list widget back.
class GroupDefinitionPanelTest : public CPanelTest<GroupDefinitionPanel> {
protected:
    // Appends a named group to Doc.Groups, sets its population fraction and returns the group the
    // document holds, so a test can set more fields on it before the form loads it.
    CGroup& AddGroup(const std::string& name, float fraction)
    {
        CGroup& group = Doc.Groups.AddTail(std::make_shared<CGroup>(name));
        group.SetPopulationFraction(fraction);
        return group;
    }

    QListWidget* List() { return Control<QListWidget>(Id::Groups); }

    void Select(const QString& name) { SelectIn(Id::Groups, name); }

    // Collects the row texts in display order, so tests check both the content and the order of
    // the list.
    QStringList ListNames()
    {
        QStringList names;
        for (int row = 0; row < List()->count(); ++row) names.append(List()->item(row)->text());
        return names;
    }

    // Gives an empty QString when no row is selected, so "nothing selected" compares against an
    // empty string instead of failing on a missing item.
    QString SelectedName()
    {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // The name field is shared: New reads it as the name to create, and Delete reads it as the
    // group to select afterwards.
    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // Dereferences the lookup without a check, so callers must pass a name that is in the
    // document.
    CGroup& Group(const std::string& name) { return *Doc.Groups.FindByName(name); }

};

// The total is shown with six decimals, and the beep comes only when it is strictly above one;
// 0.3, 0.3 and 0.4 are summed in float, yet they must still read 1.000000 without a beep.
TEST_F(GroupDefinitionPanelTest, TheTotalOfTheFractionsBeepsWhenAboveOne)
{
    // One case: a trace label, the fractions to create, the expected total text and the beeps
    // expected on opening.
    struct Case {
        const char* Name;
        std::vector<float> Fractions;
        const char* Total;
        int Beeps;
    };
    const std::vector<Case> cases{
        {"no groups", {}, "0.000000", 0},
        {"exactly one", {1.0f}, "1.000000", 0},
        {"parts adding up to one", {0.3f, 0.3f, 0.4f}, "1.000000", 0},
        {"below one", {0.25f, 0.5f}, "0.750000", 0},
        {"above one", {0.6f, 0.5f}, "1.100000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a fresh form opened on its own groups, and the beep counter keeps
        // counting across cases, so both are reset first.
        CloseForm();
        Doc.Groups.Clear();
        Dialogs.Beeps = 0;
        for (std::size_t i = 0; i < c.Fractions.size(); ++i) AddGroup("g" + std::to_string(i), c.Fractions[i]);
        Form();
        EXPECT_EQ(Text(Id::Total), c.Total);
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
    }
}

// With 0.6 and 0.5 the total is 1.1, and the beep is repeated on each check: opening gives 1,
// loading the selection gives 2, and Apply gives 3.
TEST_F(GroupDefinitionPanelTest, ATotalAboveOneBeepsAgainOnEveryLoadAndApply)
{
    AddGroup("Adults", 0.6f);
    AddGroup("Children", 0.5f);
    Form();
    EXPECT_EQ(Dialogs.Beeps, 1);
    Select("Adults");
    EXPECT_EQ(Dialogs.Beeps, 2);
    Click(Id::Apply);
    EXPECT_EQ(Dialogs.Beeps, 3);
    EXPECT_EQ(Text(Id::Total), "1.100000");
}

// A group loaded into the form shows its fields; the list keeps the order in which groups were
// added, and the fraction field stays empty until something is selected.
TEST_F(GroupDefinitionPanelTest, OpensWithNothingSelectedAndLoadsTheSelectedGroup)
{
    CGroup& adults = AddGroup("Adults", 0.25f);
    adults.GroupDescription = "Working age";
    adults.Susceptibility = 0.5f;
    adults.UseContacts = true;
    adults.ContactSusceptibility.Set(ContactType::Food, 0.75f);
    AddGroup("children", 0.5f);
    EXPECT_EQ(ListNames(), (QStringList{"Adults", "children"}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(Text(Id::PopulationFraction), "");

    Select("Adults");
    EXPECT_EQ(Text(Id::Description), "Working age");
    EXPECT_EQ(Text(Id::PopulationFraction), "0.250000");
    EXPECT_EQ(Text(Id::Susceptibility), "0.500000");
    // Removal and addition rates were never set on this group, so these texts are the values a
    // fresh CGroup starts with.
    EXPECT_EQ(Text(Id::RemovalRate), "0.008700");
    EXPECT_EQ(Text(Id::AdditionRate), "0.001410");
    EXPECT_EQ(Text(Id::Food), "0.750000");
    EXPECT_EQ(Text(Id::Sex), "0.000000");
    EXPECT_TRUE(Control<QCheckBox>(Id::UseContacts)->isChecked());
    // The total covers every group, not just the selected one: 0.25 plus 0.5.
    EXPECT_EQ(Text(Id::Total), "0.750000");
}

// A fraction outside 0 to 1, or no number, is named in a message and
// nothing of the group is written, the description neither.
TEST_F(GroupDefinitionPanelTest, ApplyRefusesAFractionOutsideZeroToOneAndWritesNothing)
{
    // The typed text goes into both the fraction and the description fields; Stored is the
    // fraction expected afterwards, and Told is the expected message, or null when the value is
    // accepted.
    struct Case {
        const char* Typed;
        float Stored;
        const char* Told;
    };
    const std::vector<Case> cases{
        {"1.0", 1.0f, nullptr},
        {"0.5", 0.5f, nullptr},
        {"1.01", 0.2f, "Default Population Fraction must lie between 0 and 1"},
        {"1.000001", 0.2f, "Default Population Fraction must lie between 0 and 1"},
        {"none", 0.2f, "Default Population Fraction must be a number"},
    };
    AddGroup("Adults", 0.2f);
    Select("Adults");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        // The accepted cases write the fraction and the description, so both are reset before each
        // case to keep the cases independent.
        Group("Adults").SetPopulationFraction(0.2f);
        Group("Adults").GroupDescription.clear();
        Dialogs.Questions.clear();
        Type(Id::PopulationFraction, c.Typed);
        Type(Id::Description, c.Typed);
        Click(Id::Apply);
        EXPECT_FLOAT_EQ(Group("Adults").GetPopulationFraction(), c.Stored);
        EXPECT_EQ(Group("Adults").GroupDescription, c.Told ? "" : c.Typed);
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
        // With a single group the total never exceeds one, so no case may beep.
        EXPECT_EQ(Dialogs.Beeps, 0);
    }
}

TEST_F(GroupDefinitionPanelTest, ApplyWritesEachFieldToItsOwnValue)
{
    struct Case {
        int Id;
        // The lambdas capture nothing, so each one converts to a plain function pointer that reads
        // one field of the group.
        float (*Value)(const CGroup&);
    };
    const std::vector<Case> cases{
        {Id::Susceptibility, [](const CGroup& g) { return g.Susceptibility; }},
        {Id::RemovalRate, [](const CGroup& g) { return g.RemovalRate; }},
        {Id::AdditionRate, [](const CGroup& g) { return g.AdditionRate; }},
        {Id::BloodStickNeedle, [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::BloodStick); }},
        {Id::BloodOralMucosal,
         [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::BloodOralMucosal); }},
        {Id::Sex, [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::Sex); }},
        {Id::Skin, [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::Skin); }},
        {Id::CloseAirborne, [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::CloseAirborne); }},
        {Id::CasualAirborne,
         [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::CasualAirborne); }},
        {Id::SurfaceHandMucosa,
         [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::SurfaceHandMucosa); }},
        {Id::Food, [](const CGroup& g) { return g.ContactSusceptibility.Get(ContactType::Food); }},
    };
    AddGroup("Adults", 0.0f);
    Select("Adults");
    // Each field takes a different value, so a field written to the wrong
    // place shows; 2.5 also shows that susceptibilities may exceed 1.
    for (std::size_t i = 0; i < cases.size(); ++i) Type(cases[i].Id, QString::number(2.5 + static_cast<double>(i)));
    Click(Id::Apply);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Field i must hold 2.5 + i; the streamed id names the field when the check fails.
        EXPECT_FLOAT_EQ(cases[i].Value(Group("Adults")), 2.5f + static_cast<float>(i)) << cases[i].Id;
    }
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

// With UseContacts checked, the per-route value (Skin 0.3) is used instead of the general
// susceptibility of 1.0.
TEST_F(GroupDefinitionPanelTest, CheckingUseContactsAndApplyingMakesThePerRouteValuesApply)
{
    AddGroup("Adults", 0.0f);
    Select("Adults");
    Type(Id::Susceptibility, "1.0");
    Type(Id::Skin, "0.3");
    Control<QCheckBox>(Id::UseContacts)->setChecked(true);
    Click(Id::Apply);
    EXPECT_TRUE(Group("Adults").UseContacts);
    EXPECT_FLOAT_EQ(Group("Adults").SusceptibilityFor(ContactType::Skin), 0.3f);

    // Unchecking the box and applying again clears the flag on the group.
    Control<QCheckBox>(Id::UseContacts)->setChecked(false);
    Click(Id::Apply);
    EXPECT_FALSE(Group("Adults").UseContacts);
}

// A new group starts with fraction 0 and susceptibility 1, so the total stays at 0.4. Creating it
// asks the host once to reload Groups.
TEST_F(GroupDefinitionPanelTest, NewCreatesTheGroupSelectsItAndAsksForReloads)
{
    AddGroup("Adults", 0.4f);
    New("Elderly");
    ASSERT_NE(Doc.Groups.FindByName("Elderly"), nullptr);
    EXPECT_EQ(Doc.Groups.Count(), 2u);
    EXPECT_EQ(ListNames(), (QStringList{"Adults", "Elderly"}));
    EXPECT_EQ(SelectedName(), "Elderly");
    EXPECT_EQ(Text(Id::PopulationFraction), "0.000000");
    EXPECT_EQ(Text(Id::Susceptibility), "1.000000");
    EXPECT_FALSE(Control<QCheckBox>(Id::UseContacts)->isChecked());
    EXPECT_EQ(Text(Id::Total), "0.400000");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Groups});
}

// Names are matched without regard to case, so the existing group is selected, and nothing is
// added, marked modified or reported to the host.
TEST_F(GroupDefinitionPanelTest, NewWithATakenNameInOtherCaseShowsThatGroup)
{
    AddGroup("Adults", 0.4f);
    New("aDULTS");
    EXPECT_EQ(Doc.Groups.Count(), 1u);
    EXPECT_EQ(SelectedName(), "Adults");
    EXPECT_EQ(Text(Id::PopulationFraction), "0.400000");
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// Delete removes the selected group (Children), not the one named in the field; the typed name
// only picks which group is selected afterwards.
TEST_F(GroupDefinitionPanelTest, DeleteRemovesTheGroupAndSelectsTheNamedOne)
{
    AddGroup("Adults", 0.4f);
    AddGroup("Children", 0.3f);
    Select("Children");
    Type(Id::NewName, "Adults");
    Click(Id::Delete);
    EXPECT_EQ(Doc.Groups.FindByName("Children"), nullptr);
    EXPECT_EQ(ListNames(), QStringList{"Adults"});
    EXPECT_EQ(SelectedName(), "Adults");
    EXPECT_EQ(Text(Id::PopulationFraction), "0.400000");
    EXPECT_EQ(Text(Id::Total), "0.400000");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Groups});
    EXPECT_TRUE(Dialogs.Questions.empty());
}

// Form() opens the editor with no selection, so Delete has no group to remove and shows only this
// message.
TEST_F(GroupDefinitionPanelTest, DeleteWithNoGroupSelectedSaysSoAndChangesNothing)
{
    AddGroup("Adults", 0.4f);
    Form();
    Click(Id::Delete);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Selected group not found internally"});
    EXPECT_EQ(Doc.Groups.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// Host.MayChange false stands for a run in progress; Apply, New and Delete are each refused at the
// host.
TEST_F(GroupDefinitionPanelTest, NothingChangesWhileTheModelMayNotChange)
{
    AddGroup("Adults", 0.4f);
    Select("Adults");
    Host.MayChange = false;

    Type(Id::PopulationFraction, "0.9");
    Click(Id::Apply);
    EXPECT_FLOAT_EQ(Group("Adults").GetPopulationFraction(), 0.4f);
    New("Elderly");
    EXPECT_EQ(Doc.Groups.FindByName("Elderly"), nullptr);
    EXPECT_EQ(ListNames(), QStringList{"Adults"});
    Click(Id::Delete);
    EXPECT_NE(Doc.Groups.FindByName("Adults"), nullptr);

    // One refusal for each of the three commands tried.
    EXPECT_EQ(Host.Refusals, 3);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

} // namespace
