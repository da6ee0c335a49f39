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

#include "FakeEditorHost.h"
#include "OutbraxDoc.h"
#include "RunConfigurationPanel.h"
#include "ScriptedDialogs.h"

namespace {

// Areas North (location Port, linked to South's Dock) and South; vectors
// alpha (five cycles, at North's Port) and Beta (continuous); responses
// Watch and guard; the configuration Base with the area North.
class RunConfigurationPanelTest : public ::testing::Test {
protected:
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

    CRunConfigurationPanel& Panel()
    {
        if (!Form) Form = std::make_unique<CRunConfigurationPanel>(Host);
        return *Form;
    }

    template <class T>
    T* Control(const char* id)
    {
        T* control = Panel().findChild<T*>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    void Click(const char* id) { Control<QAbstractButton>(id)->click(); }
    QString Text(const char* id) { return Control<QLineEdit>(id)->text(); }
    void Type(const char* id, const QString& text) { Control<QLineEdit>(id)->setText(text); }
    QListWidget* List() { return Control<QListWidget>("id1136"); }

    void Select(const QString& name)
    {
        const QList<QListWidgetItem*> found = List()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        List()->setCurrentItem(found.first());
    }

    void New(const QString& name)
    {
        Type("id1135", name);
        Click("id1138");
    }

    // A pick in a drop-down list, as the user makes it.
    void Pick(const char* id, const QString& name)
    {
        QComboBox* picker = Control<QComboBox>(id);
        const int index = picker->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
    }

    // The tree's items, each indented by two blanks per level.
    std::vector<QString> TreeLines(const char* id)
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

    std::vector<QString> Tops(const char* id)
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

    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
    std::unique_ptr<CRunConfigurationPanel> Form;
};

// The display boxes and the two run flags, with the field each one writes.
struct FlagCase {
    const char* Id;
    std::function<bool&(CRunConfiguration&)> Field;
};

std::vector<FlagCase> FlagCases()
{
    auto series = [](CRunConfiguration::Series s) {
        return [s](CRunConfiguration& c) -> bool& { return c.ChartSeries[s]; };
    };
    return {
        {"id1142", [](CRunConfiguration& c) -> bool& { return c.ShowPanel; }},
        {"id1143", [](CRunConfiguration& c) -> bool& { return c.WriteFiles; }},
        {"id1176", series(CRunConfiguration::ShowPopulation)},
        {"id1177", series(CRunConfiguration::ShowIncubation)},
        {"id1178", series(CRunConfiguration::ShowProdromal)},
        {"id1179", series(CRunConfiguration::ShowManifestation)},
        {"id1183", series(CRunConfiguration::ShowChronic)},
        {"id1180", series(CRunConfiguration::ShowImmune)},
        {"id1181", series(CRunConfiguration::ShowDiseaseDead)},
        {"id1182", series(CRunConfiguration::ShowRemoved)},
    };
}

TEST_F(RunConfigurationPanelTest, OpensWithNothingSelectedAndTheListsSortedIgnoringCase)
{
    Doc.Configurations.AddTail(std::make_shared<CRunConfiguration>("alpha"));
    Panel();
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(0)->text(), "alpha");
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_TRUE(TreeLines("id1141").empty());
    EXPECT_EQ(Text("id1131"), "");

    struct Picker {
        const char* Id;
        QStringList Names;
    };
    for (const Picker& p : {Picker{"id1130", {"alpha", "Beta"}}, Picker{"id1148", {"guard", "Watch"}},
                            Picker{"id1128", {"North", "South"}}}) {
        QComboBox* picker = Control<QComboBox>(p.Id);
        QStringList names;
        for (int i = 0; i < picker->count(); ++i) names.append(picker->itemText(i));
        EXPECT_EQ(names, p.Names) << p.Id;
        EXPECT_EQ(picker->currentIndex(), -1) << p.Id;
    }
}

TEST_F(RunConfigurationPanelTest, ANewConfigurationHasTheDefaultsAndEveryBoxChecked)
{
    New("Quick");
    const auto quick = Doc.Configurations.FindByName("Quick");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(Doc.Configurations.Count(), 2u);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Panel().SelectedConfigurationName(), "Quick");
    EXPECT_EQ(Text("id1131"), "1000");
    EXPECT_EQ(Text("id1132"), "3");
    EXPECT_EQ(Text("id1129"), "1");
    for (const FlagCase& flag : FlagCases()) EXPECT_TRUE(Control<QCheckBox>(flag.Id)->isChecked()) << flag.Id;
    EXPECT_TRUE(TreeLines("id1141").empty());
}

TEST_F(RunConfigurationPanelTest, NewWithATakenNameInOtherCaseShowsThatConfiguration)
{
    New("bASE");
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_EQ(Panel().SelectedConfigurationName(), "Base");
    EXPECT_EQ(Text("id1131"), "200");
}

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

TEST_F(RunConfigurationPanelTest, AnUncheckedBoxStaysUncheckedWhenTheConfigurationIsShownAgain)
{
    New("Other");
    Select("Base");
    Click("id1143");
    Select("Other");
    EXPECT_TRUE(Control<QCheckBox>("id1143")->isChecked());
    Select("Base");
    EXPECT_FALSE(Control<QCheckBox>("id1143")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("id1142")->isChecked());
}

TEST_F(RunConfigurationPanelTest, TreesShowTheMainValuesOfWhatIsIncluded)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Base().ConfigResponses.emplace_back("Watch");
    Select("Base");
    EXPECT_EQ(TreeLines("id1140"),
              (std::vector<QString>{"alpha", "  Cycles: 5", "  Delay: 2", "  Flu", "  North", "    Port",
                                    "      0.500000", "      4", "Beta", "  Cycles: Continuous", "  Delay: 0",
                                    "  "}));
    EXPECT_EQ(TreeLines("id1146"),
              (std::vector<QString>{"Watch", "  Alert: Symptomatic", "  Alert Period Days: 7",
                                    "  Detection: Instrumentation"}));
    EXPECT_EQ(TreeLines("id1141"),
              (std::vector<QString>{"North", "  Port", "    0.250000", "      Dock", "        South"}));
}

TEST_F(RunConfigurationPanelTest, ResponseTypesOutsideTheirRangesShowNoName)
{
    CResponse& odd = *Doc.Responses.FindByName("guard");
    odd.eAlertType = 3;
    odd.eDetectionType = 5;
    Base().ConfigResponses.emplace_back("guard");
    Select("Base");
    EXPECT_EQ(TreeLines("id1146"), (std::vector<QString>{"guard", "  Alert: Advanced Instrumentation",
                                                         "  Alert Period Days: 0", "  Detection: "}));
}

TEST_F(RunConfigurationPanelTest, AnEntryOfADeletedAreaIsDroppedWhenShown)
{
    Base().ConfigAreas.emplace_back("South");
    Doc.Areas.RemoveRecord(Doc.Areas.FindByName("South").get());
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Tops("id1141"), std::vector<QString>{"North"});
}

TEST_F(RunConfigurationPanelTest, AnEntryOfADeletedVectorStaysHiddenUntilTheModelHasNoVectors)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Doc.Vectors.RemoveRecord(Doc.Vectors.FindByName("alpha").get());
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigVectors), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(Tops("id1140"), std::vector<QString>{"Beta"});

    Doc.Vectors.Clear();
    Panel().ReloadVectors();
    EXPECT_TRUE(Base().ConfigVectors.empty());
    EXPECT_TRUE(TreeLines("id1140").empty());
    EXPECT_EQ(Control<QComboBox>("id1130")->count(), 0);
}

TEST_F(RunConfigurationPanelTest, EntriesStayWhileTheModelHasNoAreasOrResponses)
{
    Base().ConfigResponses.emplace_back("Watch");
    Doc.Areas.Clear();
    Doc.Responses.Clear();
    Select("Base");
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
    EXPECT_TRUE(TreeLines("id1141").empty());
}

TEST_F(RunConfigurationPanelTest, PickingAddsAnEntryOnceEvenWithoutVectors)
{
    Doc.Vectors.Clear();
    Select("Base");
    Pick("id1128", "South");
    EXPECT_EQ(Names(Base().ConfigAreas), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(Tops("id1141"), (std::vector<QString>{"North", "South"}));
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Dialogs.Beeps, 0);

    Pick("id1128", "South");
    EXPECT_EQ(Base().ConfigAreas.size(), 2u);
    EXPECT_EQ(Dialogs.Beeps, 1);
}

TEST_F(RunConfigurationPanelTest, AddAllTwiceAddsEachDefinitionOnce)
{
    Select("Base");
    for (int i = 0; i < 2; ++i) {
        Click("id1144");
        Click("id1145");
    }
    EXPECT_EQ(Names(Base().ConfigVectors), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_EQ(Names(Base().ConfigAreas), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(Tops("id1140"), (std::vector<QString>{"alpha", "Beta"}));
    EXPECT_TRUE(Doc.IsModified());
}

TEST_F(RunConfigurationPanelTest, OnlyATopItemCanBeRemoved)
{
    Select("Base");
    QTreeWidget* areas = Control<QTreeWidget>("id1141");
    areas->setCurrentItem(areas->topLevelItem(0)->child(0));
    Click("id1134");
    EXPECT_EQ(Dialogs.Beeps, 1);
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_FALSE(Doc.IsModified());

    areas->setCurrentItem(areas->topLevelItem(0));
    Click("id1134");
    EXPECT_TRUE(Base().ConfigAreas.empty());
    EXPECT_TRUE(TreeLines("id1141").empty());
    EXPECT_TRUE(Doc.IsModified());
}

TEST_F(RunConfigurationPanelTest, RemovingTakesTheEntryOfThatNameFromVectorsAndResponses)
{
    Base().ConfigVectors.emplace_back("alpha");
    Base().ConfigVectors.emplace_back("Beta");
    Base().ConfigResponses.emplace_back("Watch");
    Select("Base");
    QTreeWidget* vectors = Control<QTreeWidget>("id1140");
    vectors->setCurrentItem(vectors->topLevelItem(1));
    Click("id1133");
    EXPECT_EQ(Names(Base().ConfigVectors), std::vector<std::string>{"alpha"});

    QTreeWidget* responses = Control<QTreeWidget>("id1146");
    responses->setCurrentItem(responses->topLevelItem(0));
    Click("id1147");
    EXPECT_TRUE(Base().ConfigResponses.empty());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

TEST_F(RunConfigurationPanelTest, AConfigurationTakesOneResponse)
{
    Select("Base");
    Pick("id1148", "Watch");
    EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
    EXPECT_TRUE(Host.Status.empty());

    for (const QString name : {"guard", "Watch"}) {
        SCOPED_TRACE(name.toStdString());
        Dialogs.Beeps = 0;
        Host.Status.clear();
        Pick("id1148", name);
        EXPECT_EQ(Names(Base().ConfigResponses), std::vector<std::string>{"Watch"});
        EXPECT_EQ(Host.Status, std::vector<QString>{"Only one response allowed"});
        EXPECT_EQ(Dialogs.Beeps, 2);
    }
}

TEST_F(RunConfigurationPanelTest, SetWritesTheRunParametersByTheirLeadingNumbers)
{
    Select("Base");
    Type("id1131", "5000");
    Type("id1132", "abc");
    Type("id1129", " 12 cycles");
    Click("id1139");
    EXPECT_EQ(Base().NumberOfCyclesForRun, 5000);
    EXPECT_EQ(Base().NumberOfCyclesPerDay, 0);
    EXPECT_EQ(Base().DisplayInterval, 12);
    EXPECT_TRUE(Doc.IsModified());
}

TEST_F(RunConfigurationPanelTest, DeleteRemovesTheSelectedConfigurationAndEmptiesTheForm)
{
    Select("Base");
    Click("id1137");
    EXPECT_TRUE(Doc.Configurations.IsEmpty());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Text("id1131"), "");
    EXPECT_TRUE(TreeLines("id1141").empty());
    for (const FlagCase& flag : FlagCases()) EXPECT_FALSE(Control<QCheckBox>(flag.Id)->isChecked()) << flag.Id;
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(RunConfigurationPanelTest, DeleteSaysSoWhenTheSelectedNameIsNotInTheModel)
{
    New("Spare");
    Select("Base");
    Doc.Configurations.RemoveRecord(&Base());
    Click("id1137");
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Selected Configuration not found internally"});
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_EQ(List()->count(), 1);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
}

TEST_F(RunConfigurationPanelTest, CommandsChangeNothingWithoutASelectedConfiguration)
{
    Panel();
    Type("id1131", "7");
    Click("id1139");
    Click("id1143");
    Click("id1145");
    Pick("id1128", "South");
    Click("id1137");
    Panel().RunChosenConfiguration();
    EXPECT_EQ(Base().NumberOfCyclesForRun, 200);
    EXPECT_TRUE(Base().WriteFiles);
    EXPECT_EQ(Base().ConfigAreas.size(), 1u);
    EXPECT_EQ(Doc.Configurations.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_EQ(Host.RunRequests, 0);
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(RunConfigurationPanelTest, CommandsAreRefusedWhileTheModelMayNotChange)
{
    Base().ConfigVectors.emplace_back("Beta");
    Select("Base");
    QTreeWidget* areas = Control<QTreeWidget>("id1141");
    Host.MayChange = false;

    struct Command {
        const char* What;
        std::function<void()> Do;
    };
    const std::vector<Command> commands{
        {"box", [&] { Click("id1176"); }},
        {"Set", [&] { Type("id1131", "7"); Click("id1139"); }},
        {"pick area", [&] { Pick("id1128", "South"); }},
        {"pick response", [&] { Pick("id1148", "Watch"); }},
        {"add all vectors", [&] { Click("id1144"); }},
        {"add all areas", [&] { Click("id1145"); }},
        {"remove area", [&] { areas->setCurrentItem(areas->topLevelItem(0)); Click("id1134"); }},
        {"new", [&] { New("Fresh"); }},
        {"delete", [&] { Click("id1137"); }},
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
    EXPECT_TRUE(Control<QCheckBox>("id1176")->isChecked());
    EXPECT_EQ(Names(Base().ConfigAreas), std::vector<std::string>{"North"});
    EXPECT_EQ(Names(Base().ConfigVectors), std::vector<std::string>{"Beta"});
    EXPECT_TRUE(Base().ConfigResponses.empty());
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(RunConfigurationPanelTest, RunNamesTheSelectedConfigurationAndAsksForTheRun)
{
    New("Second");
    Select("Base");
    Panel().RunChosenConfiguration();
    EXPECT_EQ(Doc.SelectedConfigurationName, "Base");
    EXPECT_EQ(Host.RunRequests, 1);
}

TEST_F(RunConfigurationPanelTest, ReloadingShowsTheModelsNewDefinitions)
{
    Select("Base");
    Doc.Areas.FindByName("North")->LocationsForArea.clear();
    Doc.Areas.AddTail(std::make_shared<CArea>("east"));
    Doc.Responses.AddTail(std::make_shared<CResponse>("Alarm"));
    Panel().ReloadAreas();
    Panel().ReloadResponses();
    EXPECT_EQ(Control<QComboBox>("id1128")->itemText(0), "east");
    EXPECT_EQ(Control<QComboBox>("id1148")->itemText(0), "Alarm");
    EXPECT_EQ(TreeLines("id1141"), std::vector<QString>{"North"});
}

} // namespace
