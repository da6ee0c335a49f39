#pragma once
// Makes the form of each kind of editor window.

class CEditorHost;
class CEditorPanel;
class QWidget;

namespace EditorPanels {

// A new form for the editor kind (an EditorKindIndex), working on the
// host; none for a number that is no editor kind.
CEditorPanel* Create(int kind, CEditorHost& host, QWidget* parent = nullptr);

} // namespace EditorPanels
