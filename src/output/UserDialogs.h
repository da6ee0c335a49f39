#pragma once
// Every question, message box, file dialog and beep of the desktop program
// goes through this interface, so that tests can answer them from a script
// instead of facing a modal box. The program installs CQtUserDialogs.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogIcon { None, Information, Question, Warning, Error };
enum class DialogAnswer { Ok, Cancel, Yes, No };

struct CFileDialogRequest {
    QString Title;
    // Filter texts as the dialog shows them, e.g. "Outbrax Log files (*.log)".
    QStringList Filters;
    QString Folder;
    // The name proposed in a save dialog.
    QString ProposedName;
    // A save dialog adds the extension of the chosen filter's first pattern
    // to a name typed without one, so that the file type chosen decides
    // what is written.
    bool SuffixFromFilter = false;
};

class CUserDialogs {
public:
    virtual ~CUserDialogs() = default;

    // A message box with the given buttons; the answer is the button pressed
    // (Cancel, or No for Yes/No, when the box is closed otherwise).
    virtual DialogAnswer Ask(QWidget* parent, const QString& text, DialogButtons buttons, DialogIcon icon) = 0;
    // The same, with a longer text the user can unfold under the box's own
    // (the lines behind a question, for instance). Dialogs that cannot show
    // them ask without them.
    virtual DialogAnswer AskWithDetails(QWidget* parent, const QString& text, const QString& /*details*/,
                                        DialogButtons buttons, DialogIcon icon)
    {
        return Ask(parent, text, buttons, icon);
    }
    // An existing file to open; none when cancelled.
    virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const CFileDialogRequest& request) = 0;
    // A file name to save under (asking before an existing file is replaced);
    // none when cancelled.
    virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const CFileDialogRequest& request) = 0;
    // The width and height of a picture, starting from proposed; none when
    // cancelled.
    virtual std::optional<QSize> ChooseImageSize(QWidget* parent, QSize proposed) = 0;
    virtual void Beep() = 0;

    // A message box with only OK.
    void Tell(QWidget* parent, const QString& text, DialogIcon icon = DialogIcon::None)
    {
        Ask(parent, text, DialogButtons::Ok, icon);
    }

    // The dialogs in use: the program's own unless a test installed others.
    static CUserDialogs& Current();
    // Installs dialogs (not owned); nullptr goes back to the program's own.
    static void Install(CUserDialogs* dialogs);
};
