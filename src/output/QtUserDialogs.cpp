#include "QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon BoxIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(DialogButtons buttons)
{
    switch (buttons) {
    case DialogButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case DialogButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case DialogButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DialogButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

DialogAnswer AnswerOf(int button, DialogButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return DialogAnswer::Ok;
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    default: break;
    }
    return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
}

QString FilterText(const CFileDialogRequest& request) { return request.Filters.join(QStringLiteral(";;")); }

} // namespace

DialogAnswer CQtUserDialogs::Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon)
{
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), text, BoxButtons(buttons), parent);
    return AnswerOf(box.exec(), buttons);
}

std::optional<QString> CQtUserDialogs::ChooseOpenFile(QWidget* parent, const CFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder, FilterText(request));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> CQtUserDialogs::ChooseSaveFile(QWidget* parent, const CFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder, FilterText(request));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.ProposedName.isEmpty()) dialog.selectFile(request.ProposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

void CQtUserDialogs::Beep() { QApplication::beep(); }
