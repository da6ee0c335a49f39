// The area editor: the group rows in name order with the area's own values,
// the three totals and their warning beep, groups and locations added once
// and removed, the "Set" overrides and the fraction's limit, New, Delete and
// Apply with the reloads they ask of other editors, the cleaning of deleted
// groups and locations, the modified flag and the guard against changes
// during a run.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AreaDefinitionPanel.h"
#include "AreaEditorIds.h"
#include "PanelTest.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = AreaEditorIds;

// NoAreaChosen is shown when no area is selected. AreaNotFound is shown when the selected area has
// been deleted from the document, for picks, add-all and apply. SelectedAreaNotFound is what row
// commands and Delete show.
const QString NoAreaChosen = "An area must be active to edit area. Please select.";
const QString AreaNotFound = "Error - Area selected not found internally.";
const QString SelectedAreaNotFound = "Selected area not found internally";

// Groups Adults, children and Elders with rates of their own; locations
// Home, work and School; no areas.
class AreaDefinitionPanelTest : public CPanelTest<CAreaDefinitionPanel> {
protected:
    AreaDefinitionPanelTest()
    {
        // The names "children" and "work" are lower case, so sorting that ignores case puts them
        // between upper-case names, where a plain character sort would put them last.
        AddGroup("Adults", 0.5f, 0.01f, 0.02f);
        AddGroup("children", 0.25f, 0.03f, 0.04f);
        AddGroup("Elders", 0.1f, 0.05f, 0.0f);
        for (const char* name : {"Home", "work", "School"}) Doc.Locations.AddTail(std::make_shared<CLocation>(name));
    }

    void AddGroup(const std::string& name, float fraction, float removal, float addition)
    {
        CGroup& group = Doc.Groups.AddTail(std::make_shared<CGroup>(name));
        // These are the group's own defaults. A group picked into an area starts with them.
        group.SetPopulationFraction(fraction);
        group.RemovalRate = removal;
        group.AdditionRate = addition;
    }

    // An area holding entries for the named groups and locations.
    CArea& AddArea(const std::string& name, const std::vector<std::string>& groups = {},
                   const std::vector<std::string>& locations = {})
    {
        // The 100 is the population that the refusal test later expects to find unchanged.
        CArea& area = Doc.Areas.AddTail(std::make_shared<CArea>(name, 100));
        // Entries are added directly, bypassing the panel, so a test can build duplicates or any
        // order.
        for (const std::string& group : groups) area.AddGroupEntry(Doc.Groups.FindByName(group));
        for (const std::string& location : locations) area.AddLocationEntry(Doc.Locations.FindByName(location));
        return area;
    }

    QTableWidget* Rows() { return Control<QTableWidget>(Id::GroupRows); }

    void SelectArea(const QString& name) { SelectIn(Id::Areas, name); }

    void SelectRow(const QString& group)
    {
        for (int row = 0; row < Rows()->rowCount(); ++row) {
            if (Rows()->item(row, 0)->text() == group) {
                Rows()->selectRow(row);
                return;
            }
        }
        // FAIL only returns from this helper; the calling test goes on with the row selection as
        // it was.
        FAIL() << group.toStdString();
    }

    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // The rows of the group list, one text per row with its cells joined by "|".
    std::vector<QString> RowTexts()
    {
        std::vector<QString> rows;
        for (int row = 0; row < Rows()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < Rows()->columnCount(); ++column)
                cells.append(Rows()->item(row, column)->text());
            rows.push_back(cells.join('|'));
        }
        return rows;
    }

    QString SelectedRow()
    {
        const QList<QTableWidgetItem*> selected = Rows()->selectedItems();
        // The name in column 0 of the selected row, or an empty string when no row is selected.
        return selected.isEmpty() ? QString() : Rows()->item(selected.first()->row(), 0)->text();
    }

    std::vector<QString> Totals() { return {Text(Id::FractionTotal), Text(Id::RemovalTotal), Text(Id::AdditionTotal)}; }

    // Names in the order the area stores them, which can differ from the sorted table.
    static std::vector<std::string> GroupNames(const CArea& area)
    {
        std::vector<std::string> names;
        for (const GroupsForAreaItem& entry : area.GroupsForArea) names.push_back(entry.Name());
        return names;
    }

    static std::vector<std::string> LocationNames(const CArea& area)
    {
        std::vector<std::string> names;
        for (const LocationsForAreaItem& entry : area.LocationsForArea) names.push_back(entry.Name());
        return names;
    }

    CArea& Area(const std::string& name) { return *Doc.Areas.FindByName(name); }

};

TEST_F(AreaDefinitionPanelTest, OpensWithTheFourColumnsThePickersAndNoAreaShown)
{
    AddArea("village");
    AddArea("Town", {"Adults"});
    const std::vector<std::pair<QString, int>> columns{
        {"Group Name", 120}, {"Population Fraction", 110}, {"Removal Rate", 92}, {"Addition Rate", 92}};
    ASSERT_EQ(Rows()->columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Rows()->horizontalHeaderItem(column)->text(), columns[column].first);
        // At least the column's width, and wide enough for its title.
        EXPECT_GE(Rows()->columnWidth(column), columns[column].second);
        EXPECT_GT(Rows()->columnWidth(column),
                  Rows()->horizontalHeader()->fontMetrics().horizontalAdvance(columns[column].first));
    }
    EXPECT_EQ(Rows()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Rows()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(Rows()->showGrid());

    EXPECT_EQ(Entries(Id::Areas), (QStringList{"Town", "village"}));
    EXPECT_TRUE(Control<QListWidget>(Id::Areas)->selectedItems().isEmpty());
    EXPECT_EQ(Entries(Id::GroupPicker), (QStringList{"Adults", "children", "Elders"}));
    EXPECT_EQ(Entries(Id::LocationPicker), (QStringList{"Home", "School", "work"}));
    EXPECT_EQ(Control<QComboBox>(Id::GroupPicker)->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(Id::LocationPicker)->currentIndex(), -1);
    EXPECT_EQ(Rows()->rowCount(), 0);
    // With no area shown the totals are blank. An area with no groups shows "0.000000" instead.
    EXPECT_EQ(Totals(), (std::vector<QString>{"", "", ""}));
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(AreaDefinitionPanelTest, LoadingShowsTheRowsInNameOrderIgnoringCaseAndTheLocationSet)
{
    // The entries are stored in reverse order and the table must still sort them. "children" keeps
    // the area's own removal rate of 0.5, not its group's 0.03.
    CArea& town = AddArea("Town", {"Elders", "children", "Adults"}, {"work", "Home"});
    town.SetPopulation(1500);
    town.FindGroupEntry("children")->RemovalRate = 0.5f;
    SelectArea("Town");

    EXPECT_EQ(Text(Id::Population), "1500");
    // Numbers are shown with six decimals.
    EXPECT_EQ(RowTexts(), (std::vector<QString>{"Adults|0.500000|0.010000|0.020000",
                                                "children|0.250000|0.500000|0.040000",
                                                "Elders|0.100000|0.050000|0.000000"}));
    EXPECT_EQ(Entries(Id::LocationSet), (QStringList{"Home", "work"}));
    // Loading shows the area as it is: it changes nothing.
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(AreaDefinitionPanelTest, TheTotalsWeightTheRatesByTheFractionsAndBeepAboveOne)
{
    struct Entry {
        float Fraction;
        float Removal;
        float Addition;
    };
    struct Case {
        const char* Name;
        std::vector<Entry> Entries;
        std::vector<QString> Totals;
        int Beeps;
    };
    // The removal and addition totals are each rate weighted by its fraction. For "halves", 0.5 ×
    // 0.1 + 0.5 × 0.3 = 0.2 and 0.5 × 0 + 0.5 × 0.2 = 0.1. Only a fraction total above 1 beeps;
    // rates that total 1.5 or 2 do not.
    const std::vector<Case> cases{
        {"no groups", {}, {"0.000000", "0.000000", "0.000000"}, 0},
        {"halves", {{0.5f, 0.1f, 0.0f}, {0.5f, 0.3f, 0.2f}}, {"1.000000", "0.200000", "0.100000"}, 0},
        {"above one", {{0.6f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}}, {"1.200000", "0.000000", "0.000000"}, 1},
        {"rates above one", {{0.5f, 3.0f, 4.0f}}, {"0.500000", "1.500000", "2.000000"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        Doc.Areas.Clear();
        CArea& area = AddArea("Town");
        for (const Entry& entry : c.Entries) {
            // The same group is added again for each entry. Adding directly takes no notice of the
            // panel's once-only rule, so every entry is counted.
            GroupsForAreaItem& item = area.AddGroupEntry(Doc.Groups.FindByName("Adults"));
            item.SetPopulationFraction(entry.Fraction);
            item.RemovalRate = entry.Removal;
            item.AdditionRate = entry.Addition;
        }
        Dialogs.Beeps = 0;
        SelectArea("Town");
        EXPECT_EQ(Totals(), c.Totals);
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
    }
}

TEST_F(AreaDefinitionPanelTest, APickedGroupJoinsWithItsOwnDefaultsAndMarksTheModel)
{
    AddArea("Town", {"Elders"});
    SelectArea("Town");
    Pick(Id::GroupPicker, "children");
    Pick(Id::GroupPicker, "Adults");

    // Picks are added in the order they were picked, while the table sorts them.
    EXPECT_EQ(GroupNames(Area("Town")), (std::vector<std::string>{"Elders", "children", "Adults"}));
    EXPECT_EQ(RowTexts(), (std::vector<QString>{"Adults|0.500000|0.010000|0.020000",
                                                "children|0.250000|0.030000|0.040000",
                                                "Elders|0.100000|0.050000|0.000000"}));
    // The fraction total is 0.5 + 0.25 + 0.1 = 0.85. Removal is 0.5 × 0.01 + 0.25 × 0.03 + 0.1 ×
    // 0.05 = 0.0175, and addition is 0.5 × 0.02 + 0.25 × 0.04 = 0.02.
    EXPECT_EQ(Totals(), (std::vector<QString>{"0.850000", "0.017500", "0.020000"}));
    EXPECT_EQ(Control<QComboBox>(Id::GroupPicker)->currentIndex(), -1);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

TEST_F(AreaDefinitionPanelTest, AGroupIsAddedOnceWhicheverWayItIsAdded)
{
    struct Case {
        const char* Name;
        std::function<void()> Add;
        int Beeps;
    };
    AddArea("Town", {"children"});
    const std::vector<Case> cases{
        {"picking a group the area has, its row not selected", [&] { Pick(Id::GroupPicker, "children"); }, 1},
        {"picking it with its row selected",
         [&] {
             SelectRow("children");
             Pick(Id::GroupPicker, "children");
         },
         1},
        {"add all twice",
         [&] {
             Click(Id::AddAllGroups);
             Click(Id::AddAllGroups);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        while (Area("Town").GroupsForArea.size() > 1) Area("Town").GroupsForArea.pop_back();
        SelectArea("Town");
        Dialogs.Beeps = 0;
        c.Add();
        // A duplicate pick beeps once. Add All adds only what is missing and never beeps.
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
        EXPECT_EQ(static_cast<int>(Area("Town").GroupsForArea.size()), Rows()->rowCount());
        EXPECT_EQ(Area("Town").GroupsForArea.front().Name(), "children");
        EXPECT_TRUE(Dialogs.Questions.empty());
    }
    // Add All appends the missing groups in the document's order, after the entry already there.
    EXPECT_EQ(GroupNames(Area("Town")), (std::vector<std::string>{"children", "Adults", "Elders"}));
}

TEST_F(AreaDefinitionPanelTest, PickingAGroupTheAreaHasMarksItsRow)
{
    AddArea("Town", {"Adults", "children", "Elders"});
    SelectArea("Town");
    SelectRow("Adults");
    Pick(Id::GroupPicker, "Elders");
    // A pick of a group the area already has only moves the selection to its row and changes
    // nothing.
    EXPECT_EQ(SelectedRow(), "Elders");
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(AreaDefinitionPanelTest, AddingWithoutAnAreaSaysWhyAndZeroesTheTotals)
{
    struct Case {
        const char* Name;
        std::function<void()> Act;
        bool ShowsTotals;
    };
    const std::vector<Case> cases{
        {"pick a group", [&] { Pick(Id::GroupPicker, "Adults"); }, true},
        {"add all groups", [&] { Click(Id::AddAllGroups); }, true},
        {"pick a location", [&] { Pick(Id::LocationPicker, "Home"); }, false},
        {"add all locations", [&] { Click(Id::AddAllLocations); }, false},
        {"apply", [&] { Click(Id::Apply); }, true},
    };
    // Each action runs twice: with no area selected, and with an area selected whose records were
    // then cleared.
    for (const bool areaGone : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (areaGone ? ", area deleted behind the form" : ", no area selected"));
            CloseForm();
            Doc.Areas.Clear();
            AddArea("Town");
            Dialogs.Questions.clear();
            if (areaGone) {
                SelectArea("Town");
                Doc.Areas.Clear();
            }
            c.Act();
            EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{areaGone ? AreaNotFound : NoAreaChosen});
            EXPECT_FALSE(Doc.IsModified());
            // After the clearing there is no area left to look in, so the empty list is checked
            // first.
            EXPECT_TRUE(Doc.Areas.IsEmpty() || Doc.Areas.FindByName("Town")->GroupsForArea.empty());
            // Location actions do not touch the totals, so only the group and apply actions are
            // checked for zeros.
            if (c.ShowsTotals) {
                EXPECT_EQ(Totals(), (std::vector<QString>{"0.000000", "0.000000", "0.000000"}));
            }
        }
    }
}

TEST_F(AreaDefinitionPanelTest, TheSetButtonsOverrideTheSelectedRowsValues)
{
    struct Case {
        int Field;
        int Set;
        const char* Typed;
        const char* Row;
        int Beeps;
        const char* Told = nullptr;
    };
    const std::vector<Case> cases{
        {Id::OverrideFraction, Id::SetFraction, "0.4", "Adults|0.400000|0.010000|0.020000", 0},
        // The fraction is kept, and then the total of 1.25 beeps.
        {Id::OverrideFraction, Id::SetFraction, "1", "Adults|1.000000|0.010000|0.020000", 1},
        {Id::OverrideFraction, Id::SetFraction, "1.5", "Adults|0.500000|0.010000|0.020000", 0,
         "Override Fraction must lie between 0 and 1"},
        {Id::OverrideFraction, Id::SetFraction, "none", "Adults|0.500000|0.010000|0.020000", 0,
         "Override Fraction must be a number"},
        {Id::OverrideRemoval, Id::SetRemoval, "1.5", "Adults|0.500000|1.500000|0.020000", 0},
        {Id::OverrideRemoval, Id::SetRemoval, "-1", "Adults|0.500000|0.010000|0.020000", 0,
         "Override Removal must be at least 0"},
        {Id::OverrideAddition, Id::SetAddition, "2.25", "Adults|0.500000|0.010000|2.250000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        CloseForm();
        Doc.Areas.Clear();
        Doc.ClearModified();
        AddArea("Town", {"Adults", "children"});
        SelectArea("Town");
        SelectRow("Adults");
        Dialogs.Beeps = 0;
        Dialogs.Questions.clear();
        Type(c.Field, c.Typed);
        Click(c.Set);
        EXPECT_EQ(RowTexts().front(), c.Row);
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
        EXPECT_EQ(Doc.IsModified(), c.Told == nullptr);
        // The row stays selected and the typed text stays for the next row.
        EXPECT_EQ(SelectedRow(), "Adults");
        // The selection and the typed override stay as they were after Set, whether it was
        // accepted or refused.
        EXPECT_EQ(Text(c.Field), c.Typed);
    }
}

TEST_F(AreaDefinitionPanelTest, RemoveTakesTheSelectedRowsGroupOutOfTheArea)
{
    AddArea("Town", {"Adults", "children"});
    SelectArea("Town");
    SelectRow("children");
    Click(Id::RemoveGroup);
    EXPECT_EQ(GroupNames(Area("Town")), std::vector<std::string>{"Adults"});
    EXPECT_EQ(RowTexts(), std::vector<QString>{"Adults|0.500000|0.010000|0.020000"});
    // Only Adults is left: 0.5, then 0.5 × 0.01 = 0.005 and 0.5 × 0.02 = 0.01.
    EXPECT_EQ(Totals(), (std::vector<QString>{"0.500000", "0.005000", "0.010000"}));
    EXPECT_TRUE(Doc.IsModified());
}

TEST_F(AreaDefinitionPanelTest, RowCommandsNeedASelectedAreaAndRow)
{
    struct Case {
        const char* Name;
        int Button;
        bool RowSelected;
        bool AreaGone;
        std::vector<QString> Messages;
    };
    const std::vector<Case> cases{
        {"remove without a row", Id::RemoveGroup, false, false, {}},
        {"set without a row", Id::SetRemoval, false, false, {}},
        {"remove from an area deleted behind the form", Id::RemoveGroup, true, true, {SelectedAreaNotFound}},
        {"set in an area deleted behind the form", Id::SetRemoval, true, true, {SelectedAreaNotFound}},
        {"remove a location without a selected one", Id::RemoveLocation, false, false, {}},
        {"remove a location from a deleted area", Id::RemoveLocation, false, true, {SelectedAreaNotFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        Doc.Areas.Clear();
        // A second area stays in the document, so removing Town does not leave the list of areas
        // empty.
        auto kept = std::make_shared<CArea>("Other");
        Doc.Areas.AddTail(kept);
        AddArea("Town", {"Adults"}, {"Home"});
        SelectArea("Town");
        if (c.RowSelected) SelectRow("Adults");
        // The test holds its own shared pointer, so the removed area can still be checked after it
        // leaves the document.
        std::shared_ptr<CArea> town = Doc.Areas.FindByName("Town");
        if (c.AreaGone) Doc.Areas.RemoveRecord(town.get());
        Dialogs.Questions.clear();
        // A value is typed so that Set would have something to write. The removal rate must still
        // be 0.01 afterwards.
        Type(Id::OverrideRemoval, "0.7");
        Click(c.Button);
        EXPECT_EQ(Dialogs.Texts(), c.Messages);
        EXPECT_EQ(GroupNames(*town), std::vector<std::string>{"Adults"});
        EXPECT_FLOAT_EQ(town->GroupsForArea.front().RemovalRate, 0.01f);
        EXPECT_EQ(LocationNames(*town), std::vector<std::string>{"Home"});
        EXPECT_FALSE(Doc.IsModified());
    }
}

TEST_F(AreaDefinitionPanelTest, LocationsAreAddedOnceIgnoringCaseAndRemoved)
{
    Doc.Locations.AddTail(std::make_shared<CLocation>("HOME"));
    AddArea("Town");
    SelectArea("Town");
    Pick(Id::LocationPicker, "work");
    EXPECT_EQ(LocationNames(Area("Town")), std::vector<std::string>{"work"});
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Control<QComboBox>(Id::LocationPicker)->currentIndex(), -1);

    // Unlike groups, a location already in the area is skipped without a beep, as the final beep
    // count shows.
    Pick(Id::LocationPicker, "work");
    Click(Id::AddAllLocations);
    // "HOME" and "Home" are one name to the set, and the first wins.
    EXPECT_EQ(LocationNames(Area("Town")), (std::vector<std::string>{"work", "Home", "School"}));
    EXPECT_EQ(Entries(Id::LocationSet), (QStringList{"Home", "School", "work"}));

    SelectIn(Id::LocationSet, "School");
    Click(Id::RemoveLocation);
    EXPECT_EQ(LocationNames(Area("Town")), (std::vector<std::string>{"work", "Home"}));
    EXPECT_EQ(Entries(Id::LocationSet), (QStringList{"Home", "work"}));
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

TEST_F(AreaDefinitionPanelTest, NewCreatesACleanlyNamedAreaOrShowsTheOneTaken)
{
    struct Case {
        const char* Typed;
        std::vector<std::string> Areas;
        const char* Shown;
        bool Created;
    };
    // Commas and semicolons in a new name become spaces. A name that matches an existing one
    // regardless of case creates nothing and shows the existing area, with its population of 40.
    // An empty name selects nothing and leaves the population blank. A new area starts at "0".
    const std::vector<Case> cases{
        {"Harbour", {"Town", "Harbour"}, "Harbour", true},
        {"North,East", {"Town", "North East"}, "North East", true},
        {"a,b;c", {"Town", "a b c"}, "a b c", true},
        {"tOWN", {"Town"}, "Town", false},
        {"", {"Town"}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        CloseForm();
        Doc.Areas.Clear();
        Doc.ClearModified();
        Host.Changed.clear();
        AddArea("Town", {"Adults"}).SetPopulation(40);
        New(c.Typed);
        std::vector<std::string> names;
        for (const auto& area : Doc.Areas) names.push_back(area->Name);
        EXPECT_EQ(names, c.Areas);
        const QList<QListWidgetItem*> selected = Control<QListWidget>(Id::Areas)->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(), c.Shown);
        EXPECT_EQ(Text(Id::Population), c.Created ? "0" : c.Shown == QString("Town") ? "40" : "");
        EXPECT_EQ(Doc.IsModified(), c.Created);
        // Only a created area asks the other editors to reload areas.
        EXPECT_EQ(Host.Changed, c.Created ? std::vector<DefinitionKind>{DefinitionKind::Areas}
                                          : std::vector<DefinitionKind>{});
    }
}

TEST_F(AreaDefinitionPanelTest, DeleteRemovesTheAreaAndShowsTheOneNamedForNew)
{
    AddArea("Town", {"Adults"});
    AddArea("Harbour").SetPopulation(70);
    SelectArea("Town");
    Type(Id::NewName, "Harbour");
    // After the delete, the panel shows the area named in the New field.
    Click(Id::Delete);
    EXPECT_EQ(Doc.Areas.FindByName("Town"), nullptr);
    EXPECT_EQ(Entries(Id::Areas), QStringList{"Harbour"});
    EXPECT_EQ(Text(Id::Population), "70");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Areas});
    EXPECT_TRUE(Dialogs.Questions.empty());

    // With the New field empty, nothing is shown after the delete: blank population and no rows.
    Type(Id::NewName, "");
    SelectArea("Harbour");
    Click(Id::Delete);
    EXPECT_TRUE(Doc.Areas.IsEmpty());
    EXPECT_EQ(Text(Id::Population), "");
    EXPECT_EQ(Rows()->rowCount(), 0);
}

TEST_F(AreaDefinitionPanelTest, DeleteWithoutASelectedAreaSaysSoAndChangesNothing)
{
    AddArea("Town");
    // Form() builds the panel without selecting any area.
    Form();
    Click(Id::Delete);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{SelectedAreaNotFound});
    EXPECT_EQ(Doc.Areas.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// A population that is no whole number, or below 0, is refused and the
// area keeps the one it had.
TEST_F(AreaDefinitionPanelTest, ApplyWritesThePopulationAsAnInteger)
{
    struct Case {
        const char* Typed;
        int Stored;
        const char* Told;
    };
    const std::vector<Case> cases{
        {"2500", 2500, nullptr},
        {"12.7", 2500, "Population must be a whole number"},
        {"many", 2500, "Population must be a whole number"},
        {"-5", 2500, "Population must be at least 0"},
        {"0", 0, nullptr},
    };
    AddArea("Town", {"Adults"});
    SelectArea("Town");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Dialogs.Questions.clear();
        Type(Id::Population, c.Typed);
        Click(Id::Apply);
        EXPECT_EQ(Area("Town").Population, c.Stored);
        // A refused value stays in the field as typed, while an accepted one is shown again as the
        // stored integer.
        EXPECT_EQ(Text(Id::Population), c.Told ? QString(c.Typed) : QString::number(c.Stored));
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
        // The totals come from Adults' 0.5 and stay the same whatever happens to the population.
        EXPECT_EQ(Totals().front(), "0.500000");
    }
    EXPECT_TRUE(Doc.IsModified());
    // Apply changes the area only, so it asks no other editor to reload.
    EXPECT_TRUE(Host.Changed.empty());
}

TEST_F(AreaDefinitionPanelTest, DeletedGroupsAndLocationsAreCleanedWhenTheAreaIsShownOrApplied)
{
    struct Case {
        const char* Name;
        std::vector<std::string> DeletedGroups;
        std::vector<std::string> DeletedLocations;
        bool Apply;
        std::vector<std::string> Groups;
        std::vector<std::string> Locations;
    };
    const std::vector<Case> cases{
        {"a group, on loading", {"children"}, {}, false, {"Adults", "Elders"}, {"Home", "work"}},
        {"a location, on loading", {}, {"Home"}, false, {"Adults", "children", "Elders"}, {"work"}},
        {"both, on apply", {"Adults"}, {"work"}, true, {"children", "Elders"}, {"Home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        Doc.Areas.Clear();
        Doc.Groups.Clear();
        Doc.Locations.Clear();
        AddGroup("Adults", 0.5f, 0.0f, 0.0f);
        AddGroup("children", 0.25f, 0.0f, 0.0f);
        AddGroup("Elders", 0.1f, 0.0f, 0.0f);
        for (const char* name : {"Home", "work"}) Doc.Locations.AddTail(std::make_shared<CLocation>(name));
        AddArea("Town", {"Adults", "children", "Elders"}, {"Home", "work"});
        // In the apply case the area is shown before the deletions, so the cleaning has to happen
        // on Apply and not on loading.
        if (c.Apply) SelectArea("Town");
        // The flag is cleared after the setup, so only the cleaning can set it again.
        Doc.ClearModified();
        for (const std::string& name : c.DeletedGroups) Doc.Groups.RemoveRecord(Doc.Groups.FindByName(name).get());
        for (const std::string& name : c.DeletedLocations)
            Doc.Locations.RemoveRecord(Doc.Locations.FindByName(name).get());
        if (c.Apply)
            Click(Id::Apply);
        else
            SelectArea("Town");
        EXPECT_EQ(GroupNames(Area("Town")), c.Groups);
        EXPECT_EQ(LocationNames(Area("Town")), c.Locations);
        EXPECT_EQ(static_cast<std::size_t>(Rows()->rowCount()), c.Groups.size());
        EXPECT_EQ(static_cast<std::size_t>(Entries(Id::LocationSet).size()), c.Locations.size());
        EXPECT_TRUE(Doc.IsModified());
    }
}

TEST_F(AreaDefinitionPanelTest, ThePickersAreReloadedWhenGroupsOrLocationsChange)
{
    AddArea("Town", {"Adults"});
    SelectArea("Town");
    Doc.Groups.AddTail(std::make_shared<CGroup>("Babies"));
    Doc.Locations.AddTail(std::make_shared<CLocation>("Airport"));

    // Reloading areas leaves both pickers at three entries, without the new group or location.
    Form().ReloadDefinitions(DefinitionKind::Areas);
    EXPECT_EQ(Entries(Id::GroupPicker).size(), 3);
    EXPECT_EQ(Entries(Id::LocationPicker).size(), 3);

    // Each kind reloads only its own picker, sorted ignoring case.
    Form().ReloadDefinitions(DefinitionKind::Groups);
    EXPECT_EQ(Entries(Id::GroupPicker), (QStringList{"Adults", "Babies", "children", "Elders"}));
    EXPECT_EQ(Entries(Id::LocationPicker).size(), 3);

    Form().ReloadDefinitions(DefinitionKind::Locations);
    EXPECT_EQ(Entries(Id::LocationPicker), (QStringList{"Airport", "Home", "School", "work"}));
    // The area shown stays as it is.
    EXPECT_EQ(RowTexts().size(), 1u);
    EXPECT_EQ(Control<QListWidget>(Id::Areas)->selectedItems().size(), 1);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(AreaDefinitionPanelTest, NothingChangesWhileTheModelMayNotChange)
{
    CArea& town = AddArea("Town", {"Adults"}, {"Home"});
    SelectArea("Town");
    SelectRow("Adults");
    // With MayChange false, the panel asks the host and the host refuses.
    Host.MayChange = false;

    Pick(Id::GroupPicker, "Elders");
    Click(Id::AddAllGroups);
    Type(Id::OverrideFraction, "0.9");
    Click(Id::SetFraction);
    SelectRow("Adults");
    Click(Id::RemoveGroup);
    Pick(Id::LocationPicker, "work");
    Click(Id::AddAllLocations);
    SelectIn(Id::LocationSet, "Home");
    Click(Id::RemoveLocation);
    Type(Id::Population, "999");
    Click(Id::Apply);
    New("Harbour");
    SelectArea("Town");
    Click(Id::Delete);
    // Cleaning is a change too: the entry of a deleted group stays.
    Doc.Groups.RemoveRecord(Doc.Groups.FindByName("Adults").get());
    // The selection is cleared first, so that selecting Town again loads it again and tries to
    // clean.
    Control<QListWidget>(Id::Areas)->clearSelection();
    SelectArea("Town");

    // Eleven refusals: picking Elders, Add All groups, Set Fraction, Remove group, picking work,
    // Add All locations, Remove location, Apply, New, Delete, and the cleaning on loading. Typing
    // and selecting are not counted.
    EXPECT_EQ(Host.Refusals, 11);
    EXPECT_EQ(GroupNames(town), std::vector<std::string>{"Adults"});
    EXPECT_FLOAT_EQ(town.GroupsForArea.front().GetPopulationFraction(), 0.5f);
    EXPECT_EQ(LocationNames(town), std::vector<std::string>{"Home"});
    EXPECT_EQ(town.Population, 100);
    EXPECT_EQ(Doc.Areas.Count(), 1u);
    EXPECT_EQ(RowTexts().size(), 1u);
    EXPECT_EQ(Entries(Id::LocationSet), QStringList{"Home"});
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

} // namespace
