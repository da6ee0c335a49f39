#pragma once
// The About box: the program's icon, its name and version, and the splash
// picture.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
