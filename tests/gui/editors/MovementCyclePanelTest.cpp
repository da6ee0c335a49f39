// The movement-cycle editor: inserting after the selected entry and
// removing it, at the ends and in the middle of a cycle; the modified flag
// and the guard against changes during a run; the lists reloaded when
// groups or locations change; and the arrows drawn on the two buttons.

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ArrowButton.h"
#include "PanelTest.h"
#include "MovementCycleEditorIds.h"
#include "MovementCyclePanel.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = MovementCycleEditorIds;

// Locations Home, School and Work; groups Adults and Children with empty
// cycles.
class MovementCyclePanelTest : public CPanelTest<CMovementCyclePanel> {
protected:
    MovementCyclePanelTest()
    {
        for (const char* name : {"Work", "Home", "School"}) Doc.Locations.AddTail(std::make_shared<CLocation>(name));
        for (const char* name : {"Children", "Adults"}) Doc.Groups.AddTail(std::make_shared<CGroup>(name));
    }

    // Looks up a list by the object name that Ids::Name gives the id. A missing list is recorded
    // as a non-fatal failure that names the id, because a gtest ASSERT cannot be used in a
    // function that returns a value.
    QListWidget* List(int id)
    {
        QListWidget* list = Form().findChild<QListWidget*>(Ids::Name(id));
        EXPECT_NE(list, nullptr) << id;
        return list;
    }

    // Collects the text of every row in display order, so the panel's sorting and the cycle's
    // order can both be compared against a literal list.
    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) lines.append(list->item(row)->text());
        return lines;
    }

    // Gives the row of the first selected item, or -1 when nothing is selected. This matches the
    // -1 convention the case tables use for "no entry selected".
    static int SelectedRow(const QListWidget* list)
    {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }

    // Selects the cycle's entry at the row, or none for -1.
    void SelectEntry(int row)
    {
        // Any negative row clears the selection. Callers check for Keep (-2) before calling, so
        // here a negative row only ever means -1.
        if (row < 0)
            List(Id::Cycle)->clearSelection();
        else
            List(Id::Cycle)->setCurrentRow(row);
    }

    // Adds a location to the cycle only if a group is already selected; with no group, the panel
    // ignores the click (see MissingSelectionsMakeTheArrowsDoNothing).
    void Add(const QString& location)
    {
        SelectIn(Id::Locations, location);
        Click(Id::Add);
    }

    // The fixture always adds Adults, so the lookup result is dereferenced without a check.
    CGroup& Adults() { return *Doc.Groups.FindByName("Adults"); }

    // Appends steps straight to the model, bypassing the panel. The cycle list therefore shows
    // them only once the group is selected again.
    void SetCycle(CGroup& group, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) group.AppendMovementStep(Doc.Locations.FindByName(name));
    }

    // Reads the cycle back from the model in order, so each test can check the model as well as
    // the displayed list.
    static std::vector<std::string> CycleOf(const CGroup& group)
    {
        std::vector<std::string> names;
        for (const MovementCycleItem& entry : group.MovementCycle) names.push_back(entry.Name());
        return names;
    }

};

// The constructor added names out of order (Work, Home, School), so this checks that the panel
// sorts both lists and starts with no group selected.
TEST_F(MovementCyclePanelTest, OpensWithTheListsSortedAndNoCycleShown)
{
    EXPECT_EQ(Lines(List(Id::Groups)), (QStringList{"Adults", "Children"}));
    EXPECT_EQ(Lines(List(Id::Locations)), (QStringList{"Home", "School", "Work"}));
    EXPECT_EQ(SelectedRow(List(Id::Groups)), -1);
    EXPECT_EQ(List(Id::Cycle)->count(), 0);
}

// The cycle Work, Home, Work checks that repeated names are kept in order. The second half checks
// that switching groups empties the cycle list even while an entry is selected.
TEST_F(MovementCyclePanelTest, SelectingAGroupShowsItsCycleInOrderWithNothingSelected)
{
    SetCycle(Adults(), {"Work", "Home", "Work"});
    SelectIn(Id::Groups, "Adults");
    EXPECT_EQ(Lines(List(Id::Cycle)), (QStringList{"Work", "Home", "Work"}));
    EXPECT_EQ(SelectedRow(List(Id::Cycle)), -1);

    SelectEntry(1);
    SelectIn(Id::Groups, "Children");
    EXPECT_EQ(List(Id::Cycle)->count(), 0);
}

TEST_F(MovementCyclePanelTest, ArrowsInsertAfterTheSelectedEntryAndRemoveIt)
{
    // Keep leaves the entry selected by the step before.
    constexpr int Keep = -2;
    // Adding picks between Add with Location and the Remove button; Row is the entry selected
    // first, -1 for none, or Keep.
    struct Step {
        bool Adding;
        int Row;
        const char* Location;
    };
    // End is checked against both the model and the list, and SelectedRow is the cycle row
    // selected after the last step.
    struct Case {
        const char* Name;
        std::vector<std::string> Start;
        std::vector<Step> Steps;
        std::vector<std::string> End;
        int SelectedRow;
    };
    // In the first case each new entry becomes selected, so Keep chains the inserts. Home goes to
    // row 0, Work after row 0 lands at 1, and the next Work after row 1 lands at 2, which is left
    // selected. With nothing selected, Home is appended at row 2, but the selection goes to row 0,
    // the first line reading Home. After any removal nothing is selected.
    const std::vector<Case> cases{
        {"building in order with the new entry selected",
         {},
         {{true, -1, "Home"}, {true, Keep, "Work"}, {true, Keep, "Work"}},
         {"Home", "Work", "Work"},
         2},
        {"after the first entry", {"Home", "Work"}, {{true, 0, "School"}}, {"Home", "School", "Work"}, 1},
        {"after the last entry", {"Home", "Work"}, {{true, 1, "Home"}}, {"Home", "Work", "Home"}, 2},
        {"at the end when nothing is selected, selecting the first of its name",
         {"Home", "Work"},
         {{true, -1, "Home"}},
         {"Home", "Work", "Home"},
         0},
        {"removing the middle entry", {"Home", "School", "Work"}, {{false, 1, ""}}, {"Home", "Work"}, -1},
        {"removing the first entry", {"Home", "School", "Work"}, {{false, 0, ""}}, {"School", "Work"}, -1},
        {"removing the last entry", {"Home", "School", "Work"}, {{false, 2, ""}}, {"Home", "School"}, -1},
        {"removing the only entry", {"Home"}, {{false, 0, ""}}, {}, -1},
        {"removing nothing when nothing is selected", {"Home", "Work"}, {{false, -1, ""}}, {"Home", "Work"}, -1},
    };
    // Each case clears and refills Adults' cycle in the model, then selects Children and then
    // Adults, so the panel reloads the cycle from the model before the steps run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Adults().MovementCycle.clear();
        SetCycle(Adults(), c.Start);
        SelectIn(Id::Groups, "Children");
        SelectIn(Id::Groups, "Adults");
        for (const Step& step : c.Steps) {
            // Keep skips reselection, so the entry selected after the previous step stays
            // selected.
            if (step.Row != Keep) SelectEntry(step.Row);
            if (step.Adding)
                Add(step.Location);
            else
                Click(Id::Remove);
        }
        EXPECT_EQ(CycleOf(Adults()), c.End);
        QStringList shown;
        // The expected list text is built from End, so the model and the display must agree entry
        // for entry.
        for (const std::string& name : c.End) shown.append(QString::fromStdString(name));
        EXPECT_EQ(Lines(List(Id::Cycle)), shown);
        EXPECT_EQ(SelectedRow(List(Id::Cycle)), c.SelectedRow);
    }
}

// ClearModified is called between the arrows, so the second check proves that Remove alone sets
// the flag.
TEST_F(MovementCyclePanelTest, EachArrowMarksTheModelModified)
{
    SelectIn(Id::Groups, "Adults");
    Add("Home");
    EXPECT_TRUE(Doc.IsModified());

    Doc.ClearModified();
    SelectEntry(0);
    Click(Id::Remove);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_TRUE(Adults().MovementCycle.empty());
}

// With MayChange false, each arrow click is counted as one refusal by the host (2 in total), and
// neither the model, the list nor the modified flag changes.
TEST_F(MovementCyclePanelTest, NothingChangesWhileTheModelMayNotChange)
{
    SetCycle(Adults(), {"Home", "Work"});
    SelectIn(Id::Groups, "Adults");
    Host.MayChange = false;

    SelectEntry(0);
    Add("School");
    SelectEntry(1);
    Click(Id::Remove);

    EXPECT_EQ(Host.Refusals, 2);
    EXPECT_EQ(CycleOf(Adults()), (std::vector<std::string>{"Home", "Work"}));
    EXPECT_EQ(Lines(List(Id::Cycle)), (QStringList{"Home", "Work"}));
    EXPECT_FALSE(Doc.IsModified());
}

// Form() is called first so the panel exists before any selection. A missing group or a missing
// location makes Add a silent no-op: there is no refusal and no question.
TEST_F(MovementCyclePanelTest, MissingSelectionsMakeTheArrowsDoNothing)
{
    Form();
    SelectIn(Id::Locations, "Home");
    Click(Id::Add);
    EXPECT_TRUE(Adults().MovementCycle.empty());

    SelectIn(Id::Groups, "Adults");
    List(Id::Locations)->clearSelection();
    Click(Id::Add);
    EXPECT_TRUE(Adults().MovementCycle.empty());
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_EQ(Host.Refusals, 0);
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(MovementCyclePanelTest, ALineThatNoLongerMatchesItsEntryIsNotRemoved)
{
    SetCycle(Adults(), {"Home", "Work"});
    SelectIn(Id::Groups, "Adults");
    Adults().MovementCycle.pop_front();
    SelectEntry(0);
    Click(Id::Remove);
    EXPECT_EQ(CycleOf(Adults()), std::vector<std::string>{"Work"});
    EXPECT_FALSE(Doc.IsModified());
}

// School is removed from the locations but still shows in the cycle, so reloading the locations
// does not rebuild the cycle. Reloading also keeps the selected location (Work) and the selected
// group (Adults).
TEST_F(MovementCyclePanelTest, ReloadingRefillsTheListsKeepingSelectionsAndTheShownCycle)
{
    SetCycle(Adults(), {"Home", "School"});
    SelectIn(Id::Groups, "Adults");
    SelectIn(Id::Locations, "Work");

    Doc.Locations.RemoveRecord(Doc.Locations.FindByName("School").get());
    Form().ReloadDefinitions(DefinitionKind::Locations);
    EXPECT_EQ(Lines(List(Id::Locations)), (QStringList{"Home", "Work"}));
    EXPECT_EQ(List(Id::Locations)->selectedItems().first()->text(), "Work");
    EXPECT_EQ(Lines(List(Id::Cycle)), (QStringList{"Home", "School"}));

    Doc.Groups.AddTail(std::make_shared<CGroup>("Elderly"));
    Form().ReloadDefinitions(DefinitionKind::Groups);
    EXPECT_EQ(Lines(List(Id::Groups)), (QStringList{"Adults", "Children", "Elderly"}));
    EXPECT_EQ(List(Id::Groups)->selectedItems().first()->text(), "Adults");
    EXPECT_EQ(Lines(List(Id::Cycle)), (QStringList{"Home", "School"}));
}

// Add carries a left arrow and Remove a right arrow, and each button's picture must follow its
// size.
TEST_F(MovementCyclePanelTest, TheButtonsRedrawTheirArrowsAtTheirSize)
{
    struct Case {
        int Id;
        CArrowButton::Direction Direction;
        QSize Resized;
    };
    const std::vector<Case> cases{
        {Id::Add, CArrowButton::Direction::Left, QSize(60, 36)},
        {Id::Remove, CArrowButton::Direction::Right, QSize(44, 30)},
    };
    // The form is resized and shown so that the buttons have their laid-out size before their
    // pictures are compared with it.
    Form().resize(700, 400);
    Form().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        auto* button = Form().findChild<CArrowButton*>(Ids::Name(c.Id));
        ASSERT_NE(button, nullptr);
        // The expected arrow is drawn in the button's ButtonText palette colour, the same ink
        // passed to DrawArrow below.
        const QColor ink = button->palette().color(QPalette::ButtonText);
        EXPECT_EQ(button->Picture().size(), button->size());
        button->resize(c.Resized);
        EXPECT_TRUE(button->Picture() == CArrowButton::DrawArrow(c.Resized, c.Direction, ink));
    }
}

} // namespace
