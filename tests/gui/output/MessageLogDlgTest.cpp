// The Message Log dialog: paging by whole records, jumping to a page, the
// search down from the selected line, and what happens with a log file that
// cannot be read.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <gtest/gtest.h>
#include <string>

#include "MessageLogDlg.h"
#include "ResourceIds.h"
#include "RunLogFile.h"
#include "ScriptedDialogs.h"

namespace {
namespace Log = Ids::MessageLog;

// Dialog is declared last, so it is destroyed before Folder removes the temporary files and before
// Dialogs. Dialogs holds the scripted answers to file requests and records the questions the
// dialog asks.
class MessageLogDlgTest : public ::testing::Test {
protected:
    // A log of count records whose messages are "line 1", "line 2", ...
    QString WriteLog(const QString& name, int count)
    {
        const QString path = Folder.filePath(name);
        CRunLogFile log;
        EXPECT_TRUE(log.Create(path.toStdString(), ""));
        for (int i = 1; i <= count; ++i) log.Write("line " + std::to_string(i), LogKind::Info, 0);
        EXPECT_TRUE(log.Close());
        return path;
    }

    // Raw bytes, for lengths that are not whole records.
    QString WriteRaw(const QString& name, const std::string& bytes)
    {
        const QString path = Folder.filePath(name);
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    // Opens a dialog on the file and loads its first page, as the program does.
    CMessageLogDlg& Open(const QString& path)
    {
        // The second argument is the results folder. A file request made by the dialog must open
        // there, as AnUnreadableLogIsReportedAndAnotherOneOffered checks.
        Dialog = std::make_unique<CMessageLogDlg>(path, Folder.filePath("Results"));
        Dialog->LoadPage();
        return *Dialog;
    }

    void Click(int id) { Dialog->findChild<QPushButton*>(Ids::Name(id))->click(); }
    QLineEdit* Edit(int id) { return Dialog->findChild<QLineEdit*>(Ids::Name(id)); }
    QListWidget* List() { return Dialog->findChild<QListWidget*>(Ids::Name(Log::List)); }

    void GotoPage(const QString& text)
    {
        Edit(Log::GotoText)->setText(text);
        Click(Log::GotoPage);
    }

    void Search(const QString& text)
    {
        Edit(Log::SearchText)->setText(text);
        Click(Log::Search);
    }

    CScriptedDialogs Dialogs;
    QTemporaryDir Folder;
    std::unique_ptr<CMessageLogDlg> Dialog;
};

TEST_F(MessageLogDlgTest, ShowsEachRecordAsOneLineWithThePathAsTitle)
{
    const QString path = WriteLog("run.log", 3);
    Open(path);
    ASSERT_EQ(Dialog->Lines().size(), 3);
    // Each record becomes one line: a GMT time stamp, then " | ", the kind, ": " and the message.
    EXPECT_EQ(Dialog->Lines()[2], "GMT: January 01, 1970 00:00:00 | Info: line 3");
    EXPECT_EQ(Dialog->windowTitle(), path);
    EXPECT_EQ(Edit(Log::CurrentPage)->text(), "1");
    EXPECT_EQ(Edit(Log::PageCount)->text(), "1");
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(MessageLogDlgTest, PagesHoldAThousandRecords)
{
    struct Case {
        int Records;
        int Pages;
        int LinesOnLastPage;
    };
    // A page holds 1000 records: 1001 records make two pages with one line on the last, and 2500
    // make three with 500. GotoPage takes a one-based number, while PageIndex is zero-based.
    for (const Case& c : {Case{1000, 1, 1000}, Case{1001, 2, 1}, Case{2500, 3, 500}}) {
        SCOPED_TRACE(c.Records);
        Open(WriteLog("paged.log", c.Records));
        EXPECT_EQ(Dialog->PageCount(), c.Pages);
        GotoPage(QString::number(c.Pages));
        EXPECT_EQ(Dialog->PageIndex(), c.Pages - 1);
        EXPECT_EQ(Dialog->Lines().size(), c.LinesOnLastPage);
        EXPECT_EQ(Dialog->Lines().last(), QString("GMT: January 01, 1970 00:00:00 | Info: line %1").arg(c.Records));
    }
}

TEST_F(MessageLogDlgTest, APartialRecordCountsForThePagesButIsNotShown)
{
    // Each record is "whole" padded with NULs to exactly RecordSize bytes.
    const std::string record = "whole" + std::string(CRunLogFile::RecordSize - 5, '\0');
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += record;
    bytes += "cut";
    Open(WriteRaw("cut.log", bytes));
    // The three trailing bytes push the byte count past one full page, so the count rounds up to
    // two. The second page holds no whole record and shows nothing.
    EXPECT_EQ(Dialog->PageCount(), 2);
    Click(Log::PageDown);
    EXPECT_EQ(Dialog->PageIndex(), 1);
    EXPECT_TRUE(Dialog->Lines().isEmpty());
}

TEST_F(MessageLogDlgTest, PagingStopsAtTheFirstAndLastPage)
{
    Open(WriteLog("two.log", 1001));
    // PageUp on the first page and PageDown on the last page both leave the index where it is.
    Click(Log::PageUp);
    EXPECT_EQ(Dialog->PageIndex(), 0);
    EXPECT_EQ(Dialog->Lines().size(), 1000);
    Click(Log::PageDown);
    EXPECT_EQ(Dialog->PageIndex(), 1);
    Click(Log::PageDown);
    EXPECT_EQ(Dialog->PageIndex(), 1);
    EXPECT_EQ(Edit(Log::CurrentPage)->text(), "2");
    EXPECT_EQ(Dialog->Lines().size(), 1);
    Click(Log::PageUp);
    EXPECT_EQ(Dialog->PageIndex(), 0);
}

TEST_F(MessageLogDlgTest, GotoPageKeepsToThePagesThereAre)
{
    struct Case {
        QString Typed;
        int Page;
        QString Shown;
    };
    const QString path = WriteLog("three.log", 2001);
    // Page numbers below 1 or unreadable text go to the first page and rewrite the box to "1".
    // Numbers past the end go to the last page and show its number. "2nd" reaches page 2 and keeps
    // its text as typed.
    for (const Case& c : {Case{"0", 0, "1"}, Case{"abc", 0, "1"}, Case{"-4", 0, "1"}, Case{"2", 1, "2"},
                          Case{"2nd", 1, "2nd"}, Case{"7", 2, "3"}}) {
        SCOPED_TRACE(c.Typed.toStdString());
        Open(path);
        GotoPage(c.Typed);
        EXPECT_EQ(Dialog->PageIndex(), c.Page);
        EXPECT_EQ(Edit(Log::GotoText)->text(), c.Shown);
        EXPECT_EQ(Edit(Log::CurrentPage)->text(), QString::number(c.Page + 1));
    }
}

TEST_F(MessageLogDlgTest, AnEmptyLogShowsNoLinesAndNoPages)
{
    Open(WriteRaw("empty.log", ""));
    EXPECT_TRUE(Dialog->Lines().isEmpty());
    // An empty log counts 0 pages yet shows page 1 as current.
    EXPECT_EQ(Edit(Log::PageCount)->text(), "0");
    EXPECT_EQ(Edit(Log::CurrentPage)->text(), "1");
    Click(Log::PageDown);
    EXPECT_EQ(Dialog->PageIndex(), 0);
    GotoPage("3");
    EXPECT_EQ(Dialog->PageIndex(), 0);
    // The goto box is rewritten to the page count, 0, and the index stays at 0.
    EXPECT_EQ(Edit(Log::GotoText)->text(), "0");
}

TEST_F(MessageLogDlgTest, SearchGoesDownFromTheSelectedLine)
{
    Open(WriteLog("search.log", 30));
    Search("line 2");
    EXPECT_EQ(List()->currentRow(), 1);
    // The search text stays as typed when the search selects a line.
    EXPECT_EQ(Edit(Log::SearchText)->text(), "line 2");
    Click(Log::Search);
    EXPECT_EQ(List()->currentRow(), 19);
    Click(Log::Search);
    EXPECT_EQ(List()->currentRow(), 20);

    // Only above the selection, and not found at all: nothing changes.
    for (const QString text : {"line 5", "Line 25", "line 31"}) {
        SCOPED_TRACE(text.toStdString());
        Search(text);
        EXPECT_EQ(List()->currentRow(), 20);
        ASSERT_EQ(List()->selectedItems().size(), 1);
        EXPECT_EQ(Edit(Log::SearchText)->text(), text);
    }
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(MessageLogDlgTest, SelectingALineMakesItTheSearchText)
{
    Open(WriteLog("pick.log", 5));
    List()->setCurrentRow(3);
    // Selecting a row copies its whole displayed line into the search box.
    EXPECT_EQ(Edit(Log::SearchText)->text(), "GMT: January 01, 1970 00:00:00 | Info: line 4");
    Click(Log::Search);
    // No line below row 3 holds that text, so the search leaves the selection where it is.
    EXPECT_EQ(List()->currentRow(), 3);
}

TEST_F(MessageLogDlgTest, AnUnreadableLogIsReportedAndAnotherOneOffered)
{
    const QString missing = Folder.filePath("Results/none.log");
    const QString other = WriteLog("other.log", 2);
    // The scripted file answers are used in order: the first request is cancelled, and the second
    // returns the other log.
    Dialogs.Files = {std::nullopt, other};

    Open(missing);
    // Opening a missing file reports it and then offers a file dialog. That dialog is titled Open,
    // lists log files and all files, and starts in the results folder.
    ASSERT_EQ(Dialogs.Texts(), std::vector<QString>{"Unable to open current log file: " + missing});
    ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
    const CFileDialogRequest& request = Dialogs.FileRequests[0];
    EXPECT_EQ(request.Title, "Open");
    EXPECT_EQ(request.Filters, QStringList({"Outbrax Log files (*.log)", "All Files (*.*)"}));
    EXPECT_EQ(request.Folder, Folder.path() + "/Results");
    EXPECT_TRUE(Dialog->Lines().isEmpty());

    // A second load asks again, takes the scripted other log, and switches the path, the title and
    // the lines to it.
    Dialog->LoadPage();
    EXPECT_EQ(Dialogs.Questions.size(), 2u);
    EXPECT_EQ(Dialog->LogPath(), other);
    EXPECT_EQ(Dialog->windowTitle(), other);
    EXPECT_EQ(Dialog->Lines().size(), 2);
}

TEST_F(MessageLogDlgTest, LogOpenKeepsThePageIndex)
{
    Open(WriteLog("first.log", 1500));
    Click(Log::PageDown);
    const QString second = WriteLog("second.log", 1200);
    Dialogs.Files = {second};
    Click(Log::LogOpen);
    EXPECT_EQ(Dialog->LogPath(), second);
    // LogOpen swaps the file but keeps the page index. Page 2 of the 1200-record log holds its
    // last 200 records.
    EXPECT_EQ(Dialog->PageIndex(), 1);
    EXPECT_EQ(Dialog->Lines().size(), 200);

    // No scripted answer is left for this request, and the dialog keeps the log it has.
    Click(Log::LogOpen);
    EXPECT_EQ(Dialog->LogPath(), second);
    EXPECT_TRUE(Dialogs.Questions.empty());
}

} // namespace
