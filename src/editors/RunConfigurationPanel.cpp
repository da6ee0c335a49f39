/*
 * Edits run configurations: the list of them, the run parameters and flags of the selected one,
 * and three groups that show and change which vectors, responses and areas it names. Selecting a
 * configuration first cleans out names no longer defined, then fills the trees, the parameter
 * fields and the check boxes. Each change goes through Host.ChangeModel with a described action.
 * Parameters wait for Set, while a check box, a picker choice, Remove or Add all writes at once
 * and rebuilds its tree. The pickers hold the model's record names and are refilled when another
 * editor reports that those records changed.
 */
#include "RunConfigurationPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ChartSeries.h"
#include "DefinitionColumn.h"
#include "EditorHost.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "ModelText.h"
#include "OutbraxDoc.h"
#include "RunConfigurationEditorIds.h"
#include "UserDialogs.h"

namespace {
namespace Id = RunConfigurationEditorIds;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const std::string& text)
{
    // The child is appended under parent, with its text in column 0.
    return new QTreeWidgetItem(parent, QStringList{Text(text)});
}

template <class Item>
auto FindEntry(std::list<Item>& entries, const std::string& name)
{
    // A linear search on the exact Name that returns the first match, or end when there is none.
    return std::find_if(entries.begin(), entries.end(), [&](const Item& entry) { return entry.Name == name; });
}

template <class Item>
bool HasEntry(std::list<Item>& entries, const std::string& name)
{
    return FindEntry(entries, name) != entries.end();
}

std::string AlertText(int alertType)
{
    static const std::array<const char*, 4> names{"None", "Symptomatic", "Fatalities", "Advanced Instrumentation"};
    // Only positions 0 to 3 have a name; any other value, such as 4 or -1, gives an empty string.
    return alertType >= 0 && alertType < static_cast<int>(names.size()) ? names[alertType] : "";
}

std::string DetectionText(int detectionType)
{
    static const std::array<const char*, 3> names{"None", "Symptoms", "Instrumentation"};
    // As with alerts, only positions 0 to 2 have a name.
    return detectionType >= 0 && detectionType < static_cast<int>(names.size()) ? names[detectionType] : "";
}

void AddVectorItem(QTreeWidget* tree, const CVector& vector)
{
    // The vector's children are its cycles, its delay and its disease name, then each area it
    // uses. Each area holds its location, and the location holds the fraction and then the count
    // infected per cycle.
    auto* top = new QTreeWidgetItem(tree, QStringList{Text(vector.Name)});
    // Cycles of 0 or less mean the vector is applied in every cycle.
    AddChild(top, "Cycles: " + (vector.IsContinuous() ? std::string("Continuous")
                                                      : ModelText::FormatInteger(vector.IDAR_NumberOfCyclesToOperate)));
    AddChild(top, "Delay: " + ModelText::FormatInteger(vector.NumberOfCyclesToDelay));
    AddChild(top, vector.DiseaseName);
    for (const VectorAreaLocationsItem& place : vector.VectorAreaLocations) {
        QTreeWidgetItem* location = AddChild(AddChild(top, place.VectorAreaName), place.VectorLocationName);
        AddChild(location, ModelText::FormatReal(place.FractionInfectedPerCycle));
        AddChild(location, ModelText::FormatInteger(place.CountInfectedPerCycle));
    }
}

void AddResponseItem(QTreeWidget* tree, const CResponse& response)
{
    auto* top = new QTreeWidgetItem(tree, QStringList{Text(response.Name)});
    // A response shows only its alert type, alert period and detection method; its fractions are
    // not listed.
    AddChild(top, "Alert: " + AlertText(response.eAlertType));
    AddChild(top, "Alert Period Days: " + ModelText::FormatInteger(response.AlertPeriodDays));
    AddChild(top, "Detection: " + DetectionText(response.eDetectionType));
}

// The area, its locations, and under each location its linkages: the
// fraction sent, then the location and the area it leads to.
void AddAreaItem(QTreeWidget* tree, const CArea& area)
{
    auto* top = new QTreeWidgetItem(tree, QStringList{Text(area.Name)});
    for (const LocationsForAreaItem& location : area.LocationsForArea) {
        QTreeWidgetItem* locationItem = AddChild(top, location.Name());
        for (const AreaLocationLinksItem& link : location.AreaLocationLinks) {
            QTreeWidgetItem* fraction = AddChild(locationItem, ModelText::FormatReal(link.FractionToSendToThisLink));
            AddChild(AddChild(fraction, link.LinkLocationName), link.LinkAreaName);
        }
    }
}

} // namespace

CRunConfigurationPanel::CRunConfigurationPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* top = new QHBoxLayout;
    top->addWidget(BuildConfigurationGroup());
    top->addWidget(BuildParameterGroup());
    top->addWidget(BuildDisplayGroup());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildVectorGroup());
    bottom->addWidget(BuildResponseGroup());
    bottom->addWidget(BuildAreaGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Only the bottom row, the three entry groups, takes extra height.
    layout->addLayout(bottom, 1);

    // The list is attached and filled before the three reloads. Those fill the pickers, clean the
    // selected configuration of undefined names and build the trees.
    Commands.Attach(Configurations, [this] { LoadConfiguration(); });
    Commands.FillList();
    ReloadVectors();
    ReloadResponses();
    ReloadAreas();
}

QWidget* CRunConfigurationPanel::BuildConfigurationGroup()
{
    auto* group = new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Configurations, Id::Delete, 0},
                                        "Configuration", "Delete Configuration");
    group->Grid()->setContentsMargins(QMargins(9, 9, 9, 9));
    NewName = group->NewName();
    Configurations = group->Names();
    QPushButton* create = group->NewButton();
    QPushButton* remove = group->DeleteButton();

    connect(create, &QPushButton::clicked, this, [this] { Commands.New(NewName->text()); });
    connect(remove, &QPushButton::clicked, this, &CRunConfigurationPanel::DeleteConfiguration);
    connect(Configurations, &QListWidget::itemSelectionChanged, this, &CRunConfigurationPanel::LoadConfiguration);
    return group;
}

QWidget* CRunConfigurationPanel::BuildParameterGroup()
{
    auto* group = new QGroupBox("Run parameters", this);
    QLineEdit* cyclesForRun = FormControls::Edit(group, Id::CyclesForRun);
    QLineEdit* cyclesPerDay = FormControls::Edit(group, Id::CyclesPerDay);
    QLineEdit* displayInterval = FormControls::Edit(group, Id::DisplayInterval);
    QPushButton* set = FormControls::Button(group, Id::Set, "Set ");

    auto* layout = new QFormLayout(group);
    layout->addRow("Number of Cycles for Run", cyclesForRun);
    layout->addRow("Number of Cycles per Day", cyclesPerDay);
    layout->addRow("Display Interval For Run", displayInterval);
    layout->addRow(set);
    // The flags write on click, unlike the three numbers, which wait for Set.
    layout->addRow(AddFlagBox("Show on panel ", Id::ShowPanel, [](CRunConfiguration& c) -> bool& { return c.ShowPanel; }));
    layout->addRow(
        AddFlagBox("Write files to disk", Id::WriteFiles, [](CRunConfiguration& c) -> bool& { return c.WriteFiles; }));

    connect(set, &QPushButton::clicked, this, &CRunConfigurationPanel::SetParameters);
    namespace Limits = FieldLimits::Configuration;
    // The numbers are bound to their configuration fields with the configuration limits; Set
    // checks and writes all three together.
    Parameters.Integer(Id::CyclesForRun, &CRunConfiguration::NumberOfCyclesForRun, Limits::CyclesForRun)
        .Integer(Id::CyclesPerDay, &CRunConfiguration::NumberOfCyclesPerDay, Limits::CyclesPerDay)
        .Integer(Id::DisplayInterval, &CRunConfiguration::DisplayInterval, Limits::DisplayInterval);
    return group;
}

QWidget* CRunConfigurationPanel::BuildDisplayGroup()
{
    auto* group = new QGroupBox("Display Options", this);
    auto* layout = new QVBoxLayout(group);
    for (const CChartSeries& box : ChartSeriesList) {
        // series is copied into the lambda, so each box reads and writes its own slot of
        // ChartSeries.
        const auto series = box.Series;
        QCheckBox* check = AddFlagBox(box.ConfigurationLabel, box.ShowId,
                                      [series](CRunConfiguration& c) -> bool& { return c.ChartSeries[series]; });
        // The label stands to the left of its box.
        check->setLayoutDirection(Qt::RightToLeft);
        layout->addWidget(check);
    }
    return group;
}

QCheckBox* CRunConfigurationPanel::AddFlagBox(const QString& label, int id,
                                              std::function<bool&(CRunConfiguration&)> flag)
{
    // Each box is kept with an accessor that returns a reference to its flag, so one routine can
    // load, write and restore any of them.
    QCheckBox* box = FormControls::CheckBox(this, id, label);
    Flags.push_back({box, std::move(flag)});
    const std::size_t index = Flags.size() - 1;
    // The handler keeps the entry's index and looks it up in Flags when the box is clicked.
    connect(box, &QCheckBox::clicked, this, [this, index] { WriteFlag(Flags[index]); });
    return box;
}

QWidget* CRunConfigurationPanel::BuildVectorGroup()
{
    static const EntryGroupLayout layout{"Vectors active in run", Id::VectorTree,    "Remove Vector",    Id::RemoveVector,
                                         "Select Vectors",        Id::SelectVectors, Id::AddAllVectors, false,
                                         "Vector"};
    return BuildEntryGroup(layout, &COutbraxDoc::Vectors, &CRunConfiguration::ConfigVectors, VectorTree,
                           VectorPicker, &CRunConfigurationPanel::BuildVectorTree);
}

QWidget* CRunConfigurationPanel::BuildResponseGroup()
{
    // AddAllId 0 gives the responses no Add all button, and OnlyOne true limits a configuration to
    // one response.
    static const EntryGroupLayout layout{"Responses active in run", Id::ResponseTree, "Remove Response",
                                         Id::RemoveResponse,        "Select Responses", Id::SelectResponses,
                                         0,                         true,               "Response"};
    return BuildEntryGroup(layout, &COutbraxDoc::Responses, &CRunConfiguration::ConfigResponses, ResponseTree,
                           ResponsePicker, &CRunConfigurationPanel::BuildResponseTree);
}

QWidget* CRunConfigurationPanel::BuildAreaGroup()
{
    static const EntryGroupLayout layout{"Areas active in run", Id::AreaTree,    "Remove Area",    Id::RemoveArea,
                                         "Select Areas",        Id::SelectAreas, Id::AddAllAreas, false,
                                         "Area"};
    return BuildEntryGroup(layout, &COutbraxDoc::Areas, &CRunConfiguration::ConfigAreas, AreaTree, AreaPicker,
                           &CRunConfigurationPanel::BuildAreaTree);
}

template <class Item, class Records>
QWidget* CRunConfigurationPanel::BuildEntryGroup(const EntryGroupLayout& layout, Records COutbraxDoc::*records,
                                                 std::list<Item> CRunConfiguration::*items, QTreeWidget*& tree,
                                                 QComboBox*& picker, void (CRunConfigurationPanel::*rebuild)())
{
    auto* group = new QGroupBox(layout.Title, this);
    // tree and picker are references to the panel's own members, so building the group also sets
    // the matching tree and picker members.
    tree = FormControls::Tree(group, layout.TreeId);
    picker = FormControls::DropDown(group, layout.PickerId);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QPushButton* remove = FormControls::Button(group, layout.RemoveId, layout.RemoveText);

    auto* grid = new QGridLayout(group);
    // The picker has the group's width under its label, for long names.
    auto* pickLabel = new QLabel(layout.PickLabel, group);
    pickLabel->setBuddy(picker);
    grid->addWidget(tree, 0, 0, 1, 2);
    grid->addWidget(remove, 1, 0, 1, 2);
    grid->addWidget(pickLabel, 2, 0, 1, 2);
    grid->addWidget(picker, 3, 0, 1, 2);

    QTreeWidget* shown = tree;
    QComboBox* choices = picker;
    const QString noun = layout.Noun;
    // The tree is rebuilt after each Remove, whether or not anything was removed.
    connect(remove, &QPushButton::clicked, this, [this, shown, items, rebuild, noun] {
        RemoveSelected(shown, items, noun);
        (this->*rebuild)();
    });
    // activated fires only on a choice by the user, not when the list is refilled, so a refill
    // never adds an entry. Choosing the same name again still fires, and AddPicked's duplicate
    // check catches it.
    connect(picker, &QComboBox::activated, this, [this, choices, records, items, rebuild, layout](int index) {
        if (Doc()) AddPicked(choices->itemText(index), Doc()->*records, items, layout);
        (this->*rebuild)();
    });
    // An AddAllId of zero builds no Add all button.
    if (layout.AddAllId) {
        QPushButton* addAll = FormControls::Button(group, layout.AddAllId, "Add all ");
        grid->addWidget(addAll, 4, 0, 1, 2);
        connect(addAll, &QPushButton::clicked, this, [this, records, items, rebuild, noun] {
            if (Doc()) AddAll(Doc()->*records, items, noun);
            (this->*rebuild)();
        });
    }
    return group;
}

void CRunConfigurationPanel::ReloadVectors()
{
    EditorLists::FillPicker(VectorPicker, Doc() ? EditorLists::NamesOf(Doc()->Vectors) : QStringList());
    // A name whose record was deleted is taken out of the selected configuration here, through the
    // host, before the tree is rebuilt.
    DropEntriesNotShown();
    BuildVectorTree();
}

void CRunConfigurationPanel::ReloadAreas()
{
    EditorLists::FillPicker(AreaPicker, Doc() ? EditorLists::NamesOf(Doc()->Areas) : QStringList());
    DropEntriesNotShown();
    BuildAreaTree();
}

void CRunConfigurationPanel::ReloadResponses()
{
    EditorLists::FillPicker(ResponsePicker, Doc() ? EditorLists::NamesOf(Doc()->Responses) : QStringList());
    DropEntriesNotShown();
    BuildResponseTree();
}

void CRunConfigurationPanel::ReloadDefinitions(DefinitionKind kind)
{
    // Any other kind leaves this editor as it is.
    switch (kind) {
    case DefinitionKind::Vectors: ReloadVectors(); break;
    case DefinitionKind::Areas: ReloadAreas(); break;
    case DefinitionKind::Responses: ReloadResponses(); break;
    default: break;
    }
}

void CRunConfigurationPanel::ReloadAll()
{
    // The list is refilled, keeping the selected name, and the selection is shown without cleaning
    // it, unlike LoadConfiguration.
    Commands.FillList(Commands.SelectedName());
    EditorLists::FillPicker(VectorPicker, Doc() ? EditorLists::NamesOf(Doc()->Vectors) : QStringList());
    EditorLists::FillPicker(ResponsePicker, Doc() ? EditorLists::NamesOf(Doc()->Responses) : QStringList());
    EditorLists::FillPicker(AreaPicker, Doc() ? EditorLists::NamesOf(Doc()->Areas) : QStringList());
    ShowSelected();
}

COutbraxDoc* CRunConfigurationPanel::Doc() const { return Host.Model(); }

QString CRunConfigurationPanel::SelectedConfigurationName() const { return Commands.SelectedName(); }

QString CRunConfigurationPanel::Describe(const QString& what, const char* preposition) const
{
    // For example, "Set Write files to disk" with "of" gives that text, then "of", then
    // Commands.Named of the selected name, joined by single spaces.
    return what + ' ' + preposition + ' ' + Commands.Named(SelectedConfigurationName());
}

void CRunConfigurationPanel::DropEntriesNotShown()
{
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    const COutbraxDoc& doc = *Doc();
    // The host is called only when something needs cleaning, so showing a clean configuration
    // makes no change through it.
    if (configuration->CountEntriesNotShown(doc.Areas, doc.Vectors, doc.Responses) == 0) return;
    Host.ChangeModel(Commands.Describe("Clean", configuration->Name), [&](COutbraxDoc& model) {
        configuration->CleanEntriesNotShown(model.Areas, model.Vectors, model.Responses);
    });
}

void CRunConfigurationPanel::LoadConfiguration()
{
    // Cleaning runs first, so the trees and fields show the cleaned entries.
    DropEntriesNotShown();
    ShowSelected();
}

void CRunConfigurationPanel::ShowSelected()
{
    if (const auto configuration = Commands.Selected())
        ShowConfiguration(*configuration);
    else
        ShowNoConfiguration();
}

void CRunConfigurationPanel::ShowConfiguration(CRunConfiguration& configuration)
{
    BuildVectorTree();
    BuildResponseTree();
    BuildAreaTree();
    Parameters.Load(configuration);
    // Each box is set from its flag through its stored accessor.
    for (const FlagBox& flag : Flags) flag.Box->setChecked(flag.Flag(configuration));
}

void CRunConfigurationPanel::ShowNoConfiguration()
{
    VectorTree->clear();
    ResponseTree->clear();
    AreaTree->clear();
    Parameters.Clear();
    for (const FlagBox& flag : Flags) flag.Box->setChecked(false);
}

// Without a selected entry there is nothing to delete and nothing is said.
void CRunConfigurationPanel::DeleteConfiguration()
{
    if (!Configurations->selectedItems().isEmpty()) Commands.Delete();
}

void CRunConfigurationPanel::SetParameters()
{
    const auto configuration = Commands.Selected();
    // The parameters are checked against their limits first; a refused value stops Set before the
    // host is asked.
    if (!configuration || !Accepts(Parameters.FirstRefusal())) return;
    const bool set = Host.ChangeModel(Commands.Describe("Set", configuration->Name),
                                      [&](COutbraxDoc&) { Parameters.Apply(*configuration); });
    // The fields show what was stored.
    if (set) ShowConfiguration(*configuration);
}

void CRunConfigurationPanel::WriteFlag(const FlagBox& flag)
{
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    // The label is trimmed for the action text: "Show on panel " gives "Set Show on panel of"
    // followed by the configuration.
    const bool written = Host.ChangeModel(Describe("Set " + flag.Box->text().trimmed(), "of"),
                                          [&](COutbraxDoc&) { flag.Flag(*configuration) = flag.Box->isChecked(); });
    // A refused click puts the box back to what the configuration holds.
    if (!written) flag.Box->setChecked(flag.Flag(*configuration));
}

template <class Item, class Records>
void CRunConfigurationPanel::AddPicked(const QString& picked, const Records& records,
                                       std::list<Item> CRunConfiguration::*items, const EntryGroupLayout& layout)
{
    const std::string name = picked.toStdString();
    // A name that is not one of the model's records adds nothing, and the host is not called.
    if (records.IsEmpty() || !records.FindByName(name)) return;
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    Host.ChangeModel(Describe(QString("Add ") + layout.Noun + ' ' + picked, "to"), [&](COutbraxDoc&) {
        std::list<Item>& entries = (*configuration).*items;
        CUserDialogs& dialogs = CUserDialogs::Current();
        // A response list that already has an entry refuses another, with two beeps around a
        // status message. The callback returns false here and for a name already present.
        if (layout.OnlyOne && !entries.empty()) {
            dialogs.Beep();
            Host.ShowStatus("Only one response allowed");
            dialogs.Beep();
            return false;
        }
        if (HasEntry(entries, name)) {
            dialogs.Beep();
            return false;
        }
        // New entries go at the end, built from the name alone.
        entries.emplace_back(name);
        return true;
    });
}

template <class Item, class Records>
void CRunConfigurationPanel::AddAll(const Records& records, std::list<Item> CRunConfiguration::*items,
                                    const QString& noun)
{
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    // Records A, B, C and entries B give entries B, A, C. The callback returns false when every
    // name was already there.
    Host.ChangeModel(Describe("Add All " + noun + 's', "to"), [&](COutbraxDoc&) {
        std::list<Item>& entries = (*configuration).*items;
        bool added = false;
        for (const auto& record : records) {
            if (HasEntry(entries, record->Name)) continue;
            entries.emplace_back(record->Name);
            added = true;
        }
        return added;
    });
}

template <class Item>
void CRunConfigurationPanel::RemoveSelected(const QTreeWidget* tree, std::list<Item> CRunConfiguration::*items,
                                            const QString& noun)
{
    // Only the first selected tree item is used.
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    if (selected.isEmpty()) return;
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    Host.ChangeModel(Describe("Remove " + noun + ' ' + selected.first()->text(0), "from"), [&](COutbraxDoc&) {
        // Top-level items carry the entry names in column 0; an item with a parent is one of the
        // detail lines built by the Add*Item helpers.
        if (selected.first()->parent() != nullptr) {
            // Only a whole entry can be removed, not a detail of it.
            CUserDialogs::Current().Beep();
            return false;
        }
        std::list<Item>& entries = (*configuration).*items;
        const auto entry = FindEntry(entries, selected.first()->text(0).toStdString());
        // A name not in the list removes nothing, and the callback returns false.
        if (entry == entries.end()) return false;
        entries.erase(entry);
        return true;
    });
}

template <class Item, class Records, class Record>
void CRunConfigurationPanel::RebuildTree(QTreeWidget* tree, std::list<Item> CRunConfiguration::*items,
                                         Records COutbraxDoc::*records, void (*addItem)(QTreeWidget*, const Record&))
{
    tree->clear();
    const auto configuration = Commands.Selected();
    if (!configuration) return;
    const Records& definitions = Doc()->*records;
    // Entries whose name has no record in the model are left out of the tree but stay in the
    // configuration.
    for (const Item& entry : (*configuration).*items) {
        if (const auto record = definitions.FindByName(entry.Name)) addItem(tree, *record);
    }
    // Every level is expanded, so the details show without clicking.
    tree->expandAll();
}

void CRunConfigurationPanel::BuildVectorTree()
{
    RebuildTree(VectorTree, &CRunConfiguration::ConfigVectors, &COutbraxDoc::Vectors, AddVectorItem);
}

void CRunConfigurationPanel::BuildResponseTree()
{
    RebuildTree(ResponseTree, &CRunConfiguration::ConfigResponses, &COutbraxDoc::Responses, AddResponseItem);
}

void CRunConfigurationPanel::BuildAreaTree()
{
    RebuildTree(AreaTree, &CRunConfiguration::ConfigAreas, &COutbraxDoc::Areas, AddAreaItem);
}

void CRunConfigurationPanel::RunChosenConfiguration()
{
    const auto configuration = Commands.Selected();
    // Without a selected configuration the user is told to choose one, and the host is not asked
    // to run.
    if (!configuration) {
        CUserDialogs::Current().Tell(this, "Choose a configuration in the list first, then Run ... again.",
                                     DialogIcon::Information);
        return;
    }
    Host.RunConfiguration(configuration);
}
