/*
 * Implements the desktop dialogs with Qt. Ask and AskWithDetails build a QMessageBox from the
 * program's button and icon kinds, then map the pressed button back to a DialogAnswer. The file
 * choosers go through MakeFileDialog, which builds a non-native QFileDialog that filters its file
 * list, and can set its default suffix, by the chosen filter. ChooseOpenFile and ChooseSaveFile
 * then set the accept and file modes. Every modal dialog runs through ExecKeepingKeyboard, so the
 * keyboard goes back to the earlier window afterwards.
 */
#include "QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

#include "ImageSizeDialog.h"

namespace {

// Error maps to Qt's Critical, and None falls out of the switch to NoIcon.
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

// Ok falls out of the switch to the single Ok button, as does any value outside the enum.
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

// Turns the code that exec returned into an answer. Any other code, such as Cancel or the result
// of a box closed otherwise, counts as No for a Yes/No box, which has no Cancel button, and as
// Cancel for the rest. Closing a YesNo box therefore gives No.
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

// Lists the files of the dialog that the chosen filter's patterns match.
// The dialog itself would take "*.obmf;" for a pattern, semicolon and all.
void MatchFilter(QFileDialog& dialog, const QString& filter)
{
    // Looks for the dialog's file system model among its children; when there is none, nothing is
    // changed.
    if (auto* files = dialog.findChild<QFileSystemModel*>()) files->setNameFilters(CQtUserDialogs::FilterPatterns(filter));
}

// The extension of the filter's first pattern ("*.png" gives "png"); none
// for a pattern that names no single extension.
QString SuffixOf(const QString& filter)
{
    const QStringList patterns = CQtUserDialogs::FilterPatterns(filter);
    // No patterns, or a first pattern that does not start with "*.", give an empty suffix. This
    // covers "*", which FilterPatterns makes from "*.*".
    if (patterns.isEmpty() || !patterns.front().startsWith(QStringLiteral("*."))) return {};
    const QString suffix = patterns.front().mid(2);
    // A pattern like "*.tar*" still holds a wildcard after the dot, so it gives no suffix either.
    return suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

// Runs a modal dialog and gives the keyboard back to the window that had
// it before (or, when none had it, to the dialog's parent window): without
// a window manager nobody else does, and the program's keys (F7, F8) would
// reach no window.
int ExecKeepingKeyboard(QDialog& dialog)
{
    // QPointer becomes null if the window is destroyed while the dialog runs, so the later check
    // never touches a deleted widget.
    QPointer<QWidget> active = QApplication::activeWindow();
    if (!active && dialog.parentWidget()) active = dialog.parentWidget()->window();
    const int result = dialog.exec();
    // A window hidden while the dialog ran is not activated.
    if (active && active->isVisible()) active->activateWindow();
    return result;
}

} // namespace

DialogAnswer CQtUserDialogs::Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon)
{
    return AskWithDetails(parent, text, QString(), buttons, icon);
}

DialogAnswer CQtUserDialogs::AskWithDetails(QWidget* parent, const QString& text, const QString& details,
                                            DialogButtons buttons, DialogIcon icon)
{
    // The title is the application's display name. The box lives on the stack and is gone once the
    // answer is returned.
    QMessageBox box(BoxIcon(icon), QApplication::applicationDisplayName(), text, BoxButtons(buttons), parent);
    if (!details.isEmpty()) box.setDetailedText(details);
    return AnswerOf(ExecKeepingKeyboard(box), buttons);
}

QStringList CQtUserDialogs::FilterPatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    // Takes the text between the last '(' and the last ')' when they come in that order, and
    // otherwise the whole text. "Logs (*.log)" gives "*.log", while a bare "*.txt" stays as it is.
    const QString inside = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    QStringList patterns;
    // Runs of semicolons and blanks separate patterns, and empty pieces are dropped, so "*.obmf;
    // *.snap" gives exactly two patterns.
    for (const QString& pattern : inside.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        // "*.*" becomes "*" so that files without a dot are listed too.
        patterns.append(pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns;
}

std::unique_ptr<QFileDialog> CQtUserDialogs::MakeFileDialog(QWidget* parent, const CFileDialogRequest& request)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.Title, request.Folder);
    // The program's own dialog, whose file list the patterns can be set on.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The filter texts are shown unchanged; MatchFilter sets the file list's own filtering
    // separately.
    dialog->setNameFilters(request.Filters);
    QFileDialog* shown = dialog.get();
    // The lambdas use the dialog as their context object, so the connections end when the dialog
    // is destroyed.
    QObject::connect(shown, &QFileDialog::filterSelected, shown,
                     [shown](const QString& filter) { MatchFilter(*shown, filter); });
    // The first filter is the one shown at the start, so its patterns are applied now rather than
    // on a later selection.
    if (!request.Filters.isEmpty()) MatchFilter(*shown, request.Filters.front());
    if (request.SuffixFromFilter) {
        QObject::connect(shown, &QFileDialog::filterSelected, shown,
                         [shown](const QString& filter) { shown->setDefaultSuffix(SuffixOf(filter)); });
        // An empty result from SuffixOf leaves the dialog with no default suffix.
        if (!request.Filters.isEmpty()) shown->setDefaultSuffix(SuffixOf(request.Filters.front()));
    }
    return dialog;
}

std::optional<QString> CQtUserDialogs::ChooseOpenFile(QWidget* parent, const CFileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog, or one accepted with nothing selected, gives no file.
    if (ExecKeepingKeyboard(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().front();
}

std::optional<QString> CQtUserDialogs::ChooseSaveFile(QWidget* parent, const CFileDialogRequest& request)
{
    const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // An empty proposal leaves the name field as the dialog starts it.
    if (!request.ProposedName.isEmpty()) dialog->selectFile(request.ProposedName);
    if (ExecKeepingKeyboard(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().front();
}

std::optional<QSize> CQtUserDialogs::ChooseImageSize(QWidget* parent, QSize proposed)
{
    CImageSizeDialog dialog(proposed, parent);
    // Only an accepted dialog reports a size.
    if (ExecKeepingKeyboard(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.ChosenSize();
}

void CQtUserDialogs::Beep() { QApplication::beep(); }
