/*
 * Edits a group's movement cycle with three lists side by side: the groups, the chosen group's
 * cycle, and the model's locations, with an arrow column between the cycle and the locations.
 * Choosing a group redraws the cycle from the group's stored steps. Each arrow finds its group
 * through GroupToEdit and its cycle row through SelectedEntryRow, changes the group inside
 * Host.ChangeModel, and redraws the cycle only when the host reports the change made. Rows of the
 * cycle list are read as indexes into the group's steps, so the list is redrawn from the group
 * after each change.
 */
#include "MovementCyclePanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ArrowButton.h"
#include "EditorLists.h"
#include "FormControls.h"
#include "MovementCycleEditorIds.h"
#include "OutbraxDoc.h"

namespace Id = MovementCycleEditorIds;

CMovementCyclePanel::CMovementCyclePanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    Groups = FormControls::NameList(this, Id::Groups);
    // Filled in cycle order, not sorted.
    Cycle = FormControls::NameList(this, Id::Cycle);
    Locations = FormControls::NameList(this, Id::Locations);
    auto* note = new QLabel("Use arrow buttons to add an element after selected movement element. And remove from "
                            "movements for selected group.",
                            this);
    note->setWordWrap(true);

    // Four columns: groups, cycle, arrows and locations. The arrow column has no heading, the note
    // in row 2 spans all four columns, and only row 1, the lists, grows with the panel.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Groups", this), 0, 0);
    layout->addWidget(new QLabel("Location movement cycle for selected group", this), 0, 1);
    layout->addWidget(new QLabel("Locations", this), 0, 3);
    layout->addWidget(Groups, 1, 0);
    layout->addWidget(Cycle, 1, 1);
    layout->addWidget(BuildArrowColumn(), 1, 2);
    layout->addWidget(Locations, 1, 3);
    layout->addWidget(note, 2, 0, 1, 4);
    layout->setRowStretch(1, 1);

    // Only a change of group redraws the cycle; choosing a cycle entry or a location changes
    // nothing until an arrow is pressed.
    connect(Groups, &QListWidget::itemSelectionChanged, this, [this] { ShowCycle(); });
    FillLists();
}

QWidget* CMovementCyclePanel::BuildArrowColumn()
{
    auto* column = new QWidget(this);
    // The left arrow points toward the cycle column and adds to it; the right arrow points toward
    // the locations and removes.
    auto* add = new CArrowButton(CArrowButton::Direction::Left, column);
    add->setObjectName(Ids::Name(Id::Add));
    auto* remove = new CArrowButton(CArrowButton::Direction::Right, column);
    remove->setObjectName(Ids::Name(Id::Remove));

    auto* layout = new QVBoxLayout(column);
    layout->addStretch(1);
    layout->addWidget(add);
    layout->addWidget(remove);
    layout->addStretch(1);

    connect(add, &QPushButton::clicked, this, &CMovementCyclePanel::AddLocation);
    connect(remove, &QPushButton::clicked, this, &CMovementCyclePanel::RemoveEntry);
    return column;
}

void CMovementCyclePanel::ReloadDefinitions(DefinitionKind kind)
{
    if (kind == DefinitionKind::Groups || kind == DefinitionKind::Locations) FillLists();
}

void CMovementCyclePanel::ReloadAll()
{
    // The selection is read before FillLists, which leaves the cycle list alone, so its row still
    // holds. Passing row - 1 as after makes ShowCycle scan from that same row: "Barn" selected at
    // row 2 gives ShowCycle("Barn", 1), which selects row 2 if Barn is still there, else the next
    // Barn below it.
    const QList<QListWidgetItem*> entry = Cycle->selectedItems();
    FillLists();
    if (entry.isEmpty())
        ShowCycle();
    else
        ShowCycle(entry.first()->text(), Cycle->row(entry.first()) - 1);
}

void CMovementCyclePanel::FillLists()
{
    const COutbraxDoc* doc = Host.Model();
    EditorLists::FillNameList(Groups, doc ? EditorLists::NamesOf(doc->Groups) : QStringList(),
                              EditorLists::SelectedText(Groups));
    EditorLists::FillNameList(Locations, doc ? EditorLists::NamesOf(doc->Locations) : QStringList(),
                              EditorLists::SelectedText(Locations));
}

void CMovementCyclePanel::ShowCycle(const QString& name, int after)
{
    const QSignalBlocker quiet(Cycle);
    Cycle->clear();
    const auto group = SelectedGroup();
    // With no model or no selected group the cycle stays empty.
    if (!group) return;
    for (const MovementCycleItem& entry : group->MovementCycle) Cycle->addItem(QString::fromStdString(entry.Name()));
    if (name.isNull()) return;
    // The scan starts just below after, so with after -1 it starts at row 0 and picks the first
    // entry of that name; with no match nothing is selected.
    for (int row = after + 1; row < Cycle->count(); ++row) {
        if (Cycle->item(row)->text() == name) {
            Cycle->setCurrentRow(row);
            return;
        }
    }
}

std::shared_ptr<CGroup> CMovementCyclePanel::SelectedGroup() const
{
    const COutbraxDoc* doc = Host.Model();
    if (!doc || Groups->selectedItems().isEmpty()) return nullptr;
    return doc->Groups.FindByName(EditorLists::SelectedText(Groups).toStdString());
}

std::shared_ptr<CGroup> CMovementCyclePanel::GroupToEdit() const
{
    const COutbraxDoc* doc = Host.Model();
    // An empty locations list stops removal as well as adding.
    if (!doc || doc->Groups.IsEmpty() || doc->Locations.IsEmpty()) return nullptr;
    return SelectedGroup();
}

int CMovementCyclePanel::SelectedEntryRow(const CGroup& group) const
{
    const QList<QListWidgetItem*> selected = Cycle->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = Cycle->row(selected.first());
    const MovementCycleItem* entry = group.MovementCycleEntry(static_cast<std::size_t>(row));
    // No entry at that row, or one with another name, means the list no longer matches the group's
    // steps, so the row is not used.
    if (!entry || QString::fromStdString(entry->Name()) != selected.first()->text()) return -1;
    return row;
}

void CMovementCyclePanel::AddLocation()
{
    const auto group = GroupToEdit();
    if (!group || Locations->selectedItems().isEmpty()) return;
    const QString name = EditorLists::SelectedText(Locations);
    const auto location = Host.Model()->Locations.FindByName(name.toStdString());
    if (!location) return;
    // With steps Home, Work, Shop and Work selected at row 1, the new step goes in at index 2, and
    // ShowCycle(name, 1) scans from row 2, making it the current row. With no selection the step
    // is appended.
    const int after = SelectedEntryRow(*group);
    const QString change = "Add Step " + name + " to " + QString::fromStdString(group->Name);
    const bool added = Host.ChangeModel(change, [&](COutbraxDoc&) {
        if (after < 0)
            group->AppendMovementStep(location);
        else
            group->InsertMovementStep(static_cast<std::size_t>(after) + 1, location);
    });
    if (added) ShowCycle(name, after);
}

void CMovementCyclePanel::RemoveEntry()
{
    const auto group = GroupToEdit();
    if (!group) return;
    const int row = SelectedEntryRow(*group);
    if (row < 0) return;
    // Steps are numbered from 1 in the change's text: row 0 of group G reads "Remove Step 1 of G".
    const QString change = "Remove Step " + QString::number(row + 1) + " of " + QString::fromStdString(group->Name);
    const bool removed =
        Host.ChangeModel(change, [&](COutbraxDoc&) { group->RemoveMovementStep(static_cast<std::size_t>(row)); });
    if (removed) ShowCycle();
}
