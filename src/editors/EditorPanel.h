#pragma once
// The common base of the editor forms: each works on the host's model and
// reloads what it lists of a kind of definition when another editor tells
// the host that the kind changed.

#include <QWidget>

#include "EditorHost.h"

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
    CEditorHost& Host;
};
