#pragma once
// The common base of the editor forms: each works on the host's model and
// reloads what it lists of a kind of definition when another editor tells
// the host that the kind changed.

#include <QWidget>
#include <optional>

#include "EditorHost.h"
#include "FieldRefusal.h"

class CEditorPanel : public QWidget {
    Q_OBJECT
public:
    explicit CEditorPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Another editor changed definitions of the kind; the default lists none.
    virtual void ReloadDefinitions(DefinitionKind kind);
    // Shows the model as it is now: every list the form shows and the
    // fields of the chosen definition, reloaded from the records (after an
    // undo, a model check that fixed values, or an edit elsewhere). The
    // default reloads every kind.
    virtual void ReloadAll();

protected:
    // Whether the form may apply its fields. A refusal is told in a message
    // box, and its field takes the focus with its text selected, so that
    // the user can put it right; the caller then changes nothing.
    bool Accepts(const std::optional<CFieldRefusal>& refusal);

    CEditorHost& Host;
};
