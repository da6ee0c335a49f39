#pragma once
// The group editor: creates and deletes the model's groups and changes their
// description, default population fraction, susceptibility (one value for
// every route of contact, or one per route) and yearly removal and addition
// rates. It also shows the total of the population fractions of all groups
// and beeps a warning whenever that total is above 1.
//
// What is typed stays in the controls until "Apply" writes it to the
// selected group. "New" and "Delete Group" tell the other open editors that
// the groups changed, so that those listing groups reload them. Every change
// goes through the host, which refuses it while a run is going on.

#include <QString>
#include <memory>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"
#include "Group.h"

class QLineEdit;
class QListWidget;

class GroupDefinitionPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit GroupDefinitionPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refills the group list, keeping the selection, and shows the
    // selected group and the total as stored.
    void ReloadAll() override;

private:
    QWidget* BuildListColumn();
    QWidget* BuildGeneralColumn();
    QWidget* BuildContactGroup();
    void BindFields();

    void LoadSelectedGroup();
    void ShowTotal();

    void ApplyGroup();

    QLineEdit* NewName = nullptr;
    QListWidget* Groups = nullptr;
    QLineEdit* Total = nullptr;
    CFormFields<CGroup> Fields{this};
    CDefinitionCommands<CGroupsList> Commands{
        Host, this, &COutbraxDoc::Groups, {DefinitionKind::Groups, "Group", "Selected group not found internally"}};
};
