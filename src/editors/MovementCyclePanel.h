#pragma once
// The movement-cycle editor: for the selected group, the ordered list of
// locations that its hosts visit, one per cycle. The left arrow puts the
// selected location into the cycle after the selected entry (at the end
// when no entry is selected); the right arrow takes the selected entry out.
// Each arrow changes the group at once, through the host, which refuses
// while a run is going on and otherwise marks the model modified.
//
// The lists of groups and locations are reloaded when another editor adds
// or deletes groups or locations; the cycle shown stays as it is until it
// is shown again.

#include <QString>
#include <memory>

#include "EditorPanel.h"

class CGroup;
class QListWidget;

class CMovementCyclePanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit CMovementCyclePanel(CEditorHost& host, QWidget* parent = nullptr);

    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills the lists, keeping what is selected where it is still there,
    // and shows the selected group's cycle as stored.
    void ReloadAll() override;

private:
    QWidget* BuildArrowColumn();

    // Refills the groups and locations lists, keeping what was selected in
    // each when it is still there.
    void FillLists();
    // Shows the selected group's cycle. With a name, selects the first entry
    // of that name below the row after (from the top when after is -1).
    void ShowCycle(const QString& name = QString(), int after = -1);

    std::shared_ptr<CGroup> SelectedGroup() const;
    // The selected group when the model has groups and locations, else none.
    std::shared_ptr<CGroup> GroupToEdit() const;
    // The row of the selected entry when the group's entry at that row still
    // has the name shown there; -1 otherwise.
    int SelectedEntryRow(const CGroup& group) const;

    void AddLocation();
    void RemoveEntry();

    QListWidget* Groups = nullptr;
    QListWidget* Cycle = nullptr;
    QListWidget* Locations = nullptr;
};
