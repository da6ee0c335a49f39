#pragma once
// The main window: the menus with every command (each action named "id"
// and its command number), the window area that holds the model's chart
// window and the editor windows, and the status bar with its message pane
// and notice panes and the "CAP", "NUM" and "SCRL" indicators.

#include <QMainWindow>
#include <QTimer>
#include <map>

class QAction;
class QKeySequence;
class QLabel;
class QMdiArea;
class QMenu;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    QMdiArea* WindowArea() const { return Area; }
    // The action of a command, or none.
    QAction* Command(int id) const;
    // Shows the menus and commands offered with or without an open model.
    void ShowModelMenus(bool modelOpen);
    // The recent files as the four "Recent File" commands.
    void SetRecentFiles(const QStringList& paths);
    // Shows a text in the message pane. A run may log thousands of messages
    // a second and waits until each is shown: the pane takes the newest text
    // at once but repaints at most every few hundredths of a second.
    void ShowStatus(const QString& text);
    QString StatusText() const { return Status; }
    // Shows a notice beside the message pane, where the run's texts do not
    // replace it, for a while or until it is cleared (an empty text).
    void ShowNotice(const QString& text);
    QString NoticeText() const;
    // Lists the open windows at the end of the Window menu, the active one
    // checked; done each time the menu opens.
    void ListWindows();
    QMenu* WindowsMenu() const { return WindowMenu; }

Q_SIGNALS:
    // The window's own close button: the application decides.
    void CloseAsked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* AddMenu(const QString& title, bool modelOnly);
    QAction* AddCommand(QMenu* menu, int id, const QString& text, bool modelOnly, const QString& prompt = {});
    void BuildMenus();
    void BuildStatusBar();
    void AddWindowSwitch(const QKeySequence& key, void (QMdiArea::*activate)());

    QMdiArea* Area;
    QLabel* MessagePane = nullptr;
    QLabel* NoticePane = nullptr;
    QTimer NoticeTimeout;
    QString Status;
    QTimer StatusRefresh;
    std::map<int, QAction*> Commands;
    std::vector<QAction*> ModelOnly;
    std::vector<QAction*> RecentFiles;
    QMenu* WindowMenu = nullptr;
    std::vector<QAction*> WindowList;
    bool Closing = false;
    friend class COutbraxApp;
};
