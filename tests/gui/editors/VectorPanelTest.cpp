// The vector editor: the tree of vectors with its lines and the line it
// selects, the cycles and delay with "Continuous Application", the pair
// values with their radio buttons and enabling, the arrows and their beeps,
// clicks on the tree, the disease shown for a vector, New and Delete with
// the reloads they ask, the reloads of diseases, areas and locations, the
// modified flag, the guard against changes during a run, and the arrows
// drawn on the two buttons.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArrowButton.h"
#include "PanelTest.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"
#include "VectorEditorIds.h"
#include "VectorPanel.h"

namespace {
namespace Id = VectorEditorIds;

// Exact text the panel must report when Set is clicked for a pair the vector lacks; it is compared
// whole against what the scripted dialogs recorded, so every character counts.
const QString AddFirst = "You need to add the location using the upward pointing arrow before setting it.. ";
const QString UnknownDisease = "Disease not found in current diseases list. . ";

// Diseases Flu and measles; locations Home, School and Work, of which only
// Work is a transport node; area North made of all three, South of Work.
class VectorPanelTest : public CPanelTest<CVectorPanel> {
protected:
    // Builds the model before any test touches the form. Names are added out of order and in mixed
    // case so the tests can see the panel sort them without regard to case: measles is added
    // before Flu, yet the list shows Flu first.
    VectorPanelTest()
    {
        for (const char* name : {"measles", "Flu"}) Doc.Diseases.AddTail(std::make_shared<CDisease>(name));
        for (const char* name : {"Work", "Home", "School"}) Doc.Locations.AddTail(std::make_shared<CLocation>(name));
        Doc.Locations.FindByName("Work")->InterAreaTransport = true;
        // North takes its locations in the order Work, Home, School, while the panel is expected
        // to list them as Home, School, Work.
        CArea& north = Doc.Areas.AddTail(std::make_shared<CArea>("North"));
        for (const char* name : {"Work", "Home", "School"}) north.AddLocationEntry(Doc.Locations.FindByName(name));
        // South holds only Work, so choosing South lists a single location.
        Doc.Areas.AddTail(std::make_shared<CArea>("South")).AddLocationEntry(Doc.Locations.FindByName("Work"));
    }

    // Adds to the model only; tests that rebuild the model call CloseForm first so that the form
    // is made again from it.
    CVector& AddVector(const std::string& name) { return Doc.Vectors.AddTail(std::make_shared<CVector>(name)); }

    // Typed lookups of the panel's controls by their ids through the fixture's Control.
    QListWidget* List(int id) { return Control<QListWidget>(id); }
    QTreeWidget* Tree() { return Control<QTreeWidget>(Id::Tree); }
    QComboBox* Diseases() { return Control<QComboBox>(Id::Disease); }

    // Selects the vector, then the area and the location (none for empty).
    void Choose(const QString& vector, const QString& area = {}, const QString& location = {})
    {
        SelectIn(Id::Vectors, vector);
        // Clearing the area selection first makes every call start from no area, so an empty area
        // argument leaves none chosen even after an earlier call chose one.
        List(Id::Areas)->clearSelection();
        if (!area.isEmpty()) SelectIn(Id::Areas, area);
        if (!location.isEmpty()) SelectIn(Id::Locations, location);
    }

    // Gives the text of the first selected row, or nullopt when the list has no selection.
    std::optional<QString> Chosen(int id)
    {
        const QList<QListWidgetItem*> selected = List(id)->selectedItems();
        if (selected.isEmpty()) return std::nullopt;
        return selected.first()->text();
    }

    // Reads the rows in display order, which shows the sort the panel applied.
    static QStringList Lines(const QListWidget* list)
    {
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) lines.append(list->item(row)->text());
        return lines;
    }

    // Reads the combo box entries in display order, for the same sort checks as Lines.
    QStringList DiseaseEntries()
    {
        QStringList entries;
        for (int i = 0; i < Diseases()->count(); ++i) entries.append(Diseases()->itemText(i));
        return entries;
    }

    // The tree, one line per item, indented two blanks per level.
    QStringList TreeLines()
    {
        QStringList lines;
        // The lambda is held in a std::function so it can call itself. Depth 0 has no indent, so a
        // vector's value line at depth 3 reads six blanks and then, for example, Count: 0.
        const std::function<void(const QTreeWidgetItem*, int)> collect = [&](const QTreeWidgetItem* item, int depth) {
            lines.append(QString(depth * 2, ' ') + item->text(0));
            for (int i = 0; i < item->childCount(); ++i) collect(item->child(i), depth + 1);
        };
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) collect(Tree()->topLevelItem(i), 0);
        return lines;
    }

    // The line selected in the tree and the line of its top item.
    std::pair<QString, QString> CurrentTreeLine()
    {
        // Gives an empty pair when nothing is current; otherwise it climbs parents to the top
        // item, which is the vector's own line.
        const QTreeWidgetItem* item = Tree()->currentItem();
        if (!item) return {};
        const QTreeWidgetItem* top = item;
        while (top->parent()) top = top->parent();
        return {item->text(0), top->text(0)};
    }

    // Clicks the first line of the text with the mouse.
    void ClickTreeLine(const QString& text)
    {
        // MatchRecursive searches every level, not just the vectors' lines, and the first item
        // found is the one clicked.
        const QList<QTreeWidgetItem*> found = Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        // Scrolling first puts the item inside the viewport, so the centre of its rectangle is a
        // point that really lies on it.
        Tree()->scrollToItem(found.first());
        const QPoint where = Tree()->visualItemRect(found.first()).center();
        // The click goes to the viewport rather than the tree, since that is the widget that
        // receives an item view's mouse events.
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, where);
    }

    void ShowPanel()
    {
        // Showing at a set size gives the tree and the buttons real geometry before clicks on item
        // rectangles and size checks.
        Form().resize(760, 550);
        Form().show();
    }

    // Picks the disease list's entry as the user does.
    void PickDisease(int position)
    {
        // Setting the index alone changes nothing in the model, as the disease test shows; the
        // activated signal, which a user's pick emits, is what makes the panel store the disease.
        Diseases()->setCurrentIndex(position);
        Q_EMIT Diseases()->activated(position);
    }

    void New(const QString& name)
    {
        // Types the name into the new-name box and presses New; a name already taken in any case
        // shows that vector instead.
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // Dereferences FindByName without a check, so the name must exist in the model.
    CVector& Vector(const std::string& name) { return *Doc.Vectors.FindByName(name); }

};

TEST_F(VectorPanelTest, OpensWithTheListsSortedNothingChosenAndTheValuesLocked)
{
    // Added as Ticks then mosquito: the list sorts them ignoring case (mosquito, Ticks) while the
    // tree keeps model order (Ticks, mosquito).
    AddVector("Ticks");
    AddVector("mosquito");
    EXPECT_EQ(Lines(List(Id::Vectors)), (QStringList{"mosquito", "Ticks"}));
    EXPECT_EQ(DiseaseEntries(), (QStringList{"Flu", "measles"}));
    EXPECT_EQ(Lines(List(Id::Areas)), (QStringList{"North", "South"}));
    EXPECT_FALSE(Chosen(Id::Vectors));
    EXPECT_FALSE(Chosen(Id::Areas));
    EXPECT_EQ(Diseases()->currentIndex(), -1);
    // The pattern keeps only lines that start with a non-blank, which are the top-level vector
    // lines.
    EXPECT_EQ(TreeLines().filter(QRegularExpression("^\\S")), (QStringList{"Ticks", "mosquito"}));
    // With no vector or pair chosen, both radios and both value boxes are disabled.
    for (int id : {Id::CountChoice, Id::RateChoice, Id::Count, Id::Rate}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(VectorPanelTest, ANewVectorShowsOneCycleNoDelayAndAnEmptyDiseaseLine)
{
    New("Mosquito");
    ASSERT_NE(Doc.Vectors.FindByName("Mosquito"), nullptr);
    // The last line is two blanks followed by the empty disease name.
    EXPECT_EQ(TreeLines(), (QStringList{"Mosquito", "  Cycles: 1", "  Delay: 0", "  "}));
    EXPECT_EQ(CurrentTreeLine().first, "Mosquito");
    EXPECT_EQ(Chosen(Id::Vectors), "Mosquito");
    EXPECT_EQ(Text(Id::Cycles), "1");
    EXPECT_EQ(Text(Id::Delay), "0");
    EXPECT_FALSE(Checked(Id::Continuous));
    EXPECT_EQ(Diseases()->currentIndex(), -1);
    // A new vector marks the model and asks the host once to reload Vectors in the other editors.
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Vectors});
}

TEST_F(VectorPanelTest, NewWithATakenNameInOtherCaseShowsThatVector)
{
    // A delay of 4 tells the existing vector apart from a fresh one, whose delay would be 0.
    AddVector("Mosquito").NumberOfCyclesToDelay = 4;
    // The name match ignores case: no second vector, no modified mark and no reload request.
    New("MOSQUITO");
    EXPECT_EQ(Doc.Vectors.Count(), 1u);
    EXPECT_EQ(Chosen(Id::Vectors), "Mosquito");
    EXPECT_EQ(Text(Id::Delay), "4");
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

TEST_F(VectorPanelTest, ContinuousApplicationStoresMinusOneAndClearingItStoresOne)
{
    struct Case {
        int Start;
        int Stored;
        const char* CyclesText;
        bool Checked;
        const char* TreeLine;
    };
    // The click toggles from what the vector holds: a count above zero (5) becomes -1 with the box
    // emptied, while 0 and -1 both count as continuous, so the click clears the check and stores
    // 1.
    const std::vector<Case> cases{
        {5, -1, "", true, "  Cycles: Continuous"},
        {0, 1, "1", false, "  Cycles: 1"},
        {-1, 1, "1", false, "  Cycles: 1"},
    };
    AddVector("Mosquito");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        Vector("Mosquito").IDAR_NumberOfCyclesToOperate = c.Start;
        // Clearing and then reselecting makes the panel show the vector that was changed directly
        // in the model.
        List(Id::Vectors)->clearSelection();
        SelectIn(Id::Vectors, "Mosquito");
        Click(Id::Continuous);
        EXPECT_EQ(Vector("Mosquito").IDAR_NumberOfCyclesToOperate, c.Stored);
        EXPECT_EQ(Text(Id::Cycles), c.CyclesText);
        EXPECT_EQ(Checked(Id::Continuous), c.Checked);
        // Index 1 of the tree lines is the Cycles line under the only vector.
        EXPECT_EQ(TreeLines().at(1), c.TreeLine);
    }
}

// Cycles of 0 or less, or none typed, mean the vector acts to the end of
// the run, which is stored as the box stores it; text that is no whole
// number is refused and the vector keeps what it held.
TEST_F(VectorPanelTest, SetTakesCyclesAboveZeroAndTheDelayAndZeroOrLessAsContinuous)
{
    struct Case {
        int Start;
        const char* Cycles;
        const char* Delay;
        int StoredCycles;
        int StoredDelay;
        const char* CyclesText;
        bool Continuous;
        const char* TreeLine;
        const char* Told = nullptr;
    };
    // Cycles are checked before the delay, one refusal stores neither value, and only the first
    // failing field is reported: '4' with delay '7x' leaves cycles at 5. A refused click keeps the
    // typed text in the box while the tree still shows the stored 5.
    const std::vector<Case> cases{
        {5, "0", "3", -1, 3, "", true, "  Cycles: Continuous"},
        {5, "12", "0", 12, 0, "12", false, "  Cycles: 12"},
        {5, "-3", "2", -1, 2, "", true, "  Cycles: Continuous"},
        {5, "", "0", -1, 0, "", true, "  Cycles: Continuous"},
        {5, "abc", "7x", 5, 0, "abc", false, "  Cycles: 5", "Number of Cycles must be a whole number"},
        {5, "4", "7x", 5, 0, "4", false, "  Cycles: 5", "Delay number of cycles must be a whole number"},
        {5, "4", "-1", 5, 0, "4", false, "  Cycles: 5", "Delay number of cycles must be at least 0"},
        {-1, "4", "1", 4, 1, "4", false, "  Cycles: 4"},
        {-1, "-2", "1", -1, 1, "", true, "  Cycles: Continuous"},
    };
    AddVector("Mosquito");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " '" << c.Cycles << "'");
        // Each case starts from its own stored count, set directly and then picked up by
        // reselecting the vector.
        Vector("Mosquito").IDAR_NumberOfCyclesToOperate = c.Start;
        List(Id::Vectors)->clearSelection();
        SelectIn(Id::Vectors, "Mosquito");
        // Cleared so that Texts holds only what this click reports.
        Dialogs.Questions.clear();
        Type(Id::Cycles, c.Cycles);
        Type(Id::Delay, c.Delay);
        Click(Id::SetCycles);
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
        EXPECT_EQ(Vector("Mosquito").IDAR_NumberOfCyclesToOperate, c.StoredCycles);
        EXPECT_EQ(Vector("Mosquito").NumberOfCyclesToDelay, c.StoredDelay);
        EXPECT_EQ(Text(Id::Cycles), c.CyclesText);
        EXPECT_EQ(Checked(Id::Continuous), c.Continuous);
        EXPECT_EQ(TreeLines().at(1), c.TreeLine);
    }
}

TEST_F(VectorPanelTest, SetWritesThePairsValuesByTheCheckedRadioButton)
{
    // A refused value leaves the pair as the case before stored it.
    struct Case {
        int Choice;
        const char* Count;
        const char* Rate;
        int Type;
        int StoredCount;
        float StoredRate;
        const char* TreeLine;
        const char* Told = nullptr;
    };
    // Both values are parsed and stored whichever radio is checked: the last case sets the
    // fraction to 0 under Count. When both are bad only the rate is reported ('many' with 'x'). A
    // refused click keeps the pair's earlier type, count and fraction, and '2.9' is refused, not
    // rounded.
    const std::vector<Case> cases{
        {Id::CountChoice, "2", "0.5", 0, 2, 0.5f, "      Count: 2"},
        {Id::RateChoice, "3", "0.25", 1, 3, 0.25f, "      Fraction: 0.250000"},
        {Id::CountChoice, "2.9", "0.5", 1, 3, 0.25f, "      Fraction: 0.250000",
         "Forced infection count at location must be a whole number"},
        {Id::CountChoice, "-1", "0", 1, 3, 0.25f, "      Fraction: 0.250000",
         "Forced infection count at location must be at least 0"},
        {Id::CountChoice, "many", "x", 1, 3, 0.25f, "      Fraction: 0.250000",
         "Forced infection rate at location must be a number"},
        {Id::RateChoice, "0", "1.5", 1, 3, 0.25f, "      Fraction: 0.250000",
         "Forced infection rate at location must lie between 0 and 1"},
        {Id::CountChoice, "25", "0", 0, 25, 0.0f, "      Count: 25"},
    };
    AddVector("Mosquito").AddAreaLocation("North", "Home");
    // Chooses the pair the vector holds, so the radios and value boxes are open for every case.
    Choose("Mosquito", "North", "Home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        Dialogs.Questions.clear();
        Click(c.Choice);
        Type(Id::Count, c.Count);
        Type(Id::Rate, c.Rate);
        Click(Id::SetPair);
        const VectorAreaLocationsItem& pair = Vector("Mosquito").VectorAreaLocations.front();
        EXPECT_EQ(pair.VectorType, c.Type);
        EXPECT_EQ(pair.CountInfectedPerCycle, c.StoredCount);
        EXPECT_FLOAT_EQ(pair.FractionInfectedPerCycle, c.StoredRate);
        // Index 6 is the value line: vector, Cycles, Delay, disease, Area, Loc, then Count or
        // Fraction, with the fraction printed to six decimals.
        EXPECT_EQ(TreeLines().at(6), c.TreeLine);
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
    }
}

TEST_F(VectorPanelTest, ChoosingAnAreaListsAllItsLocationsAndLocksTheValues)
{
    AddVector("Mosquito").AddAreaLocation("North", "Home");
    Choose("Mosquito", "North", "Home");
    ASSERT_TRUE(Enabled(Id::CountChoice));

    // Changing area refills the locations and drops the location choice, so the pair controls
    // lock, even on the way back to North, whose Home pair the vector holds.
    SelectIn(Id::Areas, "South");
    EXPECT_EQ(Lines(List(Id::Locations)), QStringList{"Work"});
    EXPECT_FALSE(Enabled(Id::CountChoice));
    SelectIn(Id::Areas, "North");
    EXPECT_EQ(Lines(List(Id::Locations)), (QStringList{"Home", "School", "Work"}));
    EXPECT_FALSE(Chosen(Id::Locations));
    EXPECT_FALSE(Enabled(Id::CountChoice));
    EXPECT_FALSE(Enabled(Id::Count));
}

TEST_F(VectorPanelTest, TheValuesAreEditableOnlyForAPairTheVectorHas)
{
    struct Case {
        const char* Name;
        QString Area;
        QString Location;
        bool Radios;
        bool CountEdit;
        bool RateEdit;
        bool CountChecked;
    };
    // The radios open only when the vector holds the chosen area and location, and then just the
    // value box matching the pair's stored type opens.
    const std::vector<Case> cases{
        {"a count pair", "North", "Home", true, true, false, true},
        {"a fraction pair", "North", "School", true, false, true, false},
        {"a location the vector does not have", "North", "Work", false, false, false, true},
        {"an area without a location", "South", "", false, false, false, true},
    };
    CVector& mosquito = AddVector("Mosquito");
    mosquito.AddAreaLocation("North", "Home").CountInfectedPerCycle = 4;
    VectorAreaLocationsItem& school = mosquito.AddAreaLocation("North", "School");
    school.VectorType = VectorAreaLocationsItem::ForcedFraction;
    school.FractionInfectedPerCycle = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Choose("Mosquito", c.Area, c.Location);
        EXPECT_EQ(Enabled(Id::CountChoice), c.Radios);
        EXPECT_EQ(Enabled(Id::RateChoice), c.Radios);
        EXPECT_EQ(Enabled(Id::Count), c.CountEdit);
        EXPECT_EQ(Enabled(Id::Rate), c.RateEdit);
        if (c.Radios) {
            EXPECT_EQ(Checked(Id::CountChoice), c.CountChecked);
            EXPECT_EQ(Checked(Id::RateChoice), !c.CountChecked);
        }
    }

    Choose("Mosquito", "North", "School");
    // A fraction pair still shows its count, 0 by default, in the disabled count box.
    EXPECT_EQ(Text(Id::Rate), "0.500000");
    EXPECT_EQ(Text(Id::Count), "0");
    // Switching the radio only swaps which box can be edited; the pair's stored type changes only
    // on Set.
    Click(Id::CountChoice);
    EXPECT_FALSE(Checked(Id::RateChoice));
    EXPECT_TRUE(Enabled(Id::Count));
    EXPECT_FALSE(Enabled(Id::Rate));
    EXPECT_EQ(school.VectorType, VectorAreaLocationsItem::ForcedFraction);
}

TEST_F(VectorPanelTest, TheArrowsAndSetBeepWhereTheyCannotAct)
{
    enum Command { Add, Remove, Set };
    struct Case {
        const char* Name;
        bool VectorSelected;
        bool HasPair;
        QString Location;
        Command Clicked;
        int Beeps;
        std::vector<QString> Messages;
        std::size_t Pairs;
    };
    // Add beeps with no vector selected or when the pair already exists, and with no location
    // chosen it neither beeps nor adds. Remove beeps when the pair is absent. Set on a missing
    // pair beeps and also reports AddFirst.
    const std::vector<Case> cases{
        {"adding with no vector selected", false, false, "Home", Add, 1, {}, 0},
        {"adding a pair twice", true, true, "Home", Add, 1, {}, 1},
        {"adding a new pair", true, false, "Home", Add, 0, {}, 1},
        {"adding with no location chosen", true, false, "", Add, 0, {}, 0},
        {"removing a pair that is not there", true, false, "Home", Remove, 1, {}, 0},
        {"removing the pair", true, true, "Home", Remove, 0, {}, 0},
        {"setting a pair that is not there", true, false, "Home", Set, 1, {AddFirst}, 0},
        {"setting the pair", true, true, "Home", Set, 0, {}, 1},
    };
    AddVector("Mosquito");
    AddVector("Ticks");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Vector("Mosquito").VectorAreaLocations.clear();
        if (c.HasPair) Vector("Mosquito").AddAreaLocation("North", "Home");
        Choose("Mosquito", "North", c.Location);
        // After Choose this leaves the area and location chosen but no vector.
        if (!c.VectorSelected) List(Id::Vectors)->clearSelection();
        Dialogs.Beeps = 0;
        Dialogs.Questions.clear();
        Click(c.Clicked == Add ? Id::AddPair : c.Clicked == Remove ? Id::RemovePair : Id::SetPair);
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
        EXPECT_EQ(Dialogs.Texts(), c.Messages);
        EXPECT_EQ(Vector("Mosquito").VectorAreaLocations.size(), c.Pairs);
        // Ticks is checked in each case, so the commands act on the selected vector alone.
        EXPECT_TRUE(Vector("Ticks").VectorAreaLocations.empty());
    }
}

TEST_F(VectorPanelTest, AnAddedPairAppearsInTheTreeWithItsValuesReadyToSet)
{
    AddVector("Mosquito");
    Choose("Mosquito", "North", "School");
    Click(Id::AddPair);
    // mid(4) skips the vector's own four lines; a new pair starts as a count of 0.
    EXPECT_EQ(TreeLines().mid(4), (QStringList{"  Area: North", "    Loc: School", "      Count: 0"}));
    // The new pair's location line becomes current, and its Count radio and box open ready for
    // Set.
    EXPECT_EQ(CurrentTreeLine().first, "Loc: School");
    EXPECT_TRUE(Enabled(Id::CountChoice));
    EXPECT_TRUE(Checked(Id::CountChoice));
    EXPECT_TRUE(Enabled(Id::Count));

    // Removing leaves only the vector's four lines and locks the pair controls again.
    Click(Id::RemovePair);
    EXPECT_EQ(TreeLines().size(), 4);
    EXPECT_FALSE(Enabled(Id::CountChoice));
}

TEST_F(VectorPanelTest, TheDiseaseIsShownPickedAndReportedWhenMissing)
{
    struct Case {
        const char* Disease;
        int Shown;
        std::vector<QString> Messages;
    };
    // The list reads Flu, measles, so measles shows at 1 and FLU matches Flu at 0 without regard
    // to case. Cholera shows nothing and reports UnknownDisease, while X and the empty name show
    // nothing without a message.
    const std::vector<Case> cases{
        {"measles", 1, {}},
        {"FLU", 0, {}},
        {"Cholera", -1, {UnknownDisease}},
        {"X", -1, {}},
        {"", -1, {}},
    };
    AddVector("Mosquito");
    Form();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Disease);
        Vector("Mosquito").DiseaseName = c.Disease;
        // Index 1 is set beforehand so each case shows the panel replaces the old pick, for
        // example with -1 for an unknown name.
        Diseases()->setCurrentIndex(1);
        Dialogs.Questions.clear();
        List(Id::Vectors)->clearSelection();
        SelectIn(Id::Vectors, "Mosquito");
        EXPECT_EQ(Diseases()->currentIndex(), c.Shown);
        EXPECT_EQ(Dialogs.Texts(), c.Messages);
        // The tree shows the stored name as it is, even when the list has no such entry.
        EXPECT_EQ(TreeLines().at(3), QString("  ") + c.Disease);
    }

    // A user's pick stores the entry's text, measles, and redraws the disease line.
    PickDisease(1);
    EXPECT_EQ(Vector("Mosquito").DiseaseName, "measles");
    EXPECT_EQ(TreeLines().at(3), "  measles");
}

TEST_F(VectorPanelTest, ClickingATreeLineChoosesItsAreaAndLocation)
{
    struct Case {
        const char* Line;
        std::optional<QString> Area;
        std::optional<QString> Location;
        bool CountEdit;
        bool RateEdit;
    };
    // Clicking a value or location line chooses that pair's area and location and opens the box of
    // its type. An area line chooses only the area. The Delay and vector lines keep the North-Home
    // choice made before but lock the value boxes.
    const std::vector<Case> cases{
        {"Count: 4", "North", "Home", true, false},
        {"Fraction: 0.500000", "North", "School", false, true},
        {"Loc: Work", "South", "Work", true, false},
        {"Loc: School", "North", "School", false, true},
        {"Area: South", "South", std::nullopt, false, false},
        {"Delay: 0", "North", "Home", false, false},
        {"Mosquito", "North", "Home", false, false},
    };
    CVector& mosquito = AddVector("Mosquito");
    mosquito.AddAreaLocation("North", "Home").CountInfectedPerCycle = 4;
    VectorAreaLocationsItem& school = mosquito.AddAreaLocation("North", "School");
    school.VectorType = VectorAreaLocationsItem::ForcedFraction;
    school.FractionInfectedPerCycle = 0.5f;
    mosquito.AddAreaLocation("South", "Work");
    // The panel must be shown, since the clicks need real item rectangles.
    ShowPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // Each case starts from North-Home with the Count box open, so a locked result proves the
        // click changed it.
        Choose("Mosquito", "North", "Home");
        ASSERT_TRUE(Enabled(Id::Count));
        ClickTreeLine(c.Line);
        EXPECT_EQ(Chosen(Id::Areas), c.Area);
        EXPECT_EQ(Chosen(Id::Locations), c.Location);
        EXPECT_EQ(Enabled(Id::CountChoice), c.CountEdit || c.RateEdit);
        EXPECT_EQ(Enabled(Id::Count), c.CountEdit);
        EXPECT_EQ(Enabled(Id::Rate), c.RateEdit);
    }
}

TEST_F(VectorPanelTest, TheTreeSelectsTheVectorsLineOfTheChosenAreaAndLocation)
{
    struct Case {
        const char* Vector;
        QString Area;
        QString Location;
        QString Line;
    };
    // The current line is the deepest one matching the choice: the location line if the vector
    // holds that pair, else its area line if it has one, else the vector's line. Ticks has no
    // South pair, so South-Work selects the Ticks line.
    const std::vector<Case> cases{
        {"Ticks", "", "", "Ticks"},
        {"Ticks", "North", "", "Area: North"},
        {"Ticks", "North", "School", "Loc: School"},
        {"Ticks", "North", "Work", "Area: North"},
        {"Ticks", "South", "Work", "Ticks"},
        {"Mosquito", "North", "Home", "Loc: Home"},
    };
    AddVector("Mosquito").AddAreaLocation("North", "Home");
    CVector& ticks = AddVector("Ticks");
    ticks.AddAreaLocation("North", "Home");
    ticks.AddAreaLocation("North", "School");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Vector << " " << c.Area.toStdString() << " " << c.Location.toStdString());
        Choose(c.Vector, c.Area, c.Location);
        // The second element names the top item, which tells apart the same text, such as Loc:
        // Home, under two vectors.
        EXPECT_EQ(CurrentTreeLine(), std::make_pair(c.Line, QString(c.Vector)));
    }
}

TEST_F(VectorPanelTest, DeleteRemovesTheSelectedVectorWithoutAQuestion)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Vectors;
        const char* Selected;
        std::vector<QString> Messages;
        std::size_t Left;
        // Whether a vector was removed, so that the model is marked and the
        // other editors reload.
        bool Removed;
    };
    // The selected vector is deleted at once, with no question asked. With vectors but none
    // selected the panel reports it, and with no vectors at all it stays silent.
    const std::vector<Case> cases{
        {"the selected vector", {"Mosquito", "Ticks"}, "Ticks", {}, 1, true},
        {"nothing selected", {"Mosquito"}, nullptr, {"Selected Vector not found internally"}, 1, false},
        {"no vectors", {}, nullptr, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The form is closed so that it is built again from the model refilled below.
        CloseForm();
        Doc.Vectors.Clear();
        Doc.ClearModified();
        Host.Changed.clear();
        Dialogs.Questions.clear();
        for (const char* name : c.Vectors) AddVector(name);
        if (c.Selected) SelectIn(Id::Vectors, c.Selected);
        Click(Id::Delete);
        EXPECT_EQ(Doc.Vectors.Count(), c.Left);
        if (c.Selected) {
            EXPECT_EQ(Doc.Vectors.FindByName(c.Selected), nullptr);
        }
        EXPECT_EQ(List(Id::Vectors)->count(), static_cast<int>(c.Left));
        // After Delete no vector is left selected, and the tree keeps one top item per remaining
        // vector.
        EXPECT_FALSE(Chosen(Id::Vectors));
        EXPECT_EQ(Tree()->topLevelItemCount(), static_cast<int>(c.Left));
        EXPECT_EQ(Dialogs.Texts(), c.Messages);
        EXPECT_EQ(Doc.IsModified(), c.Removed);
        // Only a removal asks the host for a reload, and then just once.
        EXPECT_EQ(Host.Changed.size(), c.Removed ? 1u : 0u);
    }
}

TEST_F(VectorPanelTest, ReloadingDiseasesKeepsTheShownDiseaseAndTheTypedTexts)
{
    AddVector("Mosquito").DiseaseName = "measles";
    SelectIn(Id::Vectors, "Mosquito");
    Type(Id::Cycles, "33");
    Doc.Diseases.AddTail(std::make_shared<CDisease>("Cholera"));
    // The shown disease is kept by name although its index moves from 1 to 2, and the unsaved
    // Cycles text survives the reload.
    Form().ReloadDefinitions(DefinitionKind::Diseases);
    EXPECT_EQ(DiseaseEntries(), (QStringList{"Cholera", "Flu", "measles"}));
    EXPECT_EQ(Diseases()->currentText(), "measles");
    EXPECT_EQ(Text(Id::Cycles), "33");

    // With no diseases left the list stays as it is.
    Doc.Diseases.Clear();
    Form().ReloadDefinitions(DefinitionKind::Diseases);
    EXPECT_EQ(DiseaseEntries(), (QStringList{"Cholera", "Flu", "measles"}));
    // The empty list is not reported either.
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(VectorPanelTest, ReloadingAreasRefillsThemWithNoneChosen)
{
    AddVector("Mosquito").AddAreaLocation("North", "Home");
    Choose("Mosquito", "North", "Home");
    Type(Id::Count, "9");
    Doc.Areas.AddTail(std::make_shared<CArea>("East"));
    // The area reload drops the area and location choices and locks the pair controls, yet it
    // keeps the typed count and leaves the tree's current line on the vector.
    Form().ReloadDefinitions(DefinitionKind::Areas);
    EXPECT_EQ(Lines(List(Id::Areas)), (QStringList{"East", "North", "South"}));
    EXPECT_FALSE(Chosen(Id::Areas));
    EXPECT_EQ(List(Id::Locations)->count(), 0);
    EXPECT_FALSE(Enabled(Id::CountChoice));
    EXPECT_EQ(Text(Id::Count), "9");
    EXPECT_EQ(CurrentTreeLine().first, "Mosquito");
}

TEST_F(VectorPanelTest, ReloadingLocationsDropsDeletedOnesFromTheChosenArea)
{
    struct Case {
        const char* Chosen;
        const char* Deleted;
        QStringList Left;
        bool StillChosen;
    };
    // Deleting the chosen School removes it from the list and drops the choice; deleting Work,
    // which was not chosen, keeps Home chosen and the values open.
    const std::vector<Case> cases{
        {"School", "School", {"Home", "Work"}, false},
        {"Home", "Work", {"Home", "School"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Deleted);
        CloseForm();
        Doc.Vectors.Clear();
        AddVector("Mosquito").AddAreaLocation("North", c.Chosen);
        Choose("Mosquito", "North", c.Chosen);
        ASSERT_TRUE(Enabled(Id::CountChoice));
        // The shared pointer keeps the removed location so that it can be added back at the end of
        // the case for the next one.
        auto deleted = Doc.Locations.FindByName(c.Deleted);
        Doc.Locations.RemoveRecord(deleted.get());
        Form().ReloadDefinitions(DefinitionKind::Locations);
        EXPECT_EQ(Lines(List(Id::Locations)), c.Left);
        EXPECT_EQ(Chosen(Id::Locations).has_value(), c.StillChosen);
        EXPECT_EQ(Enabled(Id::CountChoice), c.StillChosen);
        Doc.Locations.AddTail(deleted);
    }
}

// Every control that changes the selected vector at once.
class VectorPanelChangeTest : public VectorPanelTest {
protected:
    struct Change {
        const char* Name;
        std::function<void()> Act;
    };

    // Mosquito with the pair North-Home; North and Home chosen.
    void Prepare()
    {
        CloseForm();
        Doc.Vectors.Clear();
        AddVector("Mosquito").AddAreaLocation("North", "Home");
        Choose("Mosquito", "North", "Home");
        // The typed values give Set something valid to store, cycles 7 and count 3, which the
        // refusal test checks were not stored.
        Type(Id::Cycles, "7");
        Type(Id::Count, "3");
    }

    std::vector<Change> Changes()
    {
        return {
            {"picking a disease", [this] { PickDisease(0); }},
            {"checking Continuous Application", [this] { Click(Id::Continuous); }},
            {"setting cycles and delay", [this] { Click(Id::SetCycles); }},
            {"setting the pair's values", [this] { Click(Id::SetPair); }},
            {"removing the pair", [this] { Click(Id::RemovePair); }},
            {"adding a pair",
             [this] {
                 // School is a location the vector lacks, so Add has a new pair to add.
                 SelectIn(Id::Locations, "School");
                 Click(Id::AddPair);
             }},
        };
    }
};

TEST_F(VectorPanelChangeTest, EachChangeMarksTheModelModified)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.Name);
        Prepare();
        Doc.ClearModified();
        change.Act();
        EXPECT_TRUE(Doc.IsModified());
        // Edits to a vector's details mark the model but ask for no reload in the other editors,
        // unlike New and Delete.
        EXPECT_TRUE(Host.Changed.empty());
    }
}

TEST_F(VectorPanelChangeTest, NothingChangesWhileTheModelMayNotChange)
{
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.Name);
        Prepare();
        // With MayChange false each action must ask the host once and be refused, leaving the
        // vector as Prepare made it.
        Host.MayChange = false;
        Host.Refusals = 0;
        change.Act();
        // Restored before the checks so that later steps are not refused.
        Host.MayChange = true;
        const CVector& mosquito = Vector("Mosquito");
        EXPECT_EQ(Host.Refusals, 1);
        EXPECT_EQ(mosquito.DiseaseName, "");
        EXPECT_EQ(mosquito.IDAR_NumberOfCyclesToOperate, 1);
        ASSERT_EQ(mosquito.VectorAreaLocations.size(), 1u);
        EXPECT_EQ(mosquito.VectorAreaLocations.front().VectorLocationName, "Home");
        EXPECT_EQ(mosquito.VectorAreaLocations.front().CountInfectedPerCycle, 0);
        // The form shows the vector as it is.
        EXPECT_FALSE(Checked(Id::Continuous));
        EXPECT_EQ(Diseases()->currentIndex(), -1);
        EXPECT_EQ(TreeLines().at(1), "  Cycles: 1");
        EXPECT_FALSE(Doc.IsModified());
    }

    // New and Delete are refused as well: Ticks is not added, and Mosquito stays in both the model
    // and the list.
    Host.MayChange = false;
    New("Ticks");
    Click(Id::Delete);
    EXPECT_EQ(Doc.Vectors.Count(), 1u);
    EXPECT_EQ(Lines(List(Id::Vectors)), QStringList{"Mosquito"});
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

TEST_F(VectorPanelTest, TheButtonsRedrawTheirArrowsAtTheirSize)
{
    struct Case {
        int Id;
        CArrowButton::Direction Direction;
        QSize Resized;
    };
    // Up for the add button and Down for the remove button; the new sizes differ from the laid-out
    // ones, so the picture must be redrawn.
    const std::vector<Case> cases{
        {Id::AddPair, CArrowButton::Direction::Up, QSize(36, 60)},
        {Id::RemovePair, CArrowButton::Direction::Down, QSize(40, 44)},
    };
    ShowPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        auto* button = Form().findChild<CArrowButton*>(Ids::Name(c.Id));
        ASSERT_NE(button, nullptr);
        // The arrow is drawn in the button's text colour, read before the resize.
        const QColor ink = button->palette().color(QPalette::ButtonText);
        // Right after showing, the picture already matches the size the layout gave.
        EXPECT_EQ(button->Picture().size(), button->size());
        button->resize(c.Resized);
        // Comparing with a fresh DrawArrow at the new size means a picture left at the old size
        // fails.
        EXPECT_TRUE(button->Picture() == CArrowButton::DrawArrow(c.Resized, c.Direction, ink));
    }
}

} // namespace
