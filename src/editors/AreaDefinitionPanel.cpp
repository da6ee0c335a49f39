/*
 * Lays out the area editor from three built parts and wires them to the selected area, which it
 * gets from Commands. BindFields ties the population field and three custom loaders (group rows,
 * totals, location set) to CFormFields, so Fields.Load and Fields.Clear redraw the whole form in
 * one step. Group, location and override edits each run at once through Host.ChangeModel, then
 * redraw only what they touched. ApplyArea writes just the population, through Commands.Apply.
 * Selecting an area cleans it of deleted references before showing it.
 */
#include "AreaDefinitionPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <vector>

#include "AreaEditorIds.h"
#include "DefinitionColumn.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "NameCleaning.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace Id = AreaEditorIds;
namespace Limits = FieldLimits::Area;
using namespace FormControls;

namespace {

const QString NoAreaChosen = "An area must be active to edit area. Please select.";
const QString AreaNotFound = "Error - Area selected not found internally.";

// "Group children" or, for more than one, "All Groups".
QString Entries(const QString& noun, const QStringList& names)
{
    // Any count other than one gives the plural form. Callers pass only non-empty lists, so the
    // zero case never reaches a message.
    return names.size() == 1 ? noun + ' ' + names.first() : "All " + noun + 's';
}

// The columns of the group rows: title and width.
struct Column {
    const char* Title;
    int Width;
};
// The widths are minimums in pixels; Report widens a column to fit its title. The order must match
// the cells built in InsertGroupRow, where column 0 holds the name that sorting and selection
// read.
constexpr std::array<Column, 4> GroupColumns{{
    {"Group Name", 120},
    {"Population Fraction", 110},
    {"Removal Rate", 92},
    {"Addition Rate", 92},
}};

// A report of whole rows with grid lines, one row selected at a time, and
// left-aligned columns of fixed widths.
QTableWidget* Report(QWidget* parent, int id)
{
    // The report starts with no rows; InsertGroupRow adds each one in its sorted place.
    auto* report = new QTableWidget(0, static_cast<int>(GroupColumns.size()), parent);
    report->setObjectName(Ids::Name(id));
    report->setSelectionBehavior(QAbstractItemView::SelectRows);
    report->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; values change only through the override fields and their
    // Set buttons.
    report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report->setShowGrid(true);
    report->verticalHeader()->hide();
    report->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The last section is not stretched, so the fixed widths hold when the table grows.
    report->horizontalHeader()->setStretchLastSection(false);
    // A column is never narrower than its title.
    const QFontMetrics metrics = report->horizontalHeader()->fontMetrics();
    for (std::size_t column = 0; column < GroupColumns.size(); ++column) {
        const int at = static_cast<int>(column);
        const QString title = GroupColumns[column].Title;
        report->setHorizontalHeaderItem(at, new QTableWidgetItem(title));
        // The 16 pixels are padding around the title. For example, a title that measures 120
        // pixels in a column set to 110 gets max(110, 136) = 136.
        report->setColumnWidth(at, std::max(GroupColumns[column].Width, metrics.horizontalAdvance(title) + 16));
    }
    return report;
}

QStringList PickerEntries(const QComboBox* picker)
{
    QStringList entries;
    // Collects every entry in picker order; the "Add All" buttons pass this list.
    for (int index = 0; index < picker->count(); ++index) entries.append(picker->itemText(index));
    return entries;
}

} // namespace

// The Build methods run first because BindFields, the picker fills and Commands use the member
// pointers they set.
CAreaDefinitionPanel::CAreaDefinitionPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuildAreaColumn(), 0, 0);
    layout->addWidget(BuildLocationsGroup(), 1, 0);
    layout->addWidget(BuildGroupsGroup(), 0, 1, 2, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
    BindFields();

    FillGroupPicker();
    FillLocationPicker();
    Commands.Attach(Areas, [this] { LoadSelectedArea(); });
    Commands.FillList();
}

QWidget* CAreaDefinitionPanel::BuildAreaColumn()
{
    auto* column = new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Areas, Id::Delete, Id::Apply}, "Area",
                                         "Delete Area");
    NewName = column->NewName();
    Areas = column->Names();
    QPushButton* create = column->NewButton();
    QPushButton* remove = column->DeleteButton();
    QPushButton* apply = column->ApplyButton();
    Population = Edit(column, Id::Population);
    auto* population = new QLabel("Population:", column);
    population->setBuddy(Population);
    column->Grid()->addWidget(population, column->NextRow(), 0, 1, 2);
    column->Grid()->addWidget(Population, column->NextRow() + 1, 0, 1, 2);

    // Both buttons use the name as cleaned by TypedName, not the raw text.
    connect(create, &QPushButton::clicked, this, [this] { Commands.New(TypedName()); });
    connect(remove, &QPushButton::clicked, this, [this] { Commands.Delete(TypedName()); });
    connect(apply, &QPushButton::clicked, this, &CAreaDefinitionPanel::ApplyArea);
    // Each change of the area selection cleans and reloads the area.
    connect(Areas, &QListWidget::itemSelectionChanged, this, [this] { LoadSelectedArea(); });
    return column;
}

QGroupBox* CAreaDefinitionPanel::BuildGroupsGroup()
{
    QGroupBox* group = Group(this, "Groups");
    GroupPicker = DropDown(group, Id::GroupPicker);
    QPushButton* addAll = Button(group, Id::AddAllGroups, "Add All");
    GroupRows = Report(group, Id::GroupRows);
    QPushButton* remove = Button(group, Id::RemoveGroup, "Remove");
    FractionTotal = ReadOnlyEdit(group, Id::FractionTotal);
    RemovalTotal = ReadOnlyEdit(group, Id::RemovalTotal);
    AdditionTotal = ReadOnlyEdit(group, Id::AdditionTotal);
    auto* note = new QLabel("Removal and Addition rate totals account for group population fraction", group);
    note->setWordWrap(true);

    auto* picking = new QHBoxLayout;
    picking->addWidget(new QLabel("Available Groups", group));
    picking->addWidget(GroupPicker, 1);
    picking->addWidget(addAll);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel("Totals", group));
    totals->addWidget(FractionTotal);
    totals->addWidget(RemovalTotal);
    totals->addWidget(AdditionTotal);

    auto* layout = new QVBoxLayout(group);
    layout->addLayout(picking);
    layout->addWidget(GroupRows, 1);
    layout->addLayout(totals);
    layout->addWidget(note);
    layout->addWidget(remove, 0, Qt::AlignLeft);
    layout->addWidget(BuildOverrides(group));

    // Picking one group beeps and selects its row when the area already has it. "Add All" passes
    // false, so groups already present are skipped without a beep.
    connect(GroupPicker, &QComboBox::activated, this,
            [this](int index) { AddGroups({GroupPicker->itemText(index)}, true); });
    connect(addAll, &QPushButton::clicked, this, [this] { AddGroups(PickerEntries(GroupPicker), false); });
    connect(remove, &QPushButton::clicked, this, &CAreaDefinitionPanel::RemoveGroup);
    return group;
}

// The three override fields, each with the "Set" button that writes it to
// the group entry of the selected row.
QWidget* CAreaDefinitionPanel::BuildOverrides(QWidget* parent)
{
    // Limit gives both the label shown and the range the field text is checked against; Setter
    // writes the checked value into the entry.
    struct Override {
        int Field;
        int Set;
        const CFieldLimit* Limit;
        OverrideSetter Setter;
    };
    const std::array<Override, 3> overrides{{
        {Id::OverrideFraction, Id::SetFraction, &Limits::GroupFraction,
         [](GroupsForAreaItem& entry, float value) {
             // The fraction goes through SetPopulationFraction, which can refuse it; a refusal
             // only beeps. The removal and addition rates are assigned directly.
             if (!entry.SetPopulationFraction(value)) CUserDialogs::Current().Beep();
         }},
        {Id::OverrideRemoval, Id::SetRemoval, &Limits::GroupRemoval,
         [](GroupsForAreaItem& entry, float value) { entry.RemovalRate = value; }},
        {Id::OverrideAddition, Id::SetAddition, &Limits::GroupAddition,
         [](GroupsForAreaItem& entry, float value) { entry.AdditionRate = value; }},
    }};
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const Override& override : overrides) {
        QLineEdit* field = Edit(box, override.Field);
        QPushButton* set = Button(box, override.Set, "Set");
        layout->addWidget(new QLabel(QString::fromUtf8(override.Limit->Label()), box), row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(set, row, 2);
        connect(set, &QPushButton::clicked, this,
                [this, field, limit = override.Limit, setter = override.Setter] {
                    SetOverride(QString::fromUtf8(limit->Label()), field, *limit, setter);
                });
        ++row;
    }
    layout->setColumnStretch(1, 1);
    return box;
}

QGroupBox* CAreaDefinitionPanel::BuildLocationsGroup()
{
    QGroupBox* group = Group(this, "Locations");
    LocationPicker = DropDown(group, Id::LocationPicker);
    QPushButton* addAll = Button(group, Id::AddAllLocations, "Add All");
    LocationSet = NameList(group, Id::LocationSet);
    QPushButton* remove = Button(group, Id::RemoveLocation, "Remove Location from Set");

    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel("Locations Available", group), 0, 0, 1, 2);
    layout->addWidget(LocationPicker, 1, 0);
    layout->addWidget(addAll, 1, 1);
    layout->addWidget(new QLabel("Location Set for Area", group), 2, 0, 1, 2);
    layout->addWidget(LocationSet, 3, 0, 1, 2);
    layout->addWidget(remove, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(3, 1);

    // Locations follow the same pattern as groups, but a location already in the set is skipped
    // without a beep.
    connect(LocationPicker, &QComboBox::activated, this,
            [this](int index) { AddLocations({LocationPicker->itemText(index)}); });
    connect(addAll, &QPushButton::clicked, this, [this] { AddLocations(PickerEntries(LocationPicker)); });
    connect(remove, &QPushButton::clicked, this, &CAreaDefinitionPanel::RemoveLocation);
    return group;
}

// Only the population is applied; groups and locations change at once, and
// the override fields keep their text from area to area.
void CAreaDefinitionPanel::BindFields()
{
    // Each Custom takes a loader, an applier and a clearer. The appliers do nothing, so
    // Fields.Apply writes only the population, and Fields.Clear empties the rows, totals and
    // location set.
    Fields.Integer(Id::Population, &CArea::Population, Limits::Population)
        .Custom([this](const CArea& area) { ShowGroupRows(area); }, [](CArea&) {},
                [this] { GroupRows->setRowCount(0); })
        .Custom([this](const CArea& area) { ShowTotals(&area); }, [](CArea&) {}, [this] { ClearTotals(); })
        .Custom([this](const CArea& area) { ShowLocationSet(area); }, [](CArea&) {},
                [this] { LocationSet->clear(); });
}

void CAreaDefinitionPanel::ReloadDefinitions(DefinitionKind kind)
{
    // Any other kind of definition leaves both pickers as they are.
    if (kind == DefinitionKind::Groups) FillGroupPicker();
    if (kind == DefinitionKind::Locations) FillLocationPicker();
}

void CAreaDefinitionPanel::FillGroupPicker()
{
    const COutbraxDoc* doc = Host.Model();
    // Without a model the picker is emptied and the user is told, so no group can be picked.
    if (!doc) {
        GroupPicker->clear();
        CUserDialogs::Current().Tell(this, "No model is open, unable to load groups to allow definition of areas.");
        return;
    }
    EditorLists::FillPicker(GroupPicker, EditorLists::NamesOf(doc->Groups));
}

void CAreaDefinitionPanel::FillLocationPicker()
{
    const COutbraxDoc* doc = Host.Model();
    if (!doc) {
        LocationPicker->clear();
        CUserDialogs::Current().Tell(this,
                                     "No model is open, unable to load locations to allow definition of areas. ");
        return;
    }
    EditorLists::FillPicker(LocationPicker, EditorLists::NamesOf(doc->Locations));
}

void CAreaDefinitionPanel::ReloadAll()
{
    // The row name is read before refilling, because reloading the fields rebuilds the rows and
    // loses the selection. ShowSelectedArea is used rather than LoadSelectedArea so that no
    // cleaning change is made.
    const QString row = SelectedGroupName();
    FillGroupPicker();
    FillLocationPicker();
    Commands.FillList(Commands.SelectedName());
    ShowSelectedArea(row);
}

QString CAreaDefinitionPanel::TypedName() const
{
    return QString::fromStdString(CleanAreaName(NewName->text().toStdString()));
}

std::shared_ptr<CArea> CAreaDefinitionPanel::AreaToEdit()
{
    // An empty list selection and a selection that Commands cannot resolve get different messages.
    if (Areas->selectedItems().isEmpty()) {
        CUserDialogs::Current().Tell(this, NoAreaChosen);
        return nullptr;
    }
    auto area = Commands.Selected();
    if (!area) CUserDialogs::Current().Tell(this, AreaNotFound);
    return area;
}

void CAreaDefinitionPanel::LoadSelectedArea(const QString& keptRow)
{
    // Cleaning before showing keeps rows for deleted groups and locations off the form.
    if (const auto area = Commands.Selected()) CleanArea(*area);
    ShowSelectedArea(keptRow);
}

void CAreaDefinitionPanel::ShowSelectedArea(const QString& keptRow)
{
    const auto area = Commands.Selected();
    // With no area, the form is cleared and both pickers are refilled.
    if (!area) {
        Fields.Clear();
        FillGroupPicker();
        FillLocationPicker();
        return;
    }
    Fields.Load(*area);
    // An empty keptRow leaves no row selected after Fields.Load rebuilt the rows.
    if (!keptRow.isEmpty()) SelectGroupRow(keptRow);
}

// Dropping entries of deleted groups and locations changes the model, so it
// is made only when there is something to drop.
void CAreaDefinitionPanel::CleanArea(CArea& area)
{
    const COutbraxDoc* doc = Host.Model();
    // RefersToDeleted is checked first so that the host sees a change only when there is something
    // to drop. If the host refuses the change, the area is shown uncleaned.
    if (!doc || !area.RefersToDeleted(doc->Groups, doc->Locations)) return;
    Host.ChangeModel(Commands.Describe("Clean", area.Name),
                     [&](COutbraxDoc& model) { area.CleanDeletedReferences(model.Groups, model.Locations); });
}

void CAreaDefinitionPanel::ShowGroupRows(const CArea& area)
{
    // The rows are rebuilt from nothing; each entry goes to its sorted place.
    GroupRows->setRowCount(0);
    for (const GroupsForAreaItem& entry : area.GroupsForArea) InsertGroupRow(entry);
}

void CAreaDefinitionPanel::InsertGroupRow(const GroupsForAreaItem& entry)
{
    const QString name = QString::fromStdString(entry.Name());
    int row = 0;
    // A linear, case-insensitive scan. For example, with rows "adults" and "seniors", inserting
    // "Children" passes "adults" (less) and stops at "seniors" (not less), so it goes in at row 1.
    while (row < GroupRows->rowCount() &&
           QString::compare(GroupRows->item(row, 0)->text(), name, Qt::CaseInsensitive) < 0)
        ++row;
    const std::array<QString, GroupColumns.size()> cells{name, RealText(entry.GetPopulationFraction()),
                                                         RealText(entry.RemovalRate), RealText(entry.AdditionRate)};
    GroupRows->insertRow(row);
    for (std::size_t column = 0; column < cells.size(); ++column)
        GroupRows->setItem(row, static_cast<int>(column), new QTableWidgetItem(cells[column]));
}

void CAreaDefinitionPanel::SelectGroupRow(const QString& name)
{
    for (int row = 0; row < GroupRows->rowCount(); ++row) {
        // The match is exact and case-sensitive, unlike the ordering in InsertGroupRow. When no
        // row matches, the selection is left as it was.
        if (GroupRows->item(row, 0)->text() == name) {
            GroupRows->selectRow(row);
            GroupRows->scrollToItem(GroupRows->item(row, 0));
            return;
        }
    }
}

QString CAreaDefinitionPanel::SelectedGroupName() const
{
    const QList<QTableWidgetItem*> selected = GroupRows->selectedItems();
    // With whole-row selection every cell of the row is selected; the first item's row is used,
    // and its column 0 gives the name.
    return selected.isEmpty() ? QString() : GroupRows->item(selected.first()->row(), 0)->text();
}

void CAreaDefinitionPanel::ShowTotals(const CArea* area)
{
    float fractions = 0.0f;
    float removals = 0.0f;
    float additions = 0.0f;
    // Rates are weighted by fraction. For example, fractions 0.6 and 0.5 with removal rates 0.1
    // and 0.2 give a fraction total of 1.1 and a removal total of 0.06 + 0.1 = 0.16.
    if (area) {
        for (const GroupsForAreaItem& entry : area->GroupsForArea) {
            const float fraction = entry.GetPopulationFraction();
            fractions += fraction;
            removals += fraction * entry.RemovalRate;
            additions += fraction * entry.AdditionRate;
        }
    }
    // The beep is only a warning: the totals over 1 are still shown and nothing is refused.
    if (fractions > 1.0f) CUserDialogs::Current().Beep();
    FractionTotal->setText(RealText(fractions));
    RemovalTotal->setText(RealText(removals));
    AdditionTotal->setText(RealText(additions));
}

void CAreaDefinitionPanel::ClearTotals()
{
    FractionTotal->clear();
    RemovalTotal->clear();
    AdditionTotal->clear();
}

void CAreaDefinitionPanel::ShowLocationSet(const CArea& area)
{
    QStringList names;
    for (const LocationsForAreaItem& entry : area.LocationsForArea) names.append(QString::fromStdString(entry.Name()));
    EditorLists::FillNameList(LocationSet, names);
}

// Only the population is written; the entries of deleted groups and
// locations go with it.
void CAreaDefinitionPanel::ApplyArea()
{
    // With no area to edit, the reason is told and the totals show zeros.
    if (!AreaToEdit()) {
        ShowTotals(nullptr);
        return;
    }
    // When any field is refused, nothing is written.
    if (!Accepts(Fields.FirstRefusal())) return;
    // The population and the cleaning are written in the same change.
    Commands.Apply([this](CArea& area) {
        Fields.Apply(area);
        const COutbraxDoc& doc = *Host.Model();
        area.CleanDeletedReferences(doc.Groups, doc.Locations);
    });
}

void CAreaDefinitionPanel::AddGroups(const QStringList& names, bool beepWhenPresent)
{
    const auto area = AreaToEdit();
    if (area) {
        std::vector<std::shared_ptr<CGroup>> added;
        QStringList addedNames;
        for (const QString& name : names) {
            // Duplicates are caught both against the area's entries and within this call, so the
            // same name picked twice is added once.
            if (area->FindGroupEntry(name.toStdString()) || addedNames.contains(name)) {
                if (beepWhenPresent) {
                    CUserDialogs::Current().Beep();
                    SelectGroupRow(name);
                }
                continue;
            }
            // The picker is filled from the model, so a name that cannot be found means the picker
            // is stale. It is reported and skipped, and FillGroupPicker below refreshes the
            // picker.
            const auto group = Host.Model()->Groups.FindByName(name.toStdString());
            if (!group) {
                CUserDialogs::Current().Tell(this, "Error synchronizing group data with group panel.");
                continue;
            }
            added.push_back(group);
            addedNames.append(name);
        }
        // entries is filled only if the host runs the change; when it is refused, no rows are
        // added.
        std::vector<const GroupsForAreaItem*> entries;
        if (!added.empty()) {
            Host.ChangeModel("Add " + Entries("Group", addedNames) + " to " + Commands.Named(area->Name),
                             [&](COutbraxDoc&) {
                                 for (const auto& group : added) entries.push_back(&area->AddGroupEntry(group));
                             });
        }
        // The rows are inserted one by one instead of reloading the area, so the existing row
        // selection is kept.
        for (const GroupsForAreaItem* entry : entries) InsertGroupRow(*entry);
    }
    // The picker and the totals are refreshed even when there is no area; then ShowTotals gets
    // null and shows zeros.
    FillGroupPicker();
    ShowTotals(area.get());
}

void CAreaDefinitionPanel::RemoveGroup()
{
    const auto area = Commands.RecordOfCommand();
    const QString name = SelectedGroupName();
    // Returns quietly when there is no area or no selected row.
    if (!area || name.isEmpty()) return;
    const GroupsForAreaItem* entry = area->FindGroupEntry(name.toStdString());
    if (entry) {
        Host.ChangeModel("Remove Group " + name + " from " + Commands.Named(area->Name),
                         [&](COutbraxDoc&) { area->RemoveGroupEntry(entry); });
    }
    // The removed row is gone, so no row is kept when the area is reloaded.
    LoadSelectedArea();
}

void CAreaDefinitionPanel::SetOverride(const QString& what, QLineEdit* field, const CFieldLimit& limit,
                                       const OverrideSetter& set)
{
    const auto area = Commands.RecordOfCommand();
    const QString name = SelectedGroupName();
    if (!area || name.isEmpty()) return;
    GroupsForAreaItem* entry = area->FindGroupEntry(name.toStdString());
    // The text is checked against the limit only when the entry exists; refused text changes
    // nothing.
    if (entry && !Accepts(CFieldRefusal::Of(field, limit))) return;
    if (entry) {
        Host.ChangeModel("Set " + what + " of Group " + name + " in " + Commands.Named(area->Name),
                         [&](COutbraxDoc&) { set(*entry, RealOf(field->text())); });
    }
    // The same row is selected again after the reload rebuilds the rows.
    LoadSelectedArea(name);
}

void CAreaDefinitionPanel::AddLocations(const QStringList& names)
{
    const auto area = AreaToEdit();
    if (area) {
        std::vector<std::shared_ptr<CLocation>> added;
        QStringList addedNames;
        for (const QString& name : names) {
            // Locations are compared ignoring case, against the shown set and against the names
            // already taken in this call. Empty names are skipped, and names the model does not
            // have are dropped without a message.
            if (name.isEmpty() || EditorLists::FindIgnoringCase(LocationSet, name) ||
                addedNames.contains(name, Qt::CaseInsensitive))
                continue;
            if (const auto location = Host.Model()->Locations.FindByName(name.toStdString())) {
                added.push_back(location);
                addedNames.append(name);
            }
        }
        // The && skips ChangeModel when nothing is to be added; changed is true only when the host
        // accepted the change.
        const bool changed =
            !added.empty() &&
            Host.ChangeModel("Add " + Entries("Location", addedNames) + " to " + Commands.Named(area->Name),
                             [&](COutbraxDoc&) {
                                 for (const auto& location : added) area->AddLocationEntry(location);
                             });
        // Only the location list is redrawn; group rows and totals do not depend on locations.
        if (changed) ShowLocationSet(*area);
    }
    FillLocationPicker();
}

void CAreaDefinitionPanel::RemoveLocation()
{
    const auto area = Commands.RecordOfCommand();
    // The name comes from the selected entry of the shown location set.
    const QString name = EditorLists::SelectedText(LocationSet);
    if (!area || name.isEmpty()) return;
    const LocationsForAreaItem* entry = area->FindLocationEntry(name.toStdString());
    if (entry) {
        Host.ChangeModel("Remove Location " + name + " from " + Commands.Named(area->Name),
                         [&](COutbraxDoc&) { area->RemoveLocationEntry(entry); });
    }
    LoadSelectedArea();
}
