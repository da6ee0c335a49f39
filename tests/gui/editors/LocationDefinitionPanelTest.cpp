// The location editor on a small model: new locations, the contact rows
// and their frequencies, the transport-node rule, the skew slider and its
// picture, the groups to draw from, deleting, reloading the groups, and the
// guard against changes during a run.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ContactDistributionPicture.h"
#include "ContactType.h"
#include "EditorLists.h"
#include "PanelTest.h"
#include "LocationDefinitionPanel.h"
#include "LocationEditorIds.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = LocationEditorIds;
using Row5 = std::array<int, 5>;

// These are compared with the exact dialog texts, so the trailing spaces and the class name inside
// the message matter.
const QString AirborneMessage = "Casual airborne disallows close because it is already implied. ";
const QString UnknownContactMessage = "Unknown Contact type. LocationDefinitionPanel::XlateContactFrom";
const QString TransportMessage =
    "Transport flagged location must not have more than one cell. Cell count reset to 1. ";
const QString DrawFractionMessage = "Random Group Draw Fraction must be set to non-zero value to update. ";
const QString NotFoundMessage = "Selected location not found internally";

// Groups Adults, Children and Elders; locations Home (two cells, blood
// needle stick and sex, drawing from Adults) and market (draw fraction 0).
class LocationDefinitionPanelTest : public CPanelTest<LocationDefinitionPanel> {
protected:
    // Home is made with 4 average and 6 maximum humans per cell and 2 cells, as the load test
    // shows. Bits 5 hold its two routes, BloodStick and Sex, with frequencies 3 and 7 in bit
    // order. K 2.5 puts the slider at 2500.
    LocationDefinitionPanelTest()
    {
        auto adults = std::make_shared<CGroup>("Adults");
        Doc.Groups.AddTail(adults);
        Doc.Groups.AddTail(std::make_shared<CGroup>("Children"));
        Doc.Groups.AddTail(std::make_shared<CGroup>("Elders"));

        CLocation& home = Doc.Locations.AddTail(std::make_shared<CLocation>("Home", 4, 6, 2));
        home.RandomExchangeCellFraction = 0.25f;
        home.RandomGroupDrawFraction = 0.5f;
        home.AddDrawGroup(adults);
        home.ContactsBitValues = 5;
        home.ContactFrequency = {3, 7, 0, 0, 0};
        home.Cauchy_K_Skew = 2.5f;
        // The market's draw fraction is 0, which is what makes picking a group for it fail.
        Doc.Locations.AddTail(std::make_shared<CLocation>("market")).RandomGroupDrawFraction = 0.0f;
    }

    QListWidget* List(int id) { return Control<QListWidget>(id); }
    QString Formula() { return Control<QLabel>(Id::Formula)->text(); }
    int SliderPosition() { return Control<QSlider>(Id::Skew)->value(); }

    // The ASSERT returns only from this helper; the calling test keeps running after a failure.
    void Select(const QString& name)
    {
        const QList<QListWidgetItem*> found = List(Id::Locations)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        List(Id::Locations)->setCurrentItem(found.first());
    }

    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // A pick in the groups to draw from, as the user makes it.
    void PickGroup(const QString& name)
    {
        QComboBox* picker = Control<QComboBox>(Id::GroupPicker);
        const int index = picker->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    }

    void SelectDrawGroup(const QString& name)
    {
        const QList<QListWidgetItem*> found = List(Id::DrawGroups)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        List(Id::DrawGroups)->setCurrentItem(found.first());
    }

    // The positions chosen in the five contact rows (-1 for none).
    Row5 RowPositions()
    {
        Row5 positions{};
        for (std::size_t row = 0; row < positions.size(); ++row)
            positions[row] = Control<QComboBox>(Id::ContactRows[row])->currentIndex();
        return positions;
    }

    // Sets row i's route and types its frequency; a position of -1 leaves that row without a
    // choice.
    void SetRows(const Row5& positions, const Row5& frequencies)
    {
        for (std::size_t row = 0; row < positions.size(); ++row) {
            Control<QComboBox>(Id::ContactRows[row])->setCurrentIndex(positions[row]);
            Type(Id::Frequencies[row], QString::number(frequencies[row]));
        }
    }

    std::vector<QString> RowFrequencies()
    {
        std::vector<QString> texts;
        for (int id : Id::Frequencies) texts.push_back(Text(id));
        return texts;
    }

    // Reads the names from the location record, not from the list widget, so it checks what was
    // stored.
    static std::vector<std::string> DrawGroupNames(const CLocation& location)
    {
        std::vector<std::string> names;
        for (const GroupsToDrawFromItem& entry : location.GroupsToDrawFrom) names.push_back(entry.Name());
        return names;
    }

    std::vector<QString> ListTexts(int id)
    {
        std::vector<QString> texts;
        for (int row = 0; row < List(id)->count(); ++row) texts.push_back(List(id)->item(row)->text());
        return texts;
    }

    CLocation& Home() { return *Doc.Locations.FindByName("Home"); }
    CLocation& Market() { return *Doc.Locations.FindByName("market"); }

};

// Before any selection the picker lists the three groups with none chosen, every row is empty, and
// the formula shows K as 0 with its own spacing.
TEST_F(LocationDefinitionPanelTest, OpensWithTheLocationsAndGroupsListedAndNothingLoaded)
{
    EXPECT_EQ(ListTexts(Id::Locations), (std::vector<QString>{"Home", "market"}));
    EXPECT_TRUE(List(Id::Locations)->selectedItems().isEmpty());
    QComboBox* picker = Control<QComboBox>(Id::GroupPicker);
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), "Adults");
    EXPECT_EQ(picker->currentIndex(), -1);
    EXPECT_EQ(RowPositions(), (Row5{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Text(Id::CellCount), "");
    EXPECT_EQ(Formula(), "y = 0.000  /  ( 0.000    +  x      ) ");
    const QSlider* slider = Control<QSlider>(Id::Skew);
    // The slider range 8 to 9000 stands for K from 0.008 to 9, at 1000 steps per unit (2.5 sits at
    // 2500).
    EXPECT_EQ(slider->minimum(), 8);
    EXPECT_EQ(slider->maximum(), 9000);
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(LocationDefinitionPanelTest, LoadsTheSelectedLocation)
{
    Select("Home");
    EXPECT_EQ(Text(Id::CellCount), "2");
    EXPECT_EQ(Text(Id::HumansAverage), "4");
    EXPECT_EQ(Text(Id::HumansMax), "6");
    EXPECT_EQ(Text(Id::ExchangeFraction), "0.250000");
    EXPECT_EQ(Text(Id::DrawFraction), "0.500000");
    EXPECT_FALSE(Control<QCheckBox>(Id::TransportNode)->isChecked());
    EXPECT_EQ(ListTexts(Id::DrawGroups), (std::vector<QString>{"Adults"}));
    // Bits 5 come back as the rows BloodStick then Sex; the unused rows show position 0.
    EXPECT_EQ(RowPositions(), (Row5{ContactType::BloodStick, ContactType::Sex, 0, 0, 0}));
    EXPECT_EQ(RowFrequencies(), (std::vector<QString>{"3", "7", "0", "0", "0"}));
    EXPECT_EQ(SliderPosition(), 2500);
    EXPECT_EQ(Formula(), "y = 2.500  /  ( 2.500   +  x    )");
    EXPECT_FALSE(Doc.IsModified());
}

// The new location is appended last and selected. It starts with 1 cell, 1 average and 1 maximum
// human, small exchange and draw fractions, no routes and K 3, and it asks the host once to reload
// Locations.
TEST_F(LocationDefinitionPanelTest, NewLocationShowsTheInitialValues)
{
    New("Station");

    ASSERT_EQ(Doc.Locations.Count(), 3u);
    EXPECT_EQ((*std::prev(Doc.Locations.end()))->Name, "Station");
    EXPECT_EQ(EditorLists::SelectedText(List(Id::Locations)), "Station");
    EXPECT_EQ(Text(Id::CellCount), "1");
    EXPECT_EQ(Text(Id::HumansAverage), "1");
    EXPECT_EQ(Text(Id::HumansMax), "1");
    EXPECT_EQ(Text(Id::ExchangeFraction), "0.000100");
    EXPECT_EQ(Text(Id::DrawFraction), "0.000010");
    EXPECT_FALSE(Control<QCheckBox>(Id::TransportNode)->isChecked());
    EXPECT_EQ(RowPositions(), (Row5{0, 0, 0, 0, 0}));
    EXPECT_EQ(RowFrequencies(), (std::vector<QString>{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(SliderPosition(), 3000);
    EXPECT_EQ(Formula(), "y = 3.000  /  ( 3.000   +  x    )");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, (std::vector<DefinitionKind>{DefinitionKind::Locations}));
}

// Matched without regard to case: market is only selected, and its stored draw fraction of 0 is
// shown.
TEST_F(LocationDefinitionPanelTest, NewWithATakenNameOnlySelectsIt)
{
    New("MARKET");

    EXPECT_EQ(Doc.Locations.Count(), 2u);
    EXPECT_EQ(EditorLists::SelectedText(List(Id::Locations)), "market");
    EXPECT_EQ(Text(Id::DrawFraction), "0.000000");
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// The unapplied average of 5 is within Home's maximum of 6, so it is stored before Station is
// created.
TEST_F(LocationDefinitionPanelTest, NewAppliesThePendingEditsOfTheSelectedLocationFirst)
{
    Select("Home");
    Type(Id::HumansAverage, "5");
    New("Station");

    EXPECT_EQ(Home().HumansAveragePerCell(), 5);
    EXPECT_NE(Doc.Locations.FindByName("Station"), nullptr);
}

// Pending edits that the location cannot hold are named, and neither they
// nor the new location are made.
TEST_F(LocationDefinitionPanelTest, NewRefusesPendingEditsTheSelectedLocationCannotHold)
{
    // 9 exceeds the maximum of 6, so New stops at the refusal.
    Select("Home");
    Type(Id::HumansAverage, "9");
    New("Station");

    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Humans Ave/cell must not exceed Humans Max/Cell"});
    EXPECT_EQ(Home().HumansAveragePerCell(), 4);
    EXPECT_EQ(Doc.Locations.FindByName("Station"), nullptr);
    EXPECT_FALSE(Doc.IsModified());
}

// Rows as typed, applied, then what the record holds and what a reload shows.
struct ContactCase {
    const char* Name;
    Row5 Rows;
    Row5 Typed;
    int Bits;
    Row5 Stored;
    std::vector<QString> Messages;
    Row5 Reloaded;
};

// Traced cases: Sex and BloodStick typed as 7 and 3 are stored as 3 and 7 in bit order. Close and
// casual airborne together keep only casual, with its own frequency 4. All anywhere gives 255 and
// only its frequency. A repeated Food keeps its first frequency 2. Rows set to None are skipped. A
// -1 row is reported and the other rows are still encoded.
TEST_F(LocationDefinitionPanelTest, ContactRowsAreEncodedIntoRoutesWithTheirFrequencies)
{
    using namespace ContactType;
    const std::vector<ContactCase> cases{
        {"out of bit order", {Sex, BloodStick, None, None, None}, {7, 3, 0, 0, 0}, 5, {3, 7, 0, 0, 0}, {},
         {BloodStick, Sex, None, None, None}},
        {"casual then close", {CasualAirborne, CloseAirborne, None, None, None}, {4, 9, 0, 0, 0}, 32,
         {4, 0, 0, 0, 0}, {AirborneMessage}, {CasualAirborne, None, None, None, None}},
        {"close then casual", {CloseAirborne, CasualAirborne, None, None, None}, {9, 4, 0, 0, 0}, 32,
         {4, 0, 0, 0, 0}, {AirborneMessage}, {CasualAirborne, None, None, None, None}},
        {"all in a later row", {Sex, None, All, Food, None}, {1, 2, 6, 8, 0}, 255, {6, 0, 0, 0, 0}, {},
         {All, None, None, None, None}},
        {"all before casual", {All, CasualAirborne, CloseAirborne, None, None}, {5, 1, 2, 0, 0}, 255,
         {5, 0, 0, 0, 0}, {}, {All, None, None, None, None}},
        {"a route chosen twice", {Food, Skin, Food, None, None}, {2, 3, 8, 0, 0}, 136, {3, 2, 0, 0, 0}, {},
         {Skin, Food, None, None, None}},
        {"a gap between rows", {None, Skin, None, BloodOralMucosal, None}, {5, 3, 6, 4, 9}, 10, {4, 3, 0, 0, 0},
         {}, {BloodOralMucosal, Skin, None, None, None}},
        {"five routes", {Food, SurfaceHandMucosa, CasualAirborne, Skin, Sex}, {1, 2, 3, 4, 5}, 236,
         {5, 4, 3, 2, 1}, {}, {Sex, Skin, CasualAirborne, SurfaceHandMucosa, Food}},
        {"a row without a choice", {BloodStick, -1, Sex, None, None}, {1, 2, 3, 0, 0}, 5, {1, 3, 0, 0, 0},
         {UnknownContactMessage}, {BloodStick, Sex, None, None, None}},
    };
    Select("Home");
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Questions.clear();
        SetRows(c.Rows, c.Typed);
        Click(Id::Apply);

        EXPECT_EQ(Home().ContactsBitValues, c.Bits);
        EXPECT_EQ(Home().ContactFrequency, c.Stored);
        EXPECT_EQ(Dialogs.Texts(), c.Messages);
        // The airborne notice must be shown as information, not as an error.
        if (!c.Messages.empty() && c.Messages.front() == AirborneMessage) {
            EXPECT_EQ(Dialogs.Questions.front().Icon, DialogIcon::Information);
        }

        // Selecting away and back reloads Home from the record, so the rows show the stored order.
        Select("market");
        Select("Home");
        EXPECT_EQ(RowPositions(), c.Reloaded);
        for (std::size_t row = 0; row < c.Stored.size(); ++row)
            EXPECT_EQ(Text(Id::Frequencies[row]), QString::number(c.Stored[row])) << "row " << row + 1;
    }
}

// A stored bit set as the five rows show it.
struct DecodeCase {
    int Bits;
    Row5 Rows;
};

TEST_F(LocationDefinitionPanelTest, StoredRoutesAreShownInBitOrder)
{
    using namespace ContactType;
    // Rows are filled from the lowest bit up; 255 is shown as All alone.
    const std::vector<DecodeCase> cases{
        {0, {None, None, None, None, None}},
        {255, {All, None, None, None, None}},
        // Seven routes: the two highest are not shown.
        {127, {BloodStick, BloodOralMucosal, Sex, Skin, CloseAirborne}},
        {254, {BloodOralMucosal, Sex, Skin, CloseAirborne, CasualAirborne}},
        {128 + 16, {CloseAirborne, Food, None, None, None}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.Bits);
        Market().ContactsBitValues = c.Bits;
        // The switch to Home and back to market makes the form read the changed bits.
        Select("Home");
        Select("market");
        EXPECT_EQ(RowPositions(), c.Rows);
    }
}

// Told says whether the transport reset message is expected.
struct TransportCase {
    const char* Name;
    bool Checked;
    QString Cells;
    int StoredCells;
    bool Told;
    // The refusal of a count that is none; the location keeps its cells.
    const char* Refused = nullptr;
};

TEST_F(LocationDefinitionPanelTest, ATransportNodeKeepsOneCell)
{
    // Four cells on a transport node are cut to 1 and reported. A count that is not a number is
    // refused, and since the previous case left 1 cell, 1 is expected there too. Unchecked, 4
    // cells are kept.
    const std::vector<TransportCase> cases{
        {"checked with four cells", true, "4", 1, true},
        {"checked with one cell", true, "1", 1, false},
        {"checked with no number", true, "many", 1, false, "Number of cells must be a whole number"},
        {"not checked", false, "4", 4, false},
    };
    Select("Home");
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Questions.clear();
        Control<QCheckBox>(Id::TransportNode)->setChecked(c.Checked);
        Type(Id::CellCount, c.Cells);
        Type(Id::HumansMax, "12");
        Click(Id::Apply);

        EXPECT_EQ(Home().InterAreaTransport, c.Checked);
        EXPECT_EQ(Home().CellCount(), c.StoredCells);
        EXPECT_EQ(Home().HumansMaxPerCell(), 12);
        if (c.Refused) {
            EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{c.Refused});
            continue;
        }
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{TransportMessage} : std::vector<QString>{});
        if (c.Told) {
            // After the reset the cell field itself shows 1 again.
            EXPECT_EQ(Text(Id::CellCount), "1");
        }
    }
}

TEST_F(LocationDefinitionPanelTest, ApplyWritesTheFieldsAndMarksTheModel)
{
    Select("Home");
    Type(Id::ExchangeFraction, "0.125");
    // A draw fraction of 0 is accepted here by Apply.
    Type(Id::DrawFraction, "0");
    Type(Id::HumansAverage, "5");
    Click(Id::Apply);

    EXPECT_FLOAT_EQ(Home().RandomExchangeCellFraction, 0.125f);
    EXPECT_EQ(Home().RandomGroupDrawFraction, 0.0f);
    EXPECT_EQ(Home().HumansAveragePerCell(), 5);
    EXPECT_TRUE(Doc.IsModified());
    // Apply marks the document but asks no other editor to reload, unlike New and Delete.
    EXPECT_TRUE(Host.Changed.empty());
}

// The unapplied 40 is dropped when the location is loaded again, and the record keeps 2.
TEST_F(LocationDefinitionPanelTest, ChangingTheSelectionDiscardsUnappliedEdits)
{
    Select("Home");
    Type(Id::CellCount, "40");
    Select("market");
    Select("Home");

    EXPECT_EQ(Text(Id::CellCount), "2");
    EXPECT_EQ(Home().CellCount(), 2);
}

// A stored K as the slider and the formula show it, and what Apply then stores.
struct SkewCase {
    // Stored is the K put in the record, Slider the expected slider position, and FormulaK the K
    // text in the formula.
    float Stored;
    int Slider;
    QString FormulaK;
};

TEST_F(LocationDefinitionPanelTest, TheSliderShowsKWithinItsRangeAndApplyKeepsK)
{
    // K is clamped only on the slider: 12 sits at 9000 but the formula shows 12.000, and 0.0015
    // sits at 8 while the formula rounds it to 0.002.
    const std::vector<SkewCase> cases{
        {12.0f, 9000, "12.000"},
        {0.0015f, 8, "0.002"},
        {2.675f, 2675, "2.675"},
        {9.0f, 9000, "9.000"},
    };
    Select("Home");
    for (const SkewCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        Home().Cauchy_K_Skew = c.Stored;
        Select("market");
        Select("Home");
        EXPECT_EQ(SliderPosition(), c.Slider);
        EXPECT_EQ(Formula(), "y = " + c.FormulaK + "  /  ( " + c.FormulaK + "   +  x    )");
        Click(Id::Apply);
        // Apply stores the loaded K unchanged, even when the slider had to clamp it.
        EXPECT_EQ(Home().Cauchy_K_Skew, c.Stored);
    }
}

// Moving the slider changes only the formula; the record and the modified flag wait for Apply,
// which then stores 4.5.
TEST_F(LocationDefinitionPanelTest, MovingTheSliderSetsKForTheNextApply)
{
    Select("Home");
    Control<QSlider>(Id::Skew)->setValue(4500);

    EXPECT_EQ(Formula(), "y = 4.500  /  ( 4.500   +  x    )");
    EXPECT_EQ(Home().Cauchy_K_Skew, 2.5f);
    EXPECT_FALSE(Doc.IsModified());
    Click(Id::Apply);
    EXPECT_EQ(Home().Cauchy_K_Skew, 4.5f);
}

// After the delete nothing is selected and every field is cleared.
TEST_F(LocationDefinitionPanelTest, DeleteRemovesTheLocationAndEmptiesTheForm)
{
    Select("Home");
    Control<QSlider>(Id::Skew)->setValue(4500);
    Click(Id::Delete);

    EXPECT_EQ(Doc.Locations.FindByName("Home"), nullptr);
    EXPECT_EQ(ListTexts(Id::Locations), (std::vector<QString>{"market"}));
    EXPECT_TRUE(List(Id::Locations)->selectedItems().isEmpty());
    EXPECT_EQ(Text(Id::CellCount), "");
    EXPECT_EQ(Text(Id::ExchangeFraction), "");
    EXPECT_EQ(RowFrequencies(), (std::vector<QString>{"", "", "", "", ""}));
    EXPECT_EQ(RowPositions(), (Row5{-1, -1, -1, -1, -1}));
    // The slider goes back to its start; K and the formula stay.
    EXPECT_EQ(SliderPosition(), 8);
    EXPECT_EQ(Formula(), "y = 4.500  /  ( 4.500   +  x    )");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, (std::vector<DefinitionKind>{DefinitionKind::Locations}));
}

// The name typed in the new-name field chooses the location selected after the delete; market
// shows its draw fraction of 0.
TEST_F(LocationDefinitionPanelTest, DeleteSelectsTheLocationNamedInTheNewNameField)
{
    Type(Id::NewName, "market");
    Select("Home");
    Click(Id::Delete);

    EXPECT_EQ(EditorLists::SelectedText(List(Id::Locations)), "market");
    EXPECT_EQ(Text(Id::DrawFraction), "0.000000");
}

TEST_F(LocationDefinitionPanelTest, DeleteWithoutASelectedLocationSaysSoAndChangesNothing)
{
    Click(Id::Delete);

    EXPECT_EQ(Dialogs.Texts(), (std::vector<QString>{NotFoundMessage}));
    EXPECT_EQ(Doc.Locations.Count(), 2u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// A pick writes the group to the location at once, resets the picker to no choice, and reloads the
// form.
TEST_F(LocationDefinitionPanelTest, PickingAGroupAddsItToTheLocationAtOnce)
{
    Select("Home");
    Type(Id::CellCount, "40");
    PickGroup("Elders");

    EXPECT_EQ(DrawGroupNames(Home()), (std::vector<std::string>{"Adults", "Elders"}));
    EXPECT_EQ(ListTexts(Id::DrawGroups), (std::vector<QString>{"Adults", "Elders"}));
    EXPECT_EQ(Control<QComboBox>(Id::GroupPicker)->currentIndex(), -1);
    EXPECT_TRUE(Doc.IsModified());
    // The form is loaded again, so the unapplied cell count is gone.
    EXPECT_EQ(Text(Id::CellCount), "2");
    EXPECT_TRUE(Dialogs.Questions.empty());
}

// ADULTS is a separate group, but draw groups are matched without regard to case, so neither pick
// adds anything.
TEST_F(LocationDefinitionPanelTest, PickingAGroupAlreadyDrawnFromAddsNothing)
{
    Doc.Groups.AddTail(std::make_shared<CGroup>("ADULTS"));
    Select("Home");
    PickGroup("Adults");
    PickGroup("ADULTS");

    EXPECT_EQ(DrawGroupNames(Home()), (std::vector<std::string>{"Adults"}));
    EXPECT_FALSE(Doc.IsModified());
}

// Only the stored draw fraction counts: the 0.5 typed but not applied does not allow the pick, and
// it is not stored either.
TEST_F(LocationDefinitionPanelTest, PickingAGroupNeedsAStoredDrawFraction)
{
    Select("market");
    Type(Id::DrawFraction, "0.5");
    PickGroup("Children");

    EXPECT_EQ(Dialogs.Texts(), (std::vector<QString>{DrawFractionMessage}));
    EXPECT_TRUE(Market().GroupsToDrawFrom.empty());
    EXPECT_EQ(Market().RandomGroupDrawFraction, 0.0f);
    EXPECT_EQ(Control<QComboBox>(Id::GroupPicker)->currentIndex(), -1);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(LocationDefinitionPanelTest, RemovingAGroupTakesItFromTheLocation)
{
    Select("Home");
    SelectDrawGroup("Adults");
    Click(Id::RemoveDrawGroup);

    EXPECT_TRUE(Home().GroupsToDrawFrom.empty());
    EXPECT_EQ(List(Id::DrawGroups)->count(), 0);
    EXPECT_TRUE(Doc.IsModified());
}

// Only a Groups reload refreshes the picker; babies is listed at index 1, not at the end where it
// was appended.
TEST_F(LocationDefinitionPanelTest, GroupsAreListedAgainWhenTheGroupEditorChangesThem)
{
    Form();
    Doc.Groups.AddTail(std::make_shared<CGroup>("babies"));
    Form().ReloadDefinitions(DefinitionKind::Locations);
    EXPECT_EQ(Control<QComboBox>(Id::GroupPicker)->count(), 3);

    Form().ReloadDefinitions(DefinitionKind::Groups);
    QComboBox* picker = Control<QComboBox>(Id::GroupPicker);
    ASSERT_EQ(picker->count(), 4);
    EXPECT_EQ(picker->itemText(1), "babies");
    EXPECT_EQ(picker->currentIndex(), -1);
}

// Each command that changes the model, tried with Home selected.
struct GuardCase {
    const char* Name;
    std::function<void()> Act;
};

// With MayChange false, each command must add exactly one refusal and leave the model, the
// modified flag, the host and the dialogs untouched.
TEST_F(LocationDefinitionPanelTest, NothingChangesWhileTheModelMayNotBeChanged)
{
    const std::vector<GuardCase> cases{
        {"Apply",
         [this] {
             // The 9 stays typed in the field, so the later cases also run with this edit pending.
             Type(Id::CellCount, "9");
             Click(Id::Apply);
         }},
        {"New", [this] { New("Port"); }},
        {"Delete Location", [this] { Click(Id::Delete); }},
        {"pick a group", [this] { PickGroup("Children"); }},
        {"Remove Group Item ",
         [this] {
             SelectDrawGroup("Adults");
             Click(Id::RemoveDrawGroup);
         }},
    };
    Select("Home");
    Host.MayChange = false;
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int refusals = Host.Refusals;
        c.Act();

        EXPECT_EQ(Host.Refusals, refusals + 1);
        EXPECT_EQ(Doc.Locations.Count(), 2u);
        EXPECT_EQ(Home().CellCount(), 2);
        EXPECT_EQ(DrawGroupNames(Home()), (std::vector<std::string>{"Adults"}));
        EXPECT_FALSE(Doc.IsModified());
        EXPECT_TRUE(Host.Changed.empty());
        EXPECT_TRUE(Dialogs.Questions.empty());
    }
}

// Pixels of the curve at known points: black above it, green on it (two
// rows), blue below it.
struct PixelCase {
    // Skew is K; X and Y give the pixel, and Colour is the colour expected there.
    float Skew;
    int X;
    int Y;
    QRgb Colour;
};

TEST(LocationDefinitionPanelPictureTest, DrawsTheCurveByColumns)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // 200 x 100: column 100 is t = 0.5. For K = 3, y = 9 / 9.25 puts the
    // curve at row 2 there and at row 9 in the last column; for K = 0.008 it lies on the last row.
    const std::vector<PixelCase> cases{
        {3.0f, 0, 0, green},      {3.0f, 0, 1, green},     {3.0f, 0, 2, blue},     {3.0f, 0, 99, blue},
        {3.0f, 100, 1, black},    {3.0f, 100, 2, green},   {3.0f, 100, 3, green},  {3.0f, 100, 4, blue},
        {3.0f, 199, 8, black},    {3.0f, 199, 9, green},    {0.008f, 0, 0, green},   {0.008f, 0, 2, blue},   {0.008f, 100, 98, black},
        {0.008f, 100, 99, green}, {0.008f, 199, 0, black},
    };
    // Draw is called again for each case, so each pixel is read from an image drawn with its own
    // K.
    QImage image(200, 100, QImage::Format_RGB32);
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "K " << c.Skew << " at " << c.X << "," << c.Y);
        CContactDistributionPicture::Draw(image, c.Skew);
        EXPECT_EQ(image.pixel(c.X, c.Y), c.Colour);
    }
}

// The picture's image tracks the control's size, both when first shown and after a resize.
TEST_F(LocationDefinitionPanelTest, ThePictureFollowsTheSizeOfItsControlAndK)
{
    Form().resize(798, 465);
    Form().show();
    QApplication::processEvents();
    // The picture is found by the object name that Ids::Name gives for its id.
    const auto* picture = Form().findChild<CContactDistributionPicture*>(Ids::Name(Id::Picture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image().size(), picture->size());

    Form().resize(900, 600);
    QApplication::processEvents();
    const QImage& image = picture->Image();
    EXPECT_EQ(image.size(), picture->size());

    // With the smallest K the curve drops to the bottom row by mid-width.
    Control<QSlider>(Id::Skew)->setValue(8);
    // With K at 0.008 the middle column is green on the bottom row and black just above it, and
    // the top-left pixel, where the curve starts, is green.
    const int middle = image.width() / 2;
    EXPECT_EQ(picture->Image().pixel(middle, image.height() - 1), qRgb(0, 255, 0));
    EXPECT_EQ(picture->Image().pixel(middle, image.height() - 2), qRgb(0, 0, 0));
    EXPECT_EQ(picture->Image().pixel(0, 0), qRgb(0, 255, 0));
}

} // namespace
