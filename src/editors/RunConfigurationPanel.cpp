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
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "EditorHost.h"
#include "EditorLists.h"
#include "ModelText.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const std::string& text)
{
    return new QTreeWidgetItem(parent, QStringList{Text(text)});
}

QTreeWidget* AddTree(QWidget* parent, const char* id)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(id);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}

QPushButton* AddButton(QWidget* parent, const QString& text, const char* id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(id);
    return button;
}

QLineEdit* AddEdit(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    return edit;
}

QComboBox* AddPicker(QWidget* parent, const char* id)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(id);
    picker->setEditable(false);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return picker;
}

template <class Item>
auto FindEntry(std::list<Item>& entries, const std::string& name)
{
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
    return alertType >= 0 && alertType < static_cast<int>(names.size()) ? names[alertType] : "";
}

std::string DetectionText(int detectionType)
{
    static const std::array<const char*, 3> names{"None", "Symptoms", "Instrumentation"};
    return detectionType >= 0 && detectionType < static_cast<int>(names.size()) ? names[detectionType] : "";
}

void AddVectorItem(QTreeWidget* tree, const CVector& vector)
{
    auto* top = new QTreeWidgetItem(tree, QStringList{Text(vector.Name)});
    const int cycles = vector.IDAR_NumberOfCyclesToOperate;
    AddChild(top, "Cycles: " + (cycles == 0 ? std::string("Continuous") : ModelText::FormatInteger(cycles)));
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
    layout->addLayout(bottom, 1);

    FillConfigurationList();
    ReloadVectors();
    ReloadResponses();
    ReloadAreas();
}

QWidget* CRunConfigurationPanel::BuildConfigurationGroup()
{
    auto* group = new QWidget(this);
    NewName = AddEdit(group, "id1135");
    QPushButton* create = AddButton(group, "New", "id1138");
    Configurations = new QListWidget(group);
    Configurations->setObjectName("id1136");
    Configurations->setSelectionMode(QAbstractItemView::SingleSelection);
    QPushButton* remove = AddButton(group, "Delete Configuration", "id1137");

    auto* layout = new QGridLayout(group);
    layout->addWidget(NewName, 0, 0);
    layout->addWidget(create, 0, 1);
    layout->addWidget(Configurations, 1, 0, 1, 2);
    layout->addWidget(remove, 2, 0, 1, 2);

    connect(create, &QPushButton::clicked, this, &CRunConfigurationPanel::NewConfiguration);
    connect(remove, &QPushButton::clicked, this, &CRunConfigurationPanel::DeleteConfiguration);
    connect(Configurations, &QListWidget::itemSelectionChanged, this, &CRunConfigurationPanel::LoadConfiguration);
    return group;
}

QWidget* CRunConfigurationPanel::BuildParameterGroup()
{
    auto* group = new QGroupBox("Run parameters", this);
    CyclesForRun = AddEdit(group, "id1131");
    CyclesPerDay = AddEdit(group, "id1132");
    DisplayInterval = AddEdit(group, "id1129");
    QPushButton* set = AddButton(group, "Set ", "id1139");

    auto* layout = new QFormLayout(group);
    layout->addRow("Number of Cycles for Run", CyclesForRun);
    layout->addRow("Number of Cycles per Day", CyclesPerDay);
    layout->addRow("Display Interval For Run", DisplayInterval);
    layout->addRow(set);
    layout->addRow(AddFlagBox("Show on panel ", "id1142", [](CRunConfiguration& c) -> bool& { return c.ShowPanel; }));
    layout->addRow(
        AddFlagBox("Write files to disk", "id1143", [](CRunConfiguration& c) -> bool& { return c.WriteFiles; }));

    connect(set, &QPushButton::clicked, this, &CRunConfigurationPanel::SetParameters);
    return group;
}

QWidget* CRunConfigurationPanel::BuildDisplayGroup()
{
    struct SeriesBox {
        const char* Label;
        const char* Id;
        CRunConfiguration::Series Series;
    };
    static const std::array<SeriesBox, CRunConfiguration::SeriesCount> boxes{{
        {"Population", "id1176", CRunConfiguration::ShowPopulation},
        {"Incubation", "id1177", CRunConfiguration::ShowIncubation},
        {"Prodromal", "id1178", CRunConfiguration::ShowProdromal},
        {"Manifestation", "id1179", CRunConfiguration::ShowManifestation},
        {"Chronic", "id1183", CRunConfiguration::ShowChronic},
        {"Immune", "id1180", CRunConfiguration::ShowImmune},
        {"Died from Disease", "id1181", CRunConfiguration::ShowDiseaseDead},
        {"Removed", "id1182", CRunConfiguration::ShowRemoved},
    }};
    auto* group = new QGroupBox("Display Options", this);
    auto* layout = new QVBoxLayout(group);
    for (const SeriesBox& box : boxes) {
        const auto series = box.Series;
        QCheckBox* check =
            AddFlagBox(box.Label, box.Id, [series](CRunConfiguration& c) -> bool& { return c.ChartSeries[series]; });
        // The label stands to the left of its box.
        check->setLayoutDirection(Qt::RightToLeft);
        layout->addWidget(check);
    }
    return group;
}

QCheckBox* CRunConfigurationPanel::AddFlagBox(const QString& label, const char* id,
                                              std::function<bool&(CRunConfiguration&)> flag)
{
    auto* box = new QCheckBox(label, this);
    box->setObjectName(id);
    Flags.push_back({box, std::move(flag)});
    const std::size_t index = Flags.size() - 1;
    connect(box, &QCheckBox::clicked, this, [this, index] { WriteFlag(Flags[index]); });
    return box;
}

QWidget* CRunConfigurationPanel::BuildVectorGroup()
{
    static const EntryGroupLayout layout{
        "Vectors active in run", "id1140", "Remove Vector", "id1133", "Select Vectors", "id1130", "id1144", false};
    return BuildEntryGroup(layout, &COutbraxDoc::Vectors, &CRunConfiguration::ConfigVectors, VectorTree,
                           VectorPicker, &CRunConfigurationPanel::BuildVectorTree);
}

QWidget* CRunConfigurationPanel::BuildResponseGroup()
{
    static const EntryGroupLayout layout{"Responses active in run", "id1146", "Remove Response", "id1147",
                                         "Select Responses", "id1148", nullptr, true};
    return BuildEntryGroup(layout, &COutbraxDoc::Responses, &CRunConfiguration::ConfigResponses, ResponseTree,
                           ResponsePicker, &CRunConfigurationPanel::BuildResponseTree);
}

QWidget* CRunConfigurationPanel::BuildAreaGroup()
{
    static const EntryGroupLayout layout{
        "Areas active in run", "id1141", "Remove Area", "id1134", "Select Areas", "id1128", "id1145", false};
    return BuildEntryGroup(layout, &COutbraxDoc::Areas, &CRunConfiguration::ConfigAreas, AreaTree, AreaPicker,
                           &CRunConfigurationPanel::BuildAreaTree);
}

template <class Item, class Records>
QWidget* CRunConfigurationPanel::BuildEntryGroup(const EntryGroupLayout& layout, Records COutbraxDoc::*records,
                                                 std::list<Item> CRunConfiguration::*items, QTreeWidget*& tree,
                                                 QComboBox*& picker, void (CRunConfigurationPanel::*rebuild)())
{
    auto* group = new QGroupBox(layout.Title, this);
    tree = AddTree(group, layout.TreeId);
    picker = AddPicker(group, layout.PickerId);
    QPushButton* remove = AddButton(group, layout.RemoveText, layout.RemoveId);

    auto* grid = new QGridLayout(group);
    grid->addWidget(tree, 0, 0, 1, 2);
    grid->addWidget(remove, 1, 0, 1, 2);
    grid->addWidget(new QLabel(layout.PickLabel, group), 2, 0);
    grid->addWidget(picker, 2, 1);

    QTreeWidget* shown = tree;
    QComboBox* choices = picker;
    connect(remove, &QPushButton::clicked, this, [this, shown, items, rebuild] {
        RemoveSelected(shown, items);
        (this->*rebuild)();
    });
    connect(picker, &QComboBox::activated, this, [this, choices, records, items, rebuild, layout](int index) {
        if (Doc()) AddPicked(choices->itemText(index), Doc()->*records, items, layout.OnlyOne);
        (this->*rebuild)();
    });
    if (layout.AddAllId) {
        QPushButton* addAll = AddButton(group, "Add all ", layout.AddAllId);
        grid->addWidget(addAll, 3, 0, 1, 2);
        connect(addAll, &QPushButton::clicked, this, [this, records, items, rebuild] {
            if (Doc()) AddAll(Doc()->*records, items);
            (this->*rebuild)();
        });
    }
    return group;
}

void CRunConfigurationPanel::ReloadVectors()
{
    EditorLists::FillPicker(VectorPicker, Doc() ? EditorLists::NamesOf(Doc()->Vectors) : QStringList());
    BuildVectorTree();
}

void CRunConfigurationPanel::ReloadAreas()
{
    EditorLists::FillPicker(AreaPicker, Doc() ? EditorLists::NamesOf(Doc()->Areas) : QStringList());
    BuildAreaTree();
}

void CRunConfigurationPanel::ReloadResponses()
{
    EditorLists::FillPicker(ResponsePicker, Doc() ? EditorLists::NamesOf(Doc()->Responses) : QStringList());
    BuildResponseTree();
}

void CRunConfigurationPanel::FillConfigurationList(const QString& selected)
{
    EditorLists::FillNameList(Configurations, Doc() ? EditorLists::NamesOf(Doc()->Configurations) : QStringList(),
                              selected);
}

COutbraxDoc* CRunConfigurationPanel::Doc() const { return Host.Model(); }

QString CRunConfigurationPanel::SelectedConfigurationName() const
{
    return EditorLists::SelectedText(Configurations);
}

std::shared_ptr<CRunConfiguration> CRunConfigurationPanel::SelectedConfiguration() const
{
    if (!Doc() || Doc()->Configurations.IsEmpty() || Configurations->selectedItems().isEmpty()) return nullptr;
    return Doc()->Configurations.FindByName(SelectedConfigurationName().toStdString());
}

std::shared_ptr<CRunConfiguration> CRunConfigurationPanel::ConfigurationToChange() const
{
    std::shared_ptr<CRunConfiguration> configuration = SelectedConfiguration();
    if (!configuration || !Host.MayChangeModel()) return nullptr;
    return configuration;
}

void CRunConfigurationPanel::LoadConfiguration()
{
    if (const auto configuration = SelectedConfiguration())
        ShowConfiguration(*configuration);
    else
        ShowNoConfiguration();
}

void CRunConfigurationPanel::ShowConfiguration(CRunConfiguration& configuration)
{
    BuildVectorTree();
    BuildResponseTree();
    BuildAreaTree();
    CyclesForRun->setText(Text(ModelText::FormatInteger(configuration.NumberOfCyclesForRun)));
    CyclesPerDay->setText(Text(ModelText::FormatInteger(configuration.NumberOfCyclesPerDay)));
    DisplayInterval->setText(Text(ModelText::FormatInteger(configuration.DisplayInterval)));
    for (const FlagBox& flag : Flags) flag.Box->setChecked(flag.Flag(configuration));
}

void CRunConfigurationPanel::ShowNoConfiguration()
{
    VectorTree->clear();
    ResponseTree->clear();
    AreaTree->clear();
    CyclesForRun->clear();
    CyclesPerDay->clear();
    DisplayInterval->clear();
    for (const FlagBox& flag : Flags) flag.Box->setChecked(false);
}

void CRunConfigurationPanel::NewConfiguration()
{
    COutbraxDoc* doc = Doc();
    if (!doc) return;
    const QString name = NewName->text();
    if (QListWidgetItem* taken = EditorLists::FindIgnoringCase(Configurations, name)) {
        const QSignalBlocker quiet(Configurations);
        Configurations->setCurrentItem(taken);
    } else {
        if (!Host.MayChangeModel()) return;
        doc->Configurations.AddTail(std::make_shared<CRunConfiguration>(name.toStdString()));
        FillConfigurationList(name);
        doc->SetModified();
    }
    LoadConfiguration();
}

void CRunConfigurationPanel::DeleteConfiguration()
{
    COutbraxDoc* doc = Doc();
    if (!doc || Configurations->selectedItems().isEmpty() || !Host.MayChangeModel()) return;
    if (const auto configuration = SelectedConfiguration())
        doc->Configurations.RemoveRecord(configuration.get());
    else
        CUserDialogs::Current().Tell(this, "Selected Configuration not found internally");
    FillConfigurationList();
    LoadConfiguration();
    doc->SetModified();
}

void CRunConfigurationPanel::SetParameters()
{
    const auto configuration = ConfigurationToChange();
    if (!configuration) return;
    configuration->NumberOfCyclesForRun = ModelText::ParseInteger(CyclesForRun->text().toStdString());
    configuration->NumberOfCyclesPerDay = ModelText::ParseInteger(CyclesPerDay->text().toStdString());
    configuration->DisplayInterval = ModelText::ParseInteger(DisplayInterval->text().toStdString());
    Doc()->SetModified();
}

void CRunConfigurationPanel::WriteFlag(const FlagBox& flag)
{
    const auto configuration = SelectedConfiguration();
    if (!configuration) return;
    if (!Host.MayChangeModel()) {
        // The click is refused: the box goes back to what the configuration holds.
        flag.Box->setChecked(flag.Flag(*configuration));
        return;
    }
    flag.Flag(*configuration) = flag.Box->isChecked();
    Doc()->SetModified();
}

template <class Item, class Records>
void CRunConfigurationPanel::AddPicked(const QString& picked, const Records& records,
                                       std::list<Item> CRunConfiguration::*items, bool onlyOne)
{
    const std::string name = picked.toStdString();
    if (records.IsEmpty() || !records.FindByName(name)) return;
    const auto configuration = ConfigurationToChange();
    if (!configuration) return;
    std::list<Item>& entries = (*configuration).*items;
    CUserDialogs& dialogs = CUserDialogs::Current();
    if (onlyOne && !entries.empty()) {
        dialogs.Beep();
        Host.ShowStatus("Only one response allowed");
        dialogs.Beep();
        return;
    }
    if (HasEntry(entries, name)) {
        dialogs.Beep();
        return;
    }
    entries.emplace_back(name);
    Doc()->SetModified();
}

template <class Item, class Records>
void CRunConfigurationPanel::AddAll(const Records& records, std::list<Item> CRunConfiguration::*items)
{
    const auto configuration = ConfigurationToChange();
    if (!configuration) return;
    std::list<Item>& entries = (*configuration).*items;
    bool added = false;
    for (const auto& record : records) {
        if (HasEntry(entries, record->Name)) continue;
        entries.emplace_back(record->Name);
        added = true;
    }
    if (added) Doc()->SetModified();
}

template <class Item>
void CRunConfigurationPanel::RemoveSelected(const QTreeWidget* tree, std::list<Item> CRunConfiguration::*items)
{
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    if (selected.isEmpty()) return;
    const auto configuration = ConfigurationToChange();
    if (!configuration) return;
    if (selected.first()->parent() != nullptr) {
        // Only a whole entry can be removed, not a detail of it.
        CUserDialogs::Current().Beep();
        return;
    }
    std::list<Item>& entries = (*configuration).*items;
    const auto entry = FindEntry(entries, selected.first()->text(0).toStdString());
    if (entry == entries.end()) return;
    entries.erase(entry);
    Doc()->SetModified();
}

template <class Item, class Records, class Record>
void CRunConfigurationPanel::RebuildTree(QTreeWidget* tree, std::list<Item> CRunConfiguration::*items,
                                         Records COutbraxDoc::*records, StaleEntries rule,
                                         void (*addItem)(QTreeWidget*, const Record&))
{
    tree->clear();
    const auto configuration = SelectedConfiguration();
    if (!configuration) return;
    const Records& definitions = Doc()->*records;
    std::list<Item>& entries = (*configuration).*items;
    for (auto it = entries.begin(); it != entries.end();) {
        const auto record = definitions.FindByName(it->Name);
        const bool drop = definitions.IsEmpty() ? rule == StaleEntries::DropAllWhenNoneLeft
                                                : !record && rule == StaleEntries::DropUnknown;
        if (drop) {
            it = entries.erase(it);
            continue;
        }
        if (record) addItem(tree, *record);
        ++it;
    }
    tree->expandAll();
}

void CRunConfigurationPanel::BuildVectorTree()
{
    RebuildTree(VectorTree, &CRunConfiguration::ConfigVectors, &COutbraxDoc::Vectors,
                StaleEntries::DropAllWhenNoneLeft, AddVectorItem);
}

void CRunConfigurationPanel::BuildResponseTree()
{
    RebuildTree(ResponseTree, &CRunConfiguration::ConfigResponses, &COutbraxDoc::Responses, StaleEntries::DropUnknown,
                AddResponseItem);
}

void CRunConfigurationPanel::BuildAreaTree()
{
    RebuildTree(AreaTree, &CRunConfiguration::ConfigAreas, &COutbraxDoc::Areas, StaleEntries::DropUnknown, AddAreaItem);
}

void CRunConfigurationPanel::RunChosenConfiguration()
{
    const auto configuration = SelectedConfiguration();
    if (!configuration) return;
    Doc()->SelectedConfigurationName = configuration->Name;
    Host.RequestRun();
}
