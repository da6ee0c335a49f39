#pragma once
// The form of an editor whose fields are not built yet: it shows its title.

#include "EditorPanel.h"

class CPlaceholderPanel : public CEditorPanel {
    Q_OBJECT
public:
    CPlaceholderPanel(CEditorHost& host, const QString& title, QWidget* parent = nullptr);
};
