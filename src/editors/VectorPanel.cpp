#include "VectorPanel.h"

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
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "ArrowButton.h"
#include "DefinitionColumn.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"
#include "VectorEditorIds.h"

namespace Id = VectorEditorIds;
namespace Limits = FieldLimits::Vector;

using FormControls::Note;

namespace {

// What a line of the tree shows, kept with the line so that a click is
// told apart by the line's place and not by its text, which may be a name.
enum class Line { Vector, Cycles, Delay, Disease, Area, Location, Value };
constexpr int LineRole = Qt::UserRole;

const QString AreaPrefix = QStringLiteral("Area: ");
const QString LocationPrefix = QStringLiteral("Loc: ");

QTreeWidgetItem* AddLine(QTreeWidgetItem* parent, const QString& text, Line line)
{
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, LineRole, static_cast<int>(line));
    return item;
}

Line LineOf(const QTreeWidgetItem* item) { return static_cast<Line>(item->data(0, LineRole).toInt()); }

// The name an "Area: " or "Loc: " line shows after its prefix.
QString NameOn(const QTreeWidgetItem* item, const QString& prefix) { return item->text(0).mid(prefix.size()); }

// Cycles of 0 or less mean the vector is applied in every cycle.
QString CyclesText(int cycles)
{
    return "Cycles: " + (cycles <= 0 ? QStringLiteral("Continuous") : FormControls::IntegerText(cycles));
}

QString ValueText(const VectorAreaLocationsItem& pair)
{
    if (pair.VectorType == VectorAreaLocationsItem::ForcedFraction)
        return "Fraction: " + FormControls::RealText(pair.FractionInfectedPerCycle);
    return "Count: " + FormControls::IntegerText(pair.CountInfectedPerCycle);
}

// "Westport/home": the area and location of a vector's pair.
QString PairName(const VectorAreaLocationsItem& pair)
{
    return QString::fromStdString(pair.VectorAreaName) + '/' + QString::fromStdString(pair.VectorLocationName);
}

// The text of the chosen entry of a list, or none.
std::optional<QString> Chosen(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    return selected.first()->text();
}

} // namespace

CVectorPanel::CVectorPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* columns = new QHBoxLayout(this);
    columns->addWidget(BuildVectorColumn(), 2);
    columns->addWidget(BuildPairColumn(), 3);
    BindFields();

    Commands.Attach(Vectors, [this] { LoadSelected(); });
    Commands.FillList();
    FillDiseaseList();
    FillAreaList();
    EnablePairControls(false);
    BuildTree();
}

QWidget* CVectorPanel::BuildVectorColumn()
{
    auto* column =
        new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Vectors, Id::Delete, 0}, "Vector", "Delete Vector");
    NewName = column->NewName();
    Vectors = column->Names();
    QPushButton* create = column->NewButton();
    QPushButton* remove = column->DeleteButton();
    Diseases = FormControls::DropDown(column, Id::Disease);
    auto* disease = new QFormLayout;
    disease->addRow("Disease ", Diseases);

    QGridLayout* layout = column->Grid();
    const int row = column->NextRow();
    layout->addLayout(disease, row, 0, 1, 2);
    layout->addWidget(BuildApplicationGroup(column), row + 1, 0, 1, 2);
    layout->addWidget(Note(column, "A vector is a startup parameter. It is used to model initial conditions, such as "
                                   "first known cases, or to model the effect of passing disease from an animal "
                                   "population, such as occurs with mosquito borne infections from birds."),
                      row + 2, 0, 1, 2);

    // Configurations that name a deleted vector keep the name until their
    // editor or the check before a run cleans it.
    connect(create, &QPushButton::clicked, this, [this] { Commands.New(NewName->text()); });
    connect(remove, &QPushButton::clicked, this, [this] { Commands.Delete(); });
    connect(Vectors, &QListWidget::itemSelectionChanged, this, &CVectorPanel::LoadSelected);
    connect(Diseases, &QComboBox::activated, this, &CVectorPanel::DiseasePicked);
    return column;
}

QGroupBox* CVectorPanel::BuildApplicationGroup(QWidget* parent)
{
    QGroupBox* group = FormControls::Group(parent, "Vector Application Parameters");
    Cycles = FormControls::Edit(group, Id::Cycles);
    Continuous = FormControls::CheckBox(group, Id::Continuous, "Continuous Application");
    QPushButton* set = FormControls::Button(group, Id::SetCycles, "Set ");

    auto* layout = new QFormLayout(group);
    layout->addRow("Number of Cycles", Cycles);
    layout->addRow("Delay number of cycles", FormControls::Edit(group, Id::Delay));
    layout->addRow(Continuous);
    layout->addRow(set);

    connect(Continuous, &QCheckBox::clicked, this, &CVectorPanel::ContinuousClicked);
    connect(set, &QPushButton::clicked, this, &CVectorPanel::SetCycles);
    return group;
}

// The tree on top, the arrows under it, then the areas and their locations
// from which the arrows take a pair, and the values of the chosen pair.
QWidget* CVectorPanel::BuildPairColumn()
{
    auto* column = new QWidget(this);
    auto* treeLabel =
        new QLabel("Vector InfectionTree - specifies area and location to force infection occurence.", column);
    treeLabel->setWordWrap(true);
    Tree = FormControls::Tree(column, Id::Tree);
    Areas = FormControls::NameList(column, Id::Areas);
    Locations = FormControls::NameList(column, Id::Locations);

    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(treeLabel, 0, 0, 1, 2);
    layout->addWidget(Tree, 1, 0, 1, 2);
    layout->addWidget(BuildArrowRow(column), 2, 0, 1, 2);
    layout->addWidget(new QLabel("Areas", column), 3, 0);
    layout->addWidget(new QLabel("Locations for area", column), 3, 1);
    layout->addWidget(Areas, 4, 0);
    layout->addWidget(Locations, 4, 1);
    layout->addWidget(BuildValueGroup(column), 5, 0, 1, 2);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(4, 2);

    connect(Tree, &QTreeWidget::itemClicked, this, &CVectorPanel::TreeItemClicked);
    connect(Areas, &QListWidget::itemSelectionChanged, this, &CVectorPanel::AreaChosen);
    connect(Locations, &QListWidget::itemSelectionChanged, this, &CVectorPanel::LocationChosen);
    return column;
}

QWidget* CVectorPanel::BuildArrowRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* add = new CArrowButton(CArrowButton::Direction::Up, row);
    add->setObjectName(Ids::Name(Id::AddPair));
    add->setToolTip("Add the chosen area and location to the vector");
    auto* remove = new CArrowButton(CArrowButton::Direction::Down, row);
    remove->setObjectName(Ids::Name(Id::RemovePair));
    remove->setToolTip("Remove the chosen area and location from the vector");

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(add);
    layout->addWidget(remove);
    layout->addStretch(1);

    connect(add, &QPushButton::clicked, this, &CVectorPanel::AddPair);
    connect(remove, &QPushButton::clicked, this, &CVectorPanel::RemovePair);
    return row;
}

QGroupBox* CVectorPanel::BuildValueGroup(QWidget* parent)
{
    QGroupBox* group = FormControls::Group(parent, "Location Infection per Cycle");
    CountChoice = FormControls::RadioButton(group, Id::CountChoice, "Forced infection count at location");
    Count = FormControls::Edit(group, Id::Count);
    RateChoice = FormControls::RadioButton(group, Id::RateChoice, "Forced infection rate at location");
    Rate = FormControls::Edit(group, Id::Rate);
    QPushButton* set = FormControls::Button(group, Id::SetPair, "Set ");

    auto* layout = new QGridLayout(group);
    layout->addWidget(CountChoice, 0, 0);
    layout->addWidget(Count, 0, 1);
    layout->addWidget(RateChoice, 1, 0);
    layout->addWidget(Rate, 1, 1);
    layout->addWidget(set, 0, 2, 2, 1);

    // The two buttons share the group, so checking one clears the other.
    connect(CountChoice, &QRadioButton::clicked, this, &CVectorPanel::EnableValueEdits);
    connect(RateChoice, &QRadioButton::clicked, this, &CVectorPanel::EnableValueEdits);
    connect(set, &QPushButton::clicked, this, &CVectorPanel::SetPair);
    return group;
}

// The cycles field shows nothing, and "Continuous Application" is checked,
// for a vector that acts to the end of the run. "Set " takes a cycles text
// above 0 as the number of cycles; 0 or less, or no text, means the vector
// acts to the end of the run, which is stored as -1. The box changes the
// field only when clicked.
void CVectorPanel::BindFields()
{
    VectorFields
        .Custom(
            [this](const CVector& v) {
                const int cycles = v.IDAR_NumberOfCyclesToOperate;
                Cycles->setText(v.IsContinuous() ? QString() : FormControls::IntegerText(cycles));
            },
            [this](CVector& v) {
                const int cycles = FormControls::IntegerOf(Cycles->text());
                v.IDAR_NumberOfCyclesToOperate = cycles > 0 ? cycles : -1;
            },
            [this] { Cycles->clear(); },
            [this]() -> std::optional<CFieldRefusal> {
                if (Cycles->text().trimmed().isEmpty()) return std::nullopt;
                return CFieldRefusal::Of(Cycles, Limits::Cycles);
            })
        .Custom([this](const CVector& v) { FormControls::SetChecked(Continuous, v.IsContinuous()); },
                [](CVector&) {}, [this] { FormControls::SetChecked(Continuous, false); })
        .Integer(Id::Delay, &CVector::NumberOfCyclesToDelay, Limits::Delay);

    // With no vector the rate is emptied; the count and the radio buttons
    // keep their state.
    PairFields.Real(Id::Rate, &VectorAreaLocationsItem::FractionInfectedPerCycle, Limits::Rate)
        .Integer(Id::Count, &VectorAreaLocationsItem::CountInfectedPerCycle, Limits::Count,
                 CFormFields<VectorAreaLocationsItem>::Kept)
        .Custom(
            [this](const VectorAreaLocationsItem& p) {
                (p.VectorType == VectorAreaLocationsItem::ForcedCount ? CountChoice : RateChoice)->setChecked(true);
            },
            [this](VectorAreaLocationsItem& p) {
                p.VectorType = RateChoice->isChecked() ? VectorAreaLocationsItem::ForcedFraction
                                                       : VectorAreaLocationsItem::ForcedCount;
            });
}

void CVectorPanel::ReloadDefinitions(DefinitionKind kind)
{
    switch (kind) {
    case DefinitionKind::Diseases: {
        // The disease shown stays shown while it is still in the model.
        const QString shown = Diseases->currentIndex() >= 0 ? Diseases->currentText() : QString();
        FillDiseaseList();
        if (!shown.isNull()) FormControls::ChoosePosition(Diseases, Diseases->findText(shown));
        break;
    }
    case DefinitionKind::Areas:
        FillAreaList();
        FillLocationList();
        EnablePairControls(false);
        BuildTree();
        break;
    case DefinitionKind::Locations: {
        const std::optional<QString> location = Chosen(Locations);
        FillLocationList(location.value_or(QString()));
        if (!Chosen(Locations)) EnablePairControls(false);
        BuildTree();
        break;
    }
    default: break;
    }
}

void CVectorPanel::ReloadAll()
{
    const std::optional<QString> location = Chosen(Locations);
    FillDiseaseList();
    FillAreaList(Chosen(Areas).value_or(QString()));
    FillLocationList(location.value_or(QString()));
    Commands.Reload();
}

// With no diseases in the model the list keeps what it shows.
void CVectorPanel::FillDiseaseList()
{
    const COutbraxDoc* doc = Host.Model();
    if (!doc) {
        CUserDialogs::Current().Tell(
            this, "No model is open, unable to load diseases to allow definition of disease vectors.");
        return;
    }
    if (doc->Diseases.IsEmpty()) return;
    EditorLists::FillPicker(Diseases, EditorLists::NamesOf(doc->Diseases));
}

void CVectorPanel::FillAreaList(const QString& selected)
{
    const COutbraxDoc* doc = Host.Model();
    EditorLists::FillNameList(Areas, doc ? EditorLists::NamesOf(doc->Areas) : QStringList(), selected);
}

// Every location of the area, transport node or not; an entry whose
// location was deleted from the model is left out.
void CVectorPanel::FillLocationList(const QString& selected)
{
    QStringList names;
    const COutbraxDoc* doc = Host.Model();
    const std::optional<QString> areaName = Chosen(Areas);
    if (doc && areaName) {
        if (const auto area = doc->Areas.FindByName(areaName->toStdString())) {
            for (const LocationsForAreaItem& entry : area->LocationsForArea) {
                if (entry.Location.IsIn(doc->Locations)) names.append(QString::fromStdString(entry.Name()));
            }
        }
    }
    EditorLists::FillNameList(Locations, names, selected);
}

std::shared_ptr<CVector> CVectorPanel::SelectedVector() const { return Commands.Selected(); }

VectorAreaLocationsItem* CVectorPanel::ChosenPair(CVector& vector) const
{
    const std::optional<QString> area = Chosen(Areas);
    const std::optional<QString> location = Chosen(Locations);
    if (!area || !location) return nullptr;
    return vector.FindAreaLocation(area->toStdString(), location->toStdString());
}

void CVectorPanel::LoadSelected()
{
    EnablePairControls(false);
    if (const auto vector = SelectedVector()) {
        ShowDisease(*vector);
        ShowChosenPair(*vector);
        VectorFields.Load(*vector);
    } else {
        FillDiseaseList();
        VectorFields.Clear();
        PairFields.Clear();
    }
    BuildTree();
}

// A disease name of one character or none counts as no disease.
void CVectorPanel::ShowDisease(const CVector& vector)
{
    const QString name = QString::fromStdString(vector.DiseaseName);
    const int position = Diseases->findText(name, Qt::MatchFixedString);
    if (position < 0 && name.size() > 1)
        CUserDialogs::Current().Tell(this, "Disease not found in current diseases list. . ");
    if (name.size() < 2)
        FillDiseaseList();
    else
        FormControls::ChoosePosition(Diseases, position);
}

void CVectorPanel::ShowChosenPair(CVector& vector)
{
    EnablePairControls(false);
    const COutbraxDoc* doc = Host.Model();
    const VectorAreaLocationsItem* pair = ChosenPair(vector);
    if (!doc || !pair || !doc->Areas.FindByName(pair->VectorAreaName) ||
        !doc->Locations.FindByName(pair->VectorLocationName))
        return;
    PairFields.Load(*pair);
    EnablePairControls(true);
}

void CVectorPanel::EnablePairControls(bool enabled)
{
    CountChoice->setEnabled(enabled);
    RateChoice->setEnabled(enabled);
    EnableValueEdits();
}

void CVectorPanel::EnableValueEdits()
{
    const bool enabled = CountChoice->isEnabled();
    Count->setEnabled(enabled && CountChoice->isChecked());
    Rate->setEnabled(enabled && RateChoice->isChecked());
}

// Every vector with its settings and pairs. The line selected is the
// selected vector's, or its line of the chosen area, or the line of the
// chosen location under one of those.
void CVectorPanel::BuildTree()
{
    const QSignalBlocker quiet(Tree);
    Tree->clear();
    const COutbraxDoc* doc = Host.Model();
    if (!doc) return;
    const auto selected = SelectedVector();
    const std::optional<QString> area = Chosen(Areas);
    const std::optional<QString> location = Chosen(Locations);
    QTreeWidgetItem* shown = nullptr;
    for (const auto& vector : doc->Vectors) {
        auto* top = new QTreeWidgetItem(Tree, QStringList{QString::fromStdString(vector->Name)});
        top->setData(0, LineRole, static_cast<int>(Line::Vector));
        AddLine(top, CyclesText(vector->IDAR_NumberOfCyclesToOperate), Line::Cycles);
        AddLine(top, "Delay: " + FormControls::IntegerText(vector->NumberOfCyclesToDelay), Line::Delay);
        AddLine(top, QString::fromStdString(vector->DiseaseName), Line::Disease);
        QTreeWidgetItem* areaLine = nullptr;
        QTreeWidgetItem* locationLine = nullptr;
        for (const VectorAreaLocationsItem& pair : vector->VectorAreaLocations) {
            const QString areaName = QString::fromStdString(pair.VectorAreaName);
            const QString locationName = QString::fromStdString(pair.VectorLocationName);
            QTreeWidgetItem* areaItem = AddLine(top, AreaPrefix + areaName, Line::Area);
            QTreeWidgetItem* locationItem = AddLine(areaItem, LocationPrefix + locationName, Line::Location);
            AddLine(locationItem, ValueText(pair), Line::Value);
            if (area && areaName == *area) {
                if (!areaLine) areaLine = areaItem;
                if (!locationLine && location && locationName == *location) locationLine = locationItem;
            }
        }
        if (vector == selected && !shown) shown = locationLine ? locationLine : areaLine ? areaLine : top;
    }
    Tree->expandAll();
    if (shown) Tree->setCurrentItem(shown);
}

void CVectorPanel::DiseasePicked(int position)
{
    if (const auto vector = SelectedVector()) {
        const std::string picked = Diseases->itemText(position).toStdString();
        const bool changed = Host.ChangeModel("Set Disease of " + Commands.Named(vector->Name),
                                              [&](COutbraxDoc&) { vector->DiseaseName = picked; });
        // A refused pick goes back to the vector's disease.
        if (!changed) ShowDisease(*vector);
    }
    BuildTree();
}

// Checked: acts to the end of the run (-1); cleared: acts one cycle.
void CVectorPanel::ContinuousClicked(bool checked)
{
    if (const auto vector = SelectedVector())
        Host.ChangeModel("Set Continuous Application of " + Commands.Named(vector->Name),
                         [&](COutbraxDoc&) { vector->IDAR_NumberOfCyclesToOperate = checked ? -1 : 1; });
    LoadSelected();
}

// A refused change keeps what was typed, to be set once the run is paused.
void CVectorPanel::SetCycles()
{
    const auto vector = SelectedVector();
    if (vector && !Accepts(VectorFields.FirstRefusal())) return;
    if (vector && !Host.ChangeModel("Set Cycles of " + Commands.Named(vector->Name),
                                    [&](COutbraxDoc&) { VectorFields.Apply(*vector); }))
        return;
    LoadSelected();
}

void CVectorPanel::AreaChosen()
{
    EnablePairControls(false);
    FillLocationList();
    BuildTree();
}

void CVectorPanel::LocationChosen() { LoadSelected(); }

// A pair once added shows its values at once, ready to be set.
void CVectorPanel::AddPair()
{
    const COutbraxDoc* doc = Host.Model();
    if (doc && !doc->Vectors.IsEmpty()) {
        const auto vector = SelectedVector();
        const std::optional<QString> area = Chosen(Areas);
        const std::optional<QString> location = Chosen(Locations);
        if (!Chosen(Vectors)) {
            CUserDialogs::Current().Beep();
        } else if (vector && area && location) {
            if (ChosenPair(*vector)) {
                CUserDialogs::Current().Beep();
            } else if (Host.ChangeModel("Add " + *area + '/' + *location + " to " + Commands.Named(vector->Name),
                                        [&](COutbraxDoc&) {
                                            vector->AddAreaLocation(area->toStdString(), location->toStdString());
                                        })) {
                ShowChosenPair(*vector);
            }
        }
    }
    BuildTree();
}

void CVectorPanel::RemovePair()
{
    const COutbraxDoc* doc = Host.Model();
    const auto vector = doc && !doc->Vectors.IsEmpty() ? SelectedVector() : nullptr;
    if (vector && Chosen(Areas) && Chosen(Locations)) {
        if (VectorAreaLocationsItem* pair = ChosenPair(*vector))
            Host.ChangeModel("Remove " + PairName(*pair) + " from " + Commands.Named(vector->Name),
                             [&](COutbraxDoc&) { vector->RemoveAreaLocation(pair); });
        else
            CUserDialogs::Current().Beep();
    }
    LoadSelected();
}

void CVectorPanel::SetPair()
{
    const auto vector = SelectedVector();
    if (vector && Chosen(Areas) && Chosen(Locations)) {
        if (VectorAreaLocationsItem* pair = ChosenPair(*vector)) {
            if (!Accepts(PairFields.FirstRefusal())) return;
            if (Host.ChangeModel("Set " + PairName(*pair) + " of " + Commands.Named(vector->Name),
                                 [&](COutbraxDoc&) { PairFields.Apply(*pair); }))
                ShowChosenPair(*vector);
        } else {
            CUserDialogs::Current().Beep();
            CUserDialogs::Current().Tell(
                this, "You need to add the location using the upward pointing arrow before setting it.. ");
        }
    }
    BuildTree();
}

// A value line (count or fraction) and a location line choose their area
// and location, an area line its area, as if the user picked them in the
// lists; other lines only lock the value controls. The names are read
// before choosing, since choosing rebuilds the tree.
void CVectorPanel::TreeItemClicked(QTreeWidgetItem* item)
{
    std::optional<QString> area;
    std::optional<QString> location;
    switch (LineOf(item)) {
    case Line::Value:
        location = NameOn(item->parent(), LocationPrefix);
        area = NameOn(item->parent()->parent(), AreaPrefix);
        break;
    case Line::Location:
        location = NameOn(item, LocationPrefix);
        area = NameOn(item->parent(), AreaPrefix);
        break;
    case Line::Area: area = NameOn(item, AreaPrefix); break;
    default: EnablePairControls(false); return;
    }
    Choose(Areas, *area);
    AreaChosen();
    if (!location) return;
    Choose(Locations, *location);
    LocationChosen();
}

void CVectorPanel::Choose(QListWidget* list, const QString& name)
{
    const QSignalBlocker quiet(list);
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty())
        list->clearSelection();
    else
        list->setCurrentItem(found.first());
}
