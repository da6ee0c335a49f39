/*
 * Builds the Message Log dialog and pages through a log file of fixed-size records. Page is the
 * zero-based page index: each paging command changes it, then LoadPage reads PageRecords records
 * from record Page × PageRecords, refills the list and works out Pages from the file's current
 * size. Search looks through the shown page, starting after the selected line. Selecting a line by
 * hand copies it into the search box; a line selected by Search does not. A file that cannot be
 * read brings up the Open dialog, and the file chosen there becomes Path.
 */
#include "MessageLogDlg.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "ModelText.h"
#include "RunLogFile.h"
#include "ResourceIds.h"
#include "UserDialogs.h"

namespace {
QPushButton* AddButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(Ids::Name(id));
    // With no auto-default, pressing Enter in a text box presses no button.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* AddEdit(QWidget* parent, int id, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Ids::Name(id));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

CMessageLogDlg::CMessageLogDlg(const QString& logPath, const QString& logFolder, QWidget* parent)
    : QDialog(parent), Path(logPath), LogFolder(logFolder)
{
    // Not modal, so the chart can still be used while the log is open.
    setModal(false);
    BuildControls();
}

// At least PreferredSize (780 by 340) in each direction, or more when the layout asks for it.
QSize CMessageLogDlg::sizeHint() const { return QDialog::sizeHint().expandedTo(PreferredSize); }

void CMessageLogDlg::BuildControls()
{
    SearchText = AddEdit(this, Ids::MessageLog::SearchText, false);
    GotoText = AddEdit(this, Ids::MessageLog::GotoText, false);
    CurrentPageText = AddEdit(this, Ids::MessageLog::CurrentPage, true);
    PageCountText = AddEdit(this, Ids::MessageLog::PageCount, true);

    List = new QListWidget(this);
    List->setObjectName(Ids::Name(Ids::MessageLog::List));
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lines keep their whole text and scroll into view sideways.
    List->setTextElideMode(Qt::ElideNone);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    List->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Wide enough for a whole line where there is room (see sizeHint), and
    // usable in a narrow place beside the chart.
    List->setMinimumSize(200, 120);

    QPushButton* search = AddButton(this, "Search", Ids::MessageLog::Search);
    QPushButton* pageUp = AddButton(this, "Page Up", Ids::MessageLog::PageUp);
    QPushButton* pageDown = AddButton(this, "Page Down", Ids::MessageLog::PageDown);
    QPushButton* gotoPage = AddButton(this, "Goto Page", Ids::MessageLog::GotoPage);
    QPushButton* logOpen = AddButton(this, "Log Open", Ids::MessageLog::LogOpen);

    // The controls in short rows, so that the dialog fits a narrow place.
    auto* top = new QHBoxLayout;
    top->addWidget(SearchText, 1);
    top->addWidget(search);

    auto* paging = new QHBoxLayout;
    paging->addWidget(pageUp);
    paging->addWidget(pageDown);
    paging->addStretch(1);
    paging->addWidget(logOpen);

    auto* pages = new QHBoxLayout;
    pages->addWidget(GotoText);
    pages->addWidget(gotoPage);
    pages->addSpacing(12);
    pages->addWidget(new QLabel("Page", this));
    pages->addWidget(CurrentPageText);
    pages->addWidget(new QLabel("of", this));
    pages->addWidget(PageCountText);
    pages->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(List, 1);
    layout->addLayout(paging);
    layout->addLayout(pages);

    connect(search, &QPushButton::clicked, this, &CMessageLogDlg::Search);
    connect(pageUp, &QPushButton::clicked, this, &CMessageLogDlg::PageUp);
    connect(pageDown, &QPushButton::clicked, this, &CMessageLogDlg::PageDown);
    connect(gotoPage, &QPushButton::clicked, this, &CMessageLogDlg::GotoPage);
    connect(logOpen, &QPushButton::clicked, this, &CMessageLogDlg::OpenLog);
    // Choosing a line by hand copies it into the search box; SelectLine blocks this for lines
    // found by Search.
    connect(List, &QListWidget::itemSelectionChanged, this, &CMessageLogDlg::CopySelectedLine);
}

void CMessageLogDlg::LoadPage()
{
    // The list is cleared first, so a failed read leaves it empty.
    List->clear();
    const std::optional<std::vector<std::string>> records =
        CRunLogFile::ReadRecords(Path.toStdString(), static_cast<std::uint64_t>(Page) * PageRecords, PageRecords);
    if (!records) {
        CUserDialogs::Current().Tell(this, "Unable to open current log file: " + Path);
        // The chosen file is loaded at the same Page. If it cannot be read either, the user is
        // asked again until they cancel.
        if (ChooseLogFile()) LoadPage();
        return;
    }
    setWindowTitle(Path);
    for (const std::string& record : *records) List->addItem(QString::fromStdString(record));
    // Pages is worked out again from the file size at each load, so a log that has grown shows its
    // new pages.
    Pages = PagesForLength(QFileInfo(Path).size());
    PageCountText->setText(QString::number(Pages));
    // The page is shown counting from 1.
    CurrentPageText->setText(QString::number(Page + 1));
}

QStringList CMessageLogDlg::Lines() const
{
    QStringList lines;
    for (int row = 0; row < List->count(); ++row) lines.append(List->item(row)->text());
    return lines;
}

int CMessageLogDlg::PagesForLength(qint64 bytes)
{
    const qint64 pageBytes = static_cast<qint64>(PageRecords) * static_cast<qint64>(CRunLogFile::RecordSize);
    // Rounds up: with pageBytes = 1000 × RecordSize, a file one byte longer than pageBytes has 2
    // pages, and an empty file has 0.
    return static_cast<int>((bytes + pageBytes - 1) / pageBytes);
}

// With no pages the last page is 0, so paging never goes below the first page.
int CMessageLogDlg::LastPage() const { return std::max(Pages - 1, 0); }

void CMessageLogDlg::PageUp()
{
    Page = std::max(Page - 1, 0);
    LoadPage();
}

void CMessageLogDlg::PageDown()
{
    // Pages comes from the last load; LoadPage works it out again at once.
    Page = std::min(Page + 1, LastPage());
    LoadPage();
}

void CMessageLogDlg::GotoPage()
{
    const int wanted = ModelText::ParseInteger(GotoText->text().toStdString()) - 1;
    // The number typed counts from 1. Anything below 1 goes to the first page, and the box is
    // rewritten as "1".
    if (wanted < 0) {
        Page = 0;
        GotoText->setText("1");
    } else if (wanted > LastPage()) {
        Page = LastPage();
        // With 5 pages, typing 9 goes to Page 4 and the box is rewritten as "5".
        GotoText->setText(QString::number(Pages));
    } else {
        Page = wanted;
    }
    LoadPage();
}

void CMessageLogDlg::Search()
{
    const QList<QListWidgetItem*> selected = List->selectedItems();
    // Starting after the selected line lets repeated searches step through the matches; with no
    // selection the search starts at the top.
    const int start = selected.isEmpty() ? 0 : List->row(selected.first()) + 1;
    const QString text = SearchText->text();
    // Only the shown page is searched, with no wrap-around; when nothing matches, the selection
    // stays as it was.
    for (int row = start; row < List->count(); ++row) {
        // A case-sensitive substring test, so an empty search text matches the first line
        // searched.
        if (List->item(row)->text().contains(text, Qt::CaseSensitive)) {
            SelectLine(row);
            return;
        }
    }
}

void CMessageLogDlg::SelectLine(int row)
{
    // A line found by the search keeps the search text as it was typed.
    const QSignalBlocker quiet(List);
    List->setCurrentRow(row);
    List->scrollToItem(List->item(row));
}

void CMessageLogDlg::CopySelectedLine()
{
    const QList<QListWidgetItem*> selected = List->selectedItems();
    if (!selected.isEmpty()) SearchText->setText(selected.first()->text());
}

void CMessageLogDlg::OpenLog()
{
    // Page is kept, so the new file opens at the same page index.
    if (ChooseLogFile()) LoadPage();
}

bool CMessageLogDlg::ChooseLogFile()
{
    CFileDialogRequest request;
    request.Title = "Open";
    request.Filters = {"Outbrax Log files (*.log)", "All Files (*.*)"};
    request.Folder = LogFolder;
    const std::optional<QString> file = CUserDialogs::Current().ChooseOpenFile(this, request);
    // Cancelling leaves Path unchanged.
    if (!file) return false;
    Path = *file;
    return true;
}
