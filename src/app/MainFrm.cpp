/*
 * Builds the menu bar, a window list rebuilt on each opening of the Window menu, and the status
 * bar. Every command action is kept in Commands under its id, and those marked model-only also go
 * into ModelOnly, which ShowModelMenus hides or shows as one set. The four recent-file slots are
 * placeholders that SetRecentFiles renames or hides. Status texts are stored at once but drawn by
 * a short single-shot timer, and notices clear themselves on a longer one. Closing the window is
 * refused until the application sets Closing.
 */
#include "MainFrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include "EditorKinds.h"
#include "ResourceIds.h"

namespace {

// The recent-file commands take the ids FirstRecentFile to FirstRecentFile + 3, one per slot, in
// the same order as RecentFiles.
constexpr int FirstRecentFile = Ids::Command::FirstRecentFile;
constexpr int RecentFileCount = 4;
// How long a notice stays in the status bar.
constexpr int NoticeMilliseconds = 10000;

// The key named after the tab of a menu text ("&New\tCtrl+N" -> Ctrl+N).
QKeySequence KeyOf(const QString& text)
{
    // Only the text after the first tab becomes the key; a text with no tab, such as "&Close",
    // gets an empty sequence and so no shortcut.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QKeySequence() : QKeySequence(text.mid(tab + 1).trimmed());
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), Area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("CMainFrame"));
    setCentralWidget(Area);
    BuildMenus();
    BuildStatusBar();
    // Must follow BuildMenus, which fills ModelOnly: the program starts without a model, so every
    // model-only menu and command starts hidden.
    ShowModelMenus(false);
}

QMenu* CMainFrame::AddMenu(const QString& title, bool modelOnly)
{
    QMenu* menu = menuBar()->addMenu(title);
    // The menu's own action is what takes the whole menu off the menu bar when it is hidden.
    if (modelOnly) ModelOnly.push_back(menu->menuAction());
    return menu;
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, bool modelOnly, const QString& prompt)
{
    QAction* action = menu->addAction(text);
    // The name is "id" and the number, e.g. command 7 gives "id7", so an action can be found by
    // name as well as through Command.
    action->setObjectName(QStringLiteral("id%1").arg(id));
    action->setShortcut(KeyOf(text));
    if (!prompt.isEmpty()) action->setStatusTip(prompt);
    // A second action under the same id would replace the first in the map, and Command would then
    // find only the later one.
    Commands[id] = action;
    if (modelOnly) ModelOnly.push_back(action);
    return action;
}

void CMainFrame::BuildMenus()
{
    QMenu* file = AddMenu(QStringLiteral("&File"), false);
    AddCommand(file, Ids::Command::New, QStringLiteral("&New\tCtrl+N"), false);
    AddCommand(file, Ids::Command::Open, QStringLiteral("&Open...\tCtrl+O"), false);
    AddCommand(file, Ids::Command::Close, QStringLiteral("&Close"), true);
    AddCommand(file, Ids::Command::Save, QStringLiteral("&Save\tCtrl+S"), true);
    AddCommand(file, Ids::Command::SaveAs, QStringLiteral("Save &As..."), true);
    file->addSeparator();
    AddCommand(file, Ids::Command::ExportChart, QStringLiteral("Export C&hart..."), true,
               QStringLiteral("Save the run chart as a PNG image or an SVG drawing"));
    AddCommand(file, Ids::Command::ExportTotals, QStringLiteral("Export &Totals..."), true,
               QStringLiteral("Save the totals of the run or replay shown as CSV"));
    file->addSeparator();
    for (int i = 0; i < RecentFileCount; ++i) {
        // Placeholders: their text and visibility are set later by SetRecentFiles, slot i being
        // RecentFiles[i].
        RecentFiles.push_back(AddCommand(file, FirstRecentFile + i, QStringLiteral("Recent File"), false));
    }
    file->addSeparator();
    AddCommand(file, Ids::Command::Exit, QStringLiteral("E&xit"), false);

    QMenu* edit = AddMenu(QStringLiteral("&Edit"), true);
    // Undo and Redo carry no tab in their text, so their keys are set here; Redo gets two,
    // Ctrl+Shift+Z and Ctrl+Y.
    AddCommand(edit, Ids::Command::Undo, QStringLiteral("&Undo"), true)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddCommand(edit, Ids::Command::Redo, QStringLiteral("&Redo"), true)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    QMenu* view = AddMenu(QStringLiteral("&View"), false);
    AddCommand(view, Ids::Command::MessageLog, QStringLiteral("Message Log"), false);
    AddCommand(view, Ids::Command::DisplayOptions, QStringLiteral("Display Options ..."), true);
    AddCommand(view, Ids::Command::SinePlot, QStringLiteral("Sine Plot ..."), true);
    AddCommand(view, Ids::Command::LegendAndTimeAxis, QStringLiteral("&Legend and Time Axis"), false,
               QStringLiteral("Show the series' colours and an axis in days under the chart"))
        ->setCheckable(true);

    QMenu* definitions = AddMenu(QStringLiteral("&Model Definition"), true);
    for (const CEditorKind& kind : EditorKinds()) {
        // The run configuration editor is left out of this menu and added to Run Model below, so
        // its id has one action only.
        if (kind.CommandId != EditorKinds()[RunConfigurationEditor].CommandId) {
            AddCommand(definitions, kind.CommandId, QString::fromUtf8(kind.MenuText), true);
        }
    }

    QMenu* run = AddMenu(QStringLiteral("&Run Model"), true);
    const CEditorKind& configuration = EditorKinds()[RunConfigurationEditor];
    AddCommand(run, configuration.CommandId, QString::fromUtf8(configuration.MenuText), true);
    AddCommand(run, Ids::Command::Run, QStringLiteral("Run ..."), true, QStringLiteral("Run chosen configuration"));
    AddCommand(run, Ids::Command::Ensemble, QStringLiteral("Ensemble ..."), true,
               QStringLiteral("Run many replicates of a configuration, over sweeps and scheduled changes"));
    AddCommand(run, Ids::Command::Compare, QStringLiteral("Compare ..."), false,
               QStringLiteral("Draw runs and ensemble points in one chart"));
    QAction* pause = AddCommand(run, Ids::Command::PauseResume, QStringLiteral("Pause / Resume Run  \tF7"), true,
                                QStringLiteral("Toggle run state of active model on and off for editing of parameters."));
    pause->setCheckable(true);
    QAction* stop = AddCommand(run, Ids::Command::Stop, QStringLiteral("Stop model run \tF8"), true,
                               QStringLiteral("When program paused, it can be shut down this way. "));
    // F7 and F8 act whichever of the program's windows is active: the
    // message log and the display options too.
    pause->setShortcutContext(Qt::ApplicationShortcut);
    stop->setShortcutContext(Qt::ApplicationShortcut);

    // Kept so that ListWindows can append the open windows after these four fixed commands.
    WindowMenu = AddMenu(QStringLiteral("&Window"), true);
    AddCommand(WindowMenu, Ids::Command::NewWindow, QStringLiteral("&New Window"), true);
    AddCommand(WindowMenu, Ids::Command::Cascade, QStringLiteral("&Cascade"), true);
    AddCommand(WindowMenu, Ids::Command::Tile, QStringLiteral("&Tile"), true);
    AddCommand(WindowMenu, Ids::Command::ArrangeIcons, QStringLiteral("&Arrange Icons"), true);
    // The list is rebuilt just before each opening, so titles and the checked window are current.
    connect(WindowMenu, &QMenu::aboutToShow, this, &CMainFrame::ListWindows);

    QMenu* help = AddMenu(QStringLiteral("&Help"), false);
    AddCommand(help, Ids::Command::FieldReference, QStringLiteral("&Field Reference"), false,
               QStringLiteral("What each field of the editor forms means, its unit, values and model file key"));
    AddCommand(help, Ids::Command::About, QStringLiteral("&About Vantrel..."), false);

    // Next and previous window: F6 and Shift+F6, and Ctrl+F6 and
    // Ctrl+Shift+F6 as in other desktop programs.
    AddWindowSwitch(QKeySequence(Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    AddWindowSwitch(QKeySequence(Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
    AddWindowSwitch(QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    AddWindowSwitch(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow);
}

void CMainFrame::AddWindowSwitch(const QKeySequence& key, void (QMdiArea::*activate)())
{
    // Actions in no menu, added to the main window so their keys work; each calls the given
    // QMdiArea member on Area, e.g. activateNextSubWindow for F6.
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, Area, activate);
    addAction(action);
}

void CMainFrame::ListWindows()
{
    // The entries of the previous opening, separator included, are removed and deleted first, so
    // repeated openings do not pile them up.
    for (QAction* listed : WindowList) WindowMenu->removeAction(listed);
    qDeleteAll(WindowList);
    WindowList.clear();
    // Creation order, so a window keeps its number whichever window is active.
    const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
    // With no windows there is no separator either.
    if (windows.isEmpty()) return;
    WindowList.push_back(WindowMenu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // "&%1" makes the number the accelerator: the third window reads "&3" and its title.
        QAction* item = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(number).arg(window->windowTitle()));
        item->setObjectName(QStringLiteral("Window%1").arg(number));
        item->setCheckable(true);
        item->setChecked(window == Area->activeSubWindow());
        // The entry can outlive its window until the menu opens again; a closed window turns the
        // pointer null and the click does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window) Area->setActiveSubWindow(window);
        });
        WindowList.push_back(item);
    }
}

void CMainFrame::BuildStatusBar()
{
    MessagePane = new QLabel(this);
    StatusRefresh.setSingleShot(true);
    // A burst of texts is drawn at most once per 40 ms, with whatever Status holds when the timer
    // fires: 1000 texts in 0.1 s give about three repaints.
    StatusRefresh.setInterval(40);
    connect(&StatusRefresh, &QTimer::timeout, this, [this] { MessagePane->setText(Status); });
    MessagePane->setObjectName(QStringLiteral("MessagePane"));
    statusBar()->addWidget(MessagePane, 1);
    NoticePane = new QLabel(this);
    NoticePane->setObjectName(QStringLiteral("NoticePane"));
    NoticePane->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    // Permanent, so the bar's temporary messages do not cover the notice.
    statusBar()->addPermanentWidget(NoticePane);
    NoticeTimeout.setSingleShot(true);
    NoticeTimeout.setInterval(NoticeMilliseconds);
    connect(&NoticeTimeout, &QTimer::timeout, NoticePane, &QLabel::clear);
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        // Each indicator is a label named after its own text, e.g. "NUM".
        auto* pane = new QLabel(QString::fromLatin1(indicator), this);
        pane->setObjectName(QString::fromLatin1(indicator));
        statusBar()->addPermanentWidget(pane);
    }
    // Prompts of the menu commands show in the message pane too.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        // An empty message, as when a temporary one is cleared, is ignored, so the pane keeps its
        // last text.
        if (!text.isEmpty()) ShowStatus(text);
    });
}

QAction* CMainFrame::Command(int id) const
{
    auto found = Commands.find(id);
    // An id never added gives null.
    return found == Commands.end() ? nullptr : found->second;
}

void CMainFrame::ShowModelMenus(bool modelOpen)
{
    for (QAction* action : ModelOnly) action->setVisible(modelOpen);
}

void CMainFrame::SetRecentFiles(const QStringList& paths)
{
    for (int i = 0; i < RecentFileCount; ++i) {
        // RecentFiles always holds RecentFileCount actions from BuildMenus; paths beyond the
        // fourth are not shown.
        QAction* action = RecentFiles[static_cast<std::size_t>(i)];
        const bool used = i < paths.size();
        action->setVisible(used);
        // The data holds the bare path and the text the numbered one, e.g. "&1 " and the path; a
        // hidden slot keeps its old text but has empty data.
        action->setData(used ? paths[i] : QString());
        if (used) action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(paths[i]));
    }
}

void CMainFrame::ShowStatus(const QString& text)
{
    Status = text;
    // Only started when idle: restarting it on every call would put off the repaint for as long as
    // texts keep coming.
    if (!StatusRefresh.isActive()) StatusRefresh.start();
}

void CMainFrame::ShowNotice(const QString& text)
{
    NoticePane->setText(text);
    // An empty text has already cleared the pane, so the timer stops; any other text restarts the
    // 10-second wait.
    if (text.isEmpty()) {
        NoticeTimeout.stop();
    } else {
        NoticeTimeout.start();
    }
}

QString CMainFrame::NoticeText() const { return NoticePane->text(); }

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Set by the application, a friend, once it has decided to close; the next close then goes
    // through.
    if (Closing) {
        event->accept();
        return;
    }
    // Refused here: the window stays open until the application, told through CloseAsked, closes
    // it itself.
    event->ignore();
    Q_EMIT CloseAsked();
}
