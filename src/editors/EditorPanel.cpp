/*
 * Reloads every definition kind through the per-kind hook, and turns down unacceptable field input
 * with a warning before sending the user back to the field.
 */
#include "EditorPanel.h"

#include <QLineEdit>

#include "UserDialogs.h"

CEditorPanel::CEditorPanel(CEditorHost& host, QWidget* parent) : QWidget(parent), Host(host) {}

void CEditorPanel::ReloadDefinitions(DefinitionKind) {}

void CEditorPanel::ReloadAll()
{
    // Calls the hook once for each of the seven kinds. This list must be kept in step with
    // DefinitionKind.
    for (DefinitionKind kind : {DefinitionKind::Diseases, DefinitionKind::Groups, DefinitionKind::Locations,
                                DefinitionKind::Areas, DefinitionKind::Vectors, DefinitionKind::Responses,
                                DefinitionKind::Configurations})
        ReloadDefinitions(kind);
}

bool CEditorPanel::Accepts(const std::optional<CFieldRefusal>& refusal)
{
    if (!refusal) return true;
    CUserDialogs::Current().Tell(this, refusal->Message, DialogIcon::Warning);
    // After the warning, the refused field takes the focus with all its text selected, so that
    // typing replaces it.
    refusal->Edit->setFocus(Qt::OtherFocusReason);
    refusal->Edit->selectAll();
    return false;
}
