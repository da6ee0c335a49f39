#pragma once
// The "Message Log" dialog: shows a run's log file one page of records at a
// time, pages through it, jumps to a page, searches the page shown and opens
// another log file. It reads the file only when it loads a page and keeps
// nothing of it but that page's lines, so a log that grows while the dialog
// is open shows its new records at the next paging command.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

class CMessageLogDlg : public QDialog {
    Q_OBJECT

public:
    // Records per page.
    static constexpr int PageRecords = 1000;

    // logFolder: where the dialog that opens another log starts.
    CMessageLogDlg(const QString& logPath, const QString& logFolder, QWidget* parent = nullptr);

    // Shows the page of the current page index of the file of the dialog's
    // path; when the file cannot be read, says so and offers another file.
    void LoadPage();

    QString LogPath() const { return Path; }
    // 0 for the first page.
    int PageIndex() const { return Page; }
    int PageCount() const { return Pages; }
    // The lines of the page shown.
    QStringList Lines() const;

    // Room for a whole line of the log where the screen has it.
    QSize sizeHint() const override;

private:
    void BuildControls();
    void PageUp();
    void PageDown();
    void GotoPage();
    void Search();
    void CopySelectedLine();
    void OpenLog();
    // The Open dialog for a log file; true when the user picked one, which
    // becomes the dialog's path.
    bool ChooseLogFile();
    // Page count of a file of that many bytes, a partial page included.
    static int PagesForLength(qint64 bytes);
    int LastPage() const;
    void SelectLine(int row);

    static constexpr QSize PreferredSize{780, 340};

    QString Path;
    QString LogFolder;
    int Page = 0;
    int Pages = 0;

    QListWidget* List = nullptr;
    QLineEdit* SearchText = nullptr;
    QLineEdit* GotoText = nullptr;
    QLineEdit* CurrentPageText = nullptr;
    QLineEdit* PageCountText = nullptr;
};
