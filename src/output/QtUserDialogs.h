#pragma once
// The program's own dialogs: Qt message boxes, file dialogs and the beep.

#include <QStringList>
#include <memory>

#include "UserDialogs.h"

class QFileDialog;

class CQtUserDialogs : public CUserDialogs {
public:
    DialogAnswer Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon) override;
    DialogAnswer AskWithDetails(QWidget* parent, const QString& text, const QString& details, DialogButtons buttons,
                                DialogIcon icon) override;
    std::optional<QString> ChooseOpenFile(QWidget* parent, const CFileDialogRequest& request) override;
    std::optional<QString> ChooseSaveFile(QWidget* parent, const CFileDialogRequest& request) override;
    std::optional<QSize> ChooseImageSize(QWidget* parent, QSize proposed) override;
    void Beep() override;

    // The file patterns of a filter text as a user reads it: the blank- or
    // semicolon-separated patterns in its last parentheses, "*.*" standing
    // for every file. "Models (*.obmf; *.snap)" gives "*.obmf" and "*.snap".
    static QStringList FilterPatterns(const QString& filter);
    // A file dialog for the request that shows the filter texts as they
    // stand and lists the files that each one's patterns match.
    static std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const CFileDialogRequest& request);
};
