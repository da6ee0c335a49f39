#include "EditorPanel.h"

CEditorPanel::CEditorPanel(CEditorHost& host, QWidget* parent) : QWidget(parent), Host(host) {}

void CEditorPanel::ReloadDefinitions(DefinitionKind) {}
