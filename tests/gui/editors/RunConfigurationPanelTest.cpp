// The run-configuration editor: creating, showing, changing and deleting
// configurations on a small model, the trees of what a configuration
// includes, the guard against changes during a run, and the run command.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ChartSeries.h"
#include "PanelTest.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "RunConfigurationEditorIds.h"
#include "RunConfigurationPanel.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = RunConfigurationEditorIds;

// Areas North (location Port, linked to South's Dock) and South; vectors
// alpha (five cycles, at North's Port) and Beta (continuous); responses
// Watch and guard; the configuration Base with the area North.
class RunConfigurationPanelTest : public CPanelTest<CRunConfigurationPanel> {
protected:
    // Port is shared between the location list and North's entry. Its link to Dock in South with
    // 0.25 shows in the area tree as 0.250000 > Dock > South. Beta operates for 0 cycles, which
    // the vector tree shows as Continuous. Watch's types 1 and 2 show as Symptomatic and
    // Instrumentation.
    RunConfigurationPanelTest()
    {
        auto port = std::make_shared<CLocation>("Port");
        Doc.Locations.AddTail(port);
        CArea& north = Doc.Areas.AddTail(std::make_shared<CArea>("North"));
        north.AddLocationEntry(port).SetLink("South", "Dock", 0.25f);
        Doc.Areas.AddTail(std::make_shared<CArea>("South"));

        CVector& alpha = Doc.Vectors.AddTail(std::make_shared<CVector>("alpha"));
        alpha.DiseaseName = "Flu";
        alpha.IDAR_NumberOfCyclesToOperate = 5;
        alpha.NumberOfCyclesToDelay = 2;
        VectorAreaLocationsItem& place = alpha.AddAreaLocation("North", "Port");
        place.FractionInfectedPerCycle = 0.5f;
        place.CountInfectedPerCycle = 4;
        Doc.Vectors.AddTail(std::make_shared<CVector>("Beta")).IDAR_NumberOfCyclesToOperate = 0;

        CResponse& watch = Doc.Responses.AddTail(std::make_shared<CResponse>("Watch"));
        watch.eAlertType = 1;
        watch.AlertPeriodDays = 7;
        watch.eDetectionType = 2;
        Doc.Responses.AddTail(std::make_shared<CResponse>("guard"));

        CRunConfiguration& base = Doc.Configurations.AddTail(std::make_shared<CRunConfiguration>("Base"));
        base.NumberOfCyclesForRun = 200;
        base.ConfigAreas.emplace_back("North");
    }

    QListWidget* List() { return Control<QListWidget>(Id::Configurations); }

    void Select(const QString& name) { SelectIn(Id::Configurations, name); }

    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // The tree's items, each indented by two blanks per level.
    std::vector<QString> TreeLines(int id)
    {
        std::vector<QString> lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines.push_back(QString(depth * 2, ' ') + item->text(0));
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        QTreeWidget* tree = Control<QTreeWidget>(id);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
        return lines;
    }

    // Top-level items are the lines without a leading blank. This relies on no top-level name
    // starting with one; a child with an empty text still reads "  " and is left out.
    std::vector<QString> Tops(int id)
    {
        std::vector<QString> tops;
        for (const QString& line : TreeLines(id)) {
            if (!line.startsWith(' ')) tops.push_back(line);
        }
        return tops;
    }

    template <class Item>
    static std::vector<std::string> Names(const std::list<Item>& items)
    {
        std::vector<std::string> names;
        for (const Item& item : items) names.push_back(item.Name);
        return names;
    }

    CRunConfiguration& Base() { return *Doc.Configurations.FindByName("Base"); }

};

// The display boxes and the two run flags, with the field each one writes.
struct FlagCase {
    int Id;
    // The field is returned as a reference into the configuration, so a case reads the flag's
    // current value after each click.
    std::function<bool&(CRunConfiguration&)> Field;
};

// Holds the ten boxes. The helper series captures one chart series and returns an accessor for
// that entry of ChartSeries, while ShowIdOf gives the id of that series' box.
std::vector<FlagCase> FlagCases()
{
    auto series = [](CRunConfiguration::Series s) {
        return [s](CRunConfiguration& c) -> bool& { return c.ChartSeries[s]; };
    };
    return {
        {Id::ShowPanel, [](CRunConfiguration& c) -> bool& { return c.ShowPanel; }},
        {Id::WriteFiles, [](CRunConfiguration& c) -> bool& { return c.WriteFiles; }},
        {ShowIdOf(CRunConfiguration::ShowPopulation), series(CRunConfiguration::ShowPopulation)},
        {ShowIdOf(CRunConfiguration::ShowIncubation), series(CRunConfiguration::ShowIncubation)},
        {ShowIdOf(CRunConfiguration::ShowProdromal), series(CRunConfiguration::ShowProdromal)},
        {ShowIdOf(CRunConfiguration::ShowManifestation), series(CRunConfiguration::ShowManifestation)},
        {ShowIdOf(CRunConfiguration::ShowChronic), series(CRunConfiguration::ShowChronic)},
        {ShowIdOf(CRunConfiguration::ShowImmune), series(CRunConfiguration::ShowImmune)},
        {ShowIdOf(CRunConfiguration::ShowDiseaseDead), series(CRunConfiguration::ShowDiseaseDead)},
        {ShowIdOf(CRunConfiguration::ShowRemoved), series(CRunConfiguration::ShowRemoved)},
    };
}

// "alpha" sorts before "Base" only when case is ignored. With nothing selected, the trees and the
// cycle count stay empty. Each picker's names are sorted the same way (alpha before Beta, guard
// before Watch) and none is current.
TEST_F(RunConfigurationPanelTest, OpensWithNothingSelectedAndTheListsSortedIgnoringCase)
{
    Doc.Configurations.AddTail(std::make_shared<CRunConfiguration>("alpha"));
    Form();
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(0)->text(), "alpha");
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_TRUE(TreeLines(Id::AreaTree).empty());
    EXPECT_EQ(Text(Id::CyclesForRun), "");

    struct Picker {
        int Id;
        QStringList Names;
    };
    for (const Picker& p : {Picker{Id::SelectVectors, {"alpha", "Beta"}}, Picker{Id::SelectResponses, {"guard", "Watch"}},
                            Picker{Id::SelectAreas, {"North", "South"}}}) {
        QComboBox* picker = Control<QComboBox>(p.Id);
        QStringList names;
        for (int i = 0; i < picker->count(); ++i) names.append(picker->itemText(i));
        EXPECT_EQ(names, p.Names) << p.Id;
        EXPECT_EQ(picker->currentIndex(), -1) << p.Id;
    }
}

// A new configuration becomes the selected one, with 1000 cycles per run, 3 per day, a display
// interval of 1, every box checked and no areas.
TEST_F(RunConfigurationPanelTest, ANewConfigurationHasTheDefaultsAndEveryBoxChecked)
{
    New("Quick");
    const auto quick = Doc.Configurations.FindByName("Quick");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(Doc.Configurations.Count(), 2u);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Form().SelectedConfigurationName(), "Quick");
    EXPECT_EQ(Text(Id::CyclesForRun), "1000");
    EXPECT_EQ(Text(Id::CyclesPerDay), "3");
    EXPECT_EQ(Text(Id::DisplayInterval), "1");
    for (const FlagCase& flag : FlagCases()) EXPECT_TRUE(Control<QCheckBox>(flag.Id)->isChecked()) << flag.Id;
    EXPECT_TRUE(TreeLines(Id::AreaTree).empty());
}

// "bASE" matches "Base" ignoring case, so the existing configuration is shown with its 200 cycles
// and the model stays unmodified.
TEST_F(RunConfigurationPanelTest, NewWithATakenNameInOtherCaseShowsThatConfiguration)
{
    New("bASE");
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_EQ(Form().SelectedConfigurationName(), "Base");
    EXPECT_EQ(Text(Id::CyclesForRun), "200");
}

// After the first click, exactly one of the ten flags is clear, proving that each box writes only
// its own flag; this relies on every flag of Base starting set. The second click sets the flag
// again, so the next box starts from the same state.
TEST_F(RunConfigurationPanelTest, EachBoxWritesItsOwnFlagAtOnce)
{
    Select("Base");
    for (const FlagCase& flag : FlagCases()) {
        SCOPED_TRACE(flag.Id);
        Doc.ClearModified();
        Click(flag.Id);
        EXPECT_FALSE(flag.Field(Base()));
        EXPECT_TRUE(Doc.IsModified());
        int cleared = 0;
        for (const FlagCase& other : FlagCases()) cleared += other.Field(Base()) ? 0 : 1;
        EXPECT_EQ(cleared, 1);
        Click(flag.Id);
        EXPECT_TRUE(flag.Field(Base()));
    }
}

// A configuration keeps its own box states: Other still shows WriteFiles checked, and Base shows
// it unchecked again when selected.
TEST_F(RunConfigurationPanelTest, AnUncheckedBoxStaysUncheckedWhenTheConfigurationIsShownAgain)
{
    New("Other");
    Select("Base");
    Click(Id::WriteFiles);
    Select("Other");
    EXPECT_TRUE(Control<QCheckBox>(Id::WriteFiles)->isChecked());
    Select("Base");
    EXPECT_FALSE(Control<QCheckBox>(Id::WriteFiles)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(Id::ShowPanel)->isChecked());
}

// A vector shows its cycles, delay and disease, then each area with its locations, fraction ("%f")
// and count. Beta has no disease name, so its disease line reads "  ". The response tree names the
// alert and detection types rather than showing their numbers.
TEST_F(RunConfigurationPanelTest, TreesShowTheMainValuesOfWhatIsIncluded)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Base().ConfigResponses.emplace_back("Watch");
    Select("Base");
    EXPECT_EQ(TreeLines(Id::VectorTree),
              (std::vector<QString>{"alpha", "  Cycles: 5", "  Delay: 2", "  Flu", "  North", "    Port",
                                    "      0.500000", "      4", "Beta", "  Cycles: Continuous", "  Delay: 0",
                                    "  "}));
    EXPECT_EQ(TreeLines(Id::ResponseTree),
              (std::vector<QString>{"Watch", "  Alert: Symptomatic", "  Alert Period Days: 7",
                                    "  Detection: Instrumentation"}));
    EXPECT_EQ(TreeLines(Id::AreaTree),
              (std::vector<QString>{"North", "  Port", "    0.250000", "      Dock", "        South"}));
}

// Alert type 3 still has a name, but detection type 5 maps to an empty one, leaving "  Detection:
// ".
TEST_F(RunConfigurationPanelTest, ResponseTypesOutsideTheirRangesShowNoName)
{
    CResponse& odd = *Doc.Responses.FindByName("guard");
    odd.eAlertType = 3;
    odd.eDetectionType = 5;
    Base().ConfigResponses.emplace_back("guard");
    Select("Base");
    EXPECT_EQ(TreeLines(Id::ResponseTree), (std::vector<QString>{"guard", "  Alert: Advanced Instrumentation",
                                                         "  Alert Period Days: 0", "  Detection: "}));
}

// An area entry whose area was deleted is removed from the configuration itself, not only hidden
// from the tree.
TEST_F(RunConfigurationPanelTest, AnEntryOfADeletedAreaIsDroppedWhenShown)
{
    Base().ConfigAreas.emplace_back("South");
    Doc.Areas.RemoveRecord(Doc.Areas.FindByName("South").get());
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Tops(Id::AreaTree), std::vector<QString>{"North"});
}

// Reloading the areas once changes are allowed removes the stale entry and marks the model.
TEST_F(RunConfigurationPanelTest, DroppingEntriesOfDeletedAreasIsAChangeOfTheModel)
{
    Base().ConfigAreas.emplace_back("South");
    Doc.Areas.RemoveRecord(Doc.Areas.FindByName("South").get());
    // While a run reads the configuration, showing it changes nothing.
    Host.MayChange = false;
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigAreas), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(Tops(Id::AreaTree), std::vector<QString>{"North"});
    EXPECT_FALSE(Doc.IsModified());
    // Once it may change, the entry goes and the model is marked.
    Host.MayChange = true;
    Form().ReloadAreas();
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_TRUE(Doc.IsModified());
}

// Unlike an area entry, an entry for a deleted vector stays in the configuration and is only
// hidden. Only when the model has no vectors left does ReloadVectors empty the entries, the tree
// and the picker.
TEST_F(RunConfigurationPanelTest, AnEntryOfADeletedVectorStaysHiddenUntilTheModelHasNoVectors)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Doc.Vectors.RemoveRecord(Doc.Vectors.FindByName("alpha").get());
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigVectors), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(Tops(Id::VectorTree), std::vector<QString>{"Beta"});

    Doc.Vectors.Clear();
    Form().ReloadVectors();
    EXPECT_TRUE(Base().ConfigVectors.empty());
    EXPECT_TRUE(TreeLines(Id::VectorTree).empty());
    EXPECT_EQ(Control<QComboBox>(Id::SelectVectors)->count(), 0);
}

// With no areas or responses in the model, the entries are kept as they are, and the area tree
// shows nothing.
TEST_F(RunConfigurationPanelTest, EntriesStayWhileTheModelHasNoAreasOrResponses)
{
    Base().ConfigResponses.emplace_back("Watch");
    Doc.Areas.Clear();
    Doc.Responses.Clear();
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
    EXPECT_TRUE(TreeLines(Id::AreaTree).empty());
}

// A second pick of South adds nothing and beeps once, so each area is included at most once. An
// empty vector list does not block picking areas.
TEST_F(RunConfigurationPanelTest, PickingAddsAnEntryOnceEvenWithoutVectors)
{
    Doc.Vectors.Clear();
    Select("Base");
    Pick(Id::SelectAreas, "South");
    EXPECT_EQ(Names(Base().ConfigAreas), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(Tops(Id::AreaTree), (std::vector<QString>{"North", "South"}));
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Dialogs.Beeps, 0);

    Pick(Id::SelectAreas, "South");
    EXPECT_EQ(Base().ConfigAreas.size(), 2u);
    EXPECT_EQ(Dialogs.Beeps, 1);
}

// Running each Add All twice leaves each definition included once, in model order.
TEST_F(RunConfigurationPanelTest, AddAllTwiceAddsEachDefinitionOnce)
{
    Select("Base");
    for (int i = 0; i < 2; ++i) {
        Click(Id::AddAllVectors);
        Click(Id::AddAllAreas);
    }
    EXPECT_EQ(Names(Base().ConfigVectors), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(Names(Base().ConfigAreas), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(Tops(Id::VectorTree), (std::vector<QString>{"alpha", "Beta"}));
    EXPECT_TRUE(Doc.IsModified());
}

// A child line such as Port under North cannot be removed: the click beeps and changes nothing.
// Selecting the top-level North removes the entry and marks the model.
TEST_F(RunConfigurationPanelTest, OnlyATopItemCanBeRemoved)
{
    Select("Base");
    QTreeWidget* areas = Control<QTreeWidget>(Id::AreaTree);
    areas->setCurrentItem(areas->topLevelItem(0)->child(0));
    Click(Id::RemoveArea);
    EXPECT_EQ(Dialogs.Beeps, 1);
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_FALSE(Doc.IsModified());

    areas->setCurrentItem(areas->topLevelItem(0));
    Click(Id::RemoveArea);
    EXPECT_TRUE(Base().ConfigAreas.empty());
    EXPECT_TRUE(TreeLines(Id::AreaTree).empty());
    EXPECT_TRUE(Doc.IsModified());
}

// Removing a top-level line removes the entry of that name from the configuration's vectors or
// responses, without a beep.
TEST_F(RunConfigurationPanelTest, RemovingTakesTheEntryOfThatNameFromVectorsAndResponses)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Base().ConfigResponses.emplace_back("Watch");
    Select("Base");
    QTreeWidget* vectors = Control<QTreeWidget>(Id::VectorTree);
    vectors->setCurrentItem(vectors->topLevelItem(1));
    Click(Id::RemoveVector);
    EXPECT_EQ(Names(Base().ConfigVectors), std::vector<std::string>{"alpha"});

    QTreeWidget* responses = Control<QTreeWidget>(Id::ResponseTree);
    responses->setCurrentItem(responses->topLevelItem(0));
    Click(Id::RemoveResponse);
    EXPECT_TRUE(Base().ConfigResponses.empty());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

// After Watch is taken, any further pick is refused, whether of a different name or of Watch
// again. Each refusal posts one status message and beeps twice.
TEST_F(RunConfigurationPanelTest, AConfigurationTakesOneResponse)
{
    Select("Base");
    Pick(Id::SelectResponses, "Watch");
    EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
    EXPECT_TRUE(Host.Status.empty());

    for (const QString name : {"guard", "Watch"}) {
        SCOPED_TRACE(name.toStdString());
        Dialogs.Beeps = 0;
        Host.Status.clear();
        Pick(Id::SelectResponses, name);
        EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
        EXPECT_EQ(Host.Status, std::vector<QString>{"Only one response allowed"});
        EXPECT_EQ(Dialogs.Beeps, 2);
    }
}

// " 12 " is accepted with its blanks trimmed, and the field is redrawn as "12".
TEST_F(RunConfigurationPanelTest, SetWritesTheRunParameters)
{
    Select("Base");
    Type(Id::CyclesForRun, "5000");
    Type(Id::CyclesPerDay, "4");
    Type(Id::DisplayInterval, " 12 ");
    Click(Id::Set);
    EXPECT_EQ(Base().NumberOfCyclesForRun, 5000);
    EXPECT_EQ(Base().NumberOfCyclesPerDay, 4);
    EXPECT_EQ(Base().DisplayInterval, 12);
    EXPECT_EQ(Text(Id::DisplayInterval), "12");
    EXPECT_TRUE(Doc.IsModified());
}

// The first field that cannot hold its text is named; none is written.
TEST_F(RunConfigurationPanelTest, SetRefusesParametersThatAreNoCountOfCycles)
{
    // The valid 5000 is not written either. Cycles per Day is named, while the invalid Display
    // interval text after it goes unnamed.
    Select("Base");
    const int cycles = Base().NumberOfCyclesForRun;
    Type(Id::CyclesForRun, "5000");
    Type(Id::CyclesPerDay, "abc");
    Type(Id::DisplayInterval, " 12 cycles");
    Click(Id::Set);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Number of Cycles per Day must be a whole number"});
    EXPECT_EQ(Base().NumberOfCyclesForRun, cycles);
    EXPECT_FALSE(Doc.IsModified());
}

// Deleting the only configuration empties the form: no cycle count, no trees, and every box
// unchecked. No question is asked first.
TEST_F(RunConfigurationPanelTest, DeleteRemovesTheSelectedConfigurationAndEmptiesTheForm)
{
    Select("Base");
    Click(Id::Delete);
    EXPECT_TRUE(Doc.Configurations.IsEmpty());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Text(Id::CyclesForRun), "");
    EXPECT_TRUE(TreeLines(Id::AreaTree).empty());
    for (const FlagCase& flag : FlagCases()) EXPECT_FALSE(Control<QCheckBox>(flag.Id)->isChecked()) << flag.Id;
    EXPECT_TRUE(Dialogs.Questions.empty());
}

// Spare is created so the list keeps one line. Base is removed behind the panel's back, so Delete
// reports it missing, Spare stays in the model, and the list is left with one line and nothing
// selected.
TEST_F(RunConfigurationPanelTest, DeleteSaysSoWhenTheSelectedNameIsNotInTheModel)
{
    New("Spare");
    Select("Base");
    Doc.Configurations.RemoveRecord(&Base());
    Click(Id::Delete);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Selected Configuration not found internally"});
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_EQ(List()->count(), 1);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
}

// With nothing selected, every command is a no-op and asks the host nothing. Only running shows a
// message, and no run is requested.
TEST_F(RunConfigurationPanelTest, CommandsChangeNothingWithoutASelectedConfiguration)
{
    Form();
    Type(Id::CyclesForRun, "7");
    Click(Id::Set);
    Click(Id::WriteFiles);
    Click(Id::AddAllAreas);
    Pick(Id::SelectAreas, "South");
    Click(Id::Delete);
    Form().RunChosenConfiguration();
    EXPECT_EQ(Base().NumberOfCyclesForRun, 200);
    EXPECT_TRUE(Base().WriteFiles);
    EXPECT_EQ(Base().ConfigAreas.size(), 1u);
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.RunRequests.empty());
    // Only Run says what to do.
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Choose a configuration in the list first, then Run ... again."});
}

// The areas tree is fetched before the loop so the remove command can select North's line. Typing
// is not refused, so each command raises the refusal count by exactly one.
TEST_F(RunConfigurationPanelTest, CommandsAreRefusedWhileTheModelMayNotChange)
{
    Base().ConfigVectors.emplace_back("Beta");
    Select("Base");
    QTreeWidget* areas = Control<QTreeWidget>(Id::AreaTree);
    Host.MayChange = false;

    struct Command {
        const char* What;
        std::function<void()> Do;
    };
    const std::vector<Command> commands{
        {"box", [&] { Click(ShowIdOf(CRunConfiguration::ShowPopulation)); }},
        {"Set", [&] { Type(Id::CyclesForRun, "7"); Click(Id::Set); }},
        {"pick area", [&] { Pick(Id::SelectAreas, "South"); }},
        {"pick response", [&] { Pick(Id::SelectResponses, "Watch"); }},
        {"add all vectors", [&] { Click(Id::AddAllVectors); }},
        {"add all areas", [&] { Click(Id::AddAllAreas); }},
        {"remove area", [&] { areas->setCurrentItem(areas->topLevelItem(0)); Click(Id::RemoveArea); }},
        {"new", [&] { New("Fresh"); }},
        {"delete", [&] { Click(Id::Delete); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.What);
        const int refusals = Host.Refusals;
        command.Do();
        EXPECT_EQ(Host.Refusals, refusals + 1);
    }
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_EQ(Base().NumberOfCyclesForRun, 200);
    EXPECT_TRUE(Base().ChartSeries[CRunConfiguration::ShowPopulation]);
    // The refused click on the Population box must leave both the model's flag and the box's
    // checked state as they were.
    EXPECT_TRUE(Control<QCheckBox>(ShowIdOf(CRunConfiguration::ShowPopulation))->isChecked());
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Names(Base().ConfigVectors), std::vector<std::string>{"Beta"});
    EXPECT_TRUE(Base().ConfigResponses.empty());
    EXPECT_FALSE(Doc.IsModified());
}

// Second is created so the request must name the selected configuration rather than the only one.
// The host receives the same object the model holds.
TEST_F(RunConfigurationPanelTest, RunAsksTheHostToRunTheSelectedConfiguration)
{
    New("Second");
    Select("Base");
    Form().RunChosenConfiguration();
    ASSERT_EQ(Host.RunRequests.size(), 1u);
    EXPECT_EQ(Host.RunRequests[0], Doc.Configurations.FindByName("Base"));
}

// After the reloads, east and Alarm come first because the lists sort ignoring case. The area tree
// is rebuilt from the model, so North now shows no locations.
TEST_F(RunConfigurationPanelTest, ReloadingShowsTheModelsNewDefinitions)
{
    Select("Base");
    Doc.Areas.FindByName("North")->LocationsForArea.clear();
    Doc.Areas.AddTail(std::make_shared<CArea>("east"));
    Doc.Responses.AddTail(std::make_shared<CResponse>("Alarm"));
    Form().ReloadAreas();
    Form().ReloadResponses();
    EXPECT_EQ(Control<QComboBox>(Id::SelectAreas)->itemText(0), "east");
    EXPECT_EQ(Control<QComboBox>(Id::SelectResponses)->itemText(0), "Alarm");
    EXPECT_EQ(TreeLines(Id::AreaTree), std::vector<QString>{"North"});
}

} // namespace
