#pragma once
// The form of an editor whose fields are not built yet: it shows its title.

#include <QWidget>

class CPlaceholderPanel : public QWidget {
    Q_OBJECT
public:
    CPlaceholderPanel(const QString& title, QWidget* parent = nullptr);
};
