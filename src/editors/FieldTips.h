#pragma once
// Gives every control of an editor form that the field reference lists its
// tooltip and status tip, found by the control's object name ("id" and its
// number) under the form.

class QWidget;

namespace FieldTips {

// form: the editor's panel; kind: its EditorKindIndex.
void Apply(QWidget* form, int kind);

} // namespace FieldTips
