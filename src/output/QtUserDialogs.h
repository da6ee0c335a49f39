#pragma once
// The program's own dialogs: Qt message boxes, file dialogs and the beep.

#include "UserDialogs.h"

class CQtUserDialogs : public CUserDialogs {
public:
    DialogAnswer Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon) override;
    std::optional<QString> ChooseOpenFile(QWidget* parent, const CFileDialogRequest& request) override;
    std::optional<QString> ChooseSaveFile(QWidget* parent, const CFileDialogRequest& request) override;
    void Beep() override;
};
