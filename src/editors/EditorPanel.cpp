#include "EditorPanel.h"

CEditorPanel::CEditorPanel(CEditorHost& host, QWidget* parent) : QWidget(parent), Host(host) {}

void CEditorPanel::ReloadDefinitions(DefinitionKind) {}

void CEditorPanel::ReloadAll()
{
    for (DefinitionKind kind : {DefinitionKind::Diseases, DefinitionKind::Groups, DefinitionKind::Locations,
                                DefinitionKind::Areas, DefinitionKind::Vectors, DefinitionKind::Responses,
                                DefinitionKind::Configurations})
        ReloadDefinitions(kind);
}
