// The windows inside the main window: Cascade and Tile keep them usable and
// inside the area, the Window menu lists them, Ctrl+F6 moves between them,
// and the message log never hides under a message box.

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "AppFixture.h"
#include "EditorKinds.h"
#include "FormScrollArea.h"
#include "MessageLogDlg.h"
#include "ResourceIds.h"
#include "WindowArrangement.h"

namespace {

// QRect::contains with a rectangle counts edges as inside, so a window that reaches exactly to the
// area's right or bottom edge passes: QRect(60, 60, 940, 540) in a 1000×600 area ends at x 999 and
// y 599 and is inside.
bool Inside(const QRect& rect, QSize area) { return QRect(QPoint(0, 0), area).contains(rect); }

} // namespace

TEST(WindowArrangement, CascadeKeepsPreferredSizesInsideTheArea)
{
    const QSize area(1000, 600);
    const std::vector<QSize> sizes = {QSize(740, 430), QSize(798, 530), QSize(2000, 2000), QSize(10, 10),
                                      QSize(700, 400)};
    // Each window starts 30 pixels right of and below the one before it. Its width and height are
    // cut to what remains of the area from that corner, and raised to the smallest usable size.
    const std::vector<QRect> placed = CWindowArrangement::Cascade(area, sizes, 30);
    ASSERT_EQ(placed.size(), sizes.size());
    struct Case {
        std::size_t Window;
        QRect Expected;
    };
    // Window 2 sits at (60, 60), so its 2000×2000 is cut to 1000 − 60 by 600 − 60, which is
    // 940×540. Window 3's 10×10 comes out as 240×160, which pins SmallestWindow at that size. The
    // fifth window is checked only by the Inside loop below.
    const Case cases[] = {
        {0, QRect(0, 0, 740, 430)},
        {1, QRect(30, 30, 798, 530)},
        // Too large: cut to what is left of the area.
        {2, QRect(60, 60, 940, 540)},
        // Too small: the smallest usable size.
        {3, QRect(90, 90, 240, 160)},
    };
    for (const Case& c : cases) EXPECT_EQ(placed[c.Window], c.Expected) << c.Window;
    for (const QRect& rect : placed) EXPECT_TRUE(Inside(rect, area));
}

TEST(WindowArrangement, CascadeStartsAgainWhenTheStepsRunOut)
{
    const QSize area(400, 300);
    // With a 240×160 least size, the third window at (100, 100) still fits its 300×200 exactly. A
    // fourth step at (150, 150) would leave only 150 pixels of height, below 160, so the cascade
    // must start again from the corner.
    const std::vector<QRect> placed = CWindowArrangement::Cascade(area, std::vector<QSize>(10, QSize(300, 200)), 50);
    for (const QRect& rect : placed) {
        EXPECT_TRUE(Inside(rect, area));
        EXPECT_GE(rect.width(), CWindowArrangement::SmallestWindow.width());
        EXPECT_GE(rect.height(), CWindowArrangement::SmallestWindow.height());
    }
    EXPECT_EQ(placed[3].topLeft(), QPoint(0, 0));
}

TEST(WindowArrangement, TileFillsTheAreaRowByRow)
{
    // Each cell is the area split into a grid of columns by rows that holds Count windows. 5
    // windows in 3×2 give 900/3 by 600/2, which is 300×300. 10 windows in 4×3 give 225×200. Every
    // window gets the full cell, even when the last row is not full.
    const struct {
        std::size_t Count;
        QSize Cell;
    } cases[] = {{1, QSize(900, 600)}, {2, QSize(450, 600)}, {4, QSize(450, 300)}, {5, QSize(300, 300)},
                 {10, QSize(225, 200)}};
    for (const auto& c : cases) {
        const std::vector<QRect> placed = CWindowArrangement::Tile(QSize(900, 600), c.Count);
        ASSERT_EQ(placed.size(), c.Count);
        for (const QRect& rect : placed) {
            EXPECT_EQ(rect.size(), c.Cell) << c.Count;
            EXPECT_TRUE(Inside(rect, QSize(900, 600))) << c.Count;
        }
    }
}

TEST(WindowArrangement, ToolWindowsGoBesideTheKeptWindow)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize preferred(300, 400);
    const QSize smallest(200, 150);
    struct Case {
        const char* Name;
        QRect Kept;
        std::vector<QRect> Taken;
        QRect Expected;
    };
    // The right side has room when the screen's right edge less the kept window's right edge is at
    // least the preferred width; at 1030 only 250 is left, which is still above the smallest 200.
    // At x 350 the left side is used, at 350 − 300 = 50. When the 500-high tool window already
    // takes (900, 20), the new one goes beneath it at y 520, cut to 800 − 520 = 280. With no room
    // anywhere it is pushed inside the right edge at 1280 − 300 = 980, over the kept window.
    const Case cases[] = {
        {"RightWhereThereIsRoom", QRect(0, 20, 900, 600), {}, QRect(900, 20, 300, 400)},
        {"NarrowerWhereTheRoomIsLess", QRect(0, 20, 1030, 600), {}, QRect(1030, 20, 250, 400)},
        {"LeftWhenTheRightIsFull", QRect(350, 20, 930, 600), {}, QRect(50, 20, 300, 400)},
        {"BelowWhenNeitherSideHasRoom", QRect(0, 0, 1200, 350), {}, QRect(0, 350, 300, 400)},
        {"BelowAnotherToolWindowShortened", QRect(0, 20, 900, 600), {QRect(900, 20, 300, 500)},
         QRect(900, 520, 300, 280)},
        {"OverTheRightEdgeWhenThereIsNoRoom", QRect(0, 20, 1280, 760), {}, QRect(980, 20, 300, 400)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWindowArrangement::Beside(c.Kept, preferred, smallest, screen, c.Taken), c.Expected) << c.Name;
    }
}

// A form with a text that wraps: Qt's own resizing scroll area would take
// its preferred height (long lists and all) for the least it can show.
TEST(FormScrollArea, TheFormScrollsOnlyBelowItsLeastSize)
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* note = new QLabel(QStringLiteral("A text long enough to wrap over several lines when the form is narrow, "
                                           "and on fewer lines when it is wide."));
    note->setWordWrap(true);
    layout->addWidget(note);
    // A stretch of 1 lets the lists give up height, so the form's least size can fall below its
    // size hint.
    layout->addWidget(new QListWidget, 1);
    layout->addWidget(new QListWidget, 1);
    CFormScrollArea scroll(form);
    // The assertion matters because the "Lower" case is 40 pixels under this least height. If the
    // least size were the size hint, the case would not show that the lists shrink before
    // scrolling starts.
    const QSize least = scroll.LeastFormSize(300);
    ASSERT_LT(least.height(), form->sizeHint().height()) << "the lists may be shorter than they would like";
    struct Case {
        const char* Name;
        QSize View;
        bool Scrolls;
    };
    const Case cases[] = {
        {"AtTheLeastSize", least, false},
        {"Larger", least + QSize(100, 100), false},
        {"Lower", least - QSize(0, 40), true},
        {"Narrower", QSize(form->minimumSizeHint().width() - 40, least.height() + 200), true},
    };
    for (const Case& c : cases) {
        scroll.resize(c.View);
        // The widget is shown and events are run before the scroll bars are read, because their
        // visibility is only settled once the layout has run.
        scroll.show();
        QCoreApplication::processEvents();
        const bool scrolls =
            scroll.horizontalScrollBar()->isVisible() || scroll.verticalScrollBar()->isVisible();
        EXPECT_EQ(scrolls, c.Scrolls) << c.Name;
        // The form takes the larger of its least size for the viewport's width and the viewport
        // itself. It fills the viewport when there is room and keeps its least size, so scrolling
        // starts, when there is not.
        EXPECT_EQ(form->size(), scroll.LeastFormSize(scroll.viewport()->width()).expandedTo(scroll.viewport()->size()))
            << c.Name << ": the form fills the area";
    }
}

class AppWindowsTest : public AppFixture {
protected:
    // A model frame and one frame of each editor kind are opened in a main window of a fixed
    // 1024×700, so the window area has a known size before anything is arranged.
    void OpenEverything()
    {
        ASSERT_TRUE(App->OpenModel(ModelPath));
        for (int kind = 0; kind < EditorKindCount; ++kind) App->OpenEditor(kind);
        App->MainWindow()->resize(1024, 700);
        Serve();
    }

    QList<QMdiSubWindow*> Windows() const { return App->MainWindow()->WindowArea()->subWindowList(); }
    // Placed windows are checked against the viewport of the window area, not against the main
    // window.
    QSize AreaSize() const { return App->MainWindow()->WindowArea()->viewport()->size(); }
};

TEST_F(AppWindowsTest, CascadeAndTileKeepWindowsUsableAndInside)
{
    OpenEverything();
    const QSize frame = App->MainWindow()->size();
    // Tile runs after Cascade on the same windows, so the second pass also shows that Tile undoes
    // whatever Cascade left.
    for (const int command : {Ids::Command::Cascade, Ids::Command::Tile}) {
        SCOPED_TRACE(command);
        Trigger(command);
        Serve();
        EXPECT_EQ(App->MainWindow()->size(), frame) << "the main window keeps its size";
        // One frame for each editor kind plus the model's own frame.
        ASSERT_EQ(Windows().size(), EditorKindCount + 1);
        for (QMdiSubWindow* window : Windows()) {
            EXPECT_TRUE(Inside(window->geometry(), AreaSize())) << window->objectName().toStdString();
            EXPECT_GE(window->height(), 100) << window->objectName().toStdString();
        }
    }
    // The loop ended with Tile, so Cascade runs once more before the model frame's size is
    // checked.
    Trigger(Ids::Command::Cascade);
    Serve();
    // Cascade leaves each window at its own size as far as the area allows.
    EXPECT_EQ(App->ModelFrame()->size(), MainFrameSize.boundedTo(AreaSize()));
}

TEST_F(AppWindowsTest, TheWindowMenuListsTheOpenWindowsWithTheActiveOneChecked)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    App->OpenEditor(DiseaseEditor);
    // The model frame is made active first, so the first entry is the one expected to be checked.
    App->MainWindow()->WindowArea()->setActiveSubWindow(App->ModelFrame());
    App->MainWindow()->ListWindows();
    QMenu* menu = App->MainWindow()->WindowsMenu();
    // ListWindows gives each entry an object name numbered from 1 in the order of the window list.
    // The text takes the matching "&n " mnemonic before the window's title.
    QAction* first = menu->findChild<QAction*>(QStringLiteral("Window1"));
    QAction* second = menu->findChild<QAction*>(QStringLiteral("Window2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&1 twotowns.obmf"));
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // Triggering an entry makes its window the active one in the window area.
    second->trigger();
    EXPECT_EQ(App->MainWindow()->WindowArea()->activeSubWindow(), App->EditorFrame(DiseaseEditor));
    // Listing again replaces the entries.
    App->MainWindow()->ListWindows();
    // Exactly one "Window1" after a second listing means the earlier entries were removed, not
    // added to.
    EXPECT_EQ(menu->findChildren<QAction*>(QStringLiteral("Window1")).size(), 1);
}

TEST_F(AppWindowsTest, CtrlF6MovesToTheNextWindowAndCtrlShiftF6Back)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    App->OpenEditor(DiseaseEditor);
    QMdiArea* area = App->MainWindow()->WindowArea();
    area->setActiveSubWindow(App->ModelFrame());
    // Finds the main window's action that has the given shortcut, or nullptr when there is none,
    // so a missing binding fails the assertions below instead of crashing.
    auto keyAction = [this](const QKeySequence& key) -> QAction* {
        for (QAction* action : App->MainWindow()->actions()) {
            if (action->shortcut() == key) return action;
        }
        return nullptr;
    };
    QAction* next = keyAction(QKeySequence(Qt::CTRL | Qt::Key_F6));
    QAction* previous = keyAction(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    // With only two windows, "next" from the model frame lands on the editor and "previous"
    // returns to the model frame.
    next->trigger();
    EXPECT_EQ(area->activeSubWindow(), App->EditorFrame(DiseaseEditor));
    previous->trigger();
    EXPECT_EQ(area->activeSubWindow(), App->ModelFrame());
}

TEST_F(AppWindowsTest, AnEditorOpenedOverAMaximisedWindowIsMaximisedAndLaidOutWhole)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    App->ModelFrame()->showMaximized();
    Serve();
    App->OpenEditor(GroupEditor);
    Serve();
    CChildFrame* editor = App->EditorFrame(GroupEditor);
    EXPECT_TRUE(editor->isMaximized());
    // A maximised editor covers the whole viewport from its top-left corner.
    EXPECT_EQ(editor->geometry(), QRect(QPoint(0, 0), AreaSize()));
    EXPECT_EQ(App->MainWindow()->WindowArea()->activeSubWindow(), editor);
    // The form fills the window, not a corner of it.
    EXPECT_EQ(editor->widget()->geometry(), editor->contentsRect());
    EXPECT_GE(editor->Content()->width(), editor->contentsRect().width());
}

TEST_F(AppWindowsTest, EveryEditorShowsItsWholeFormInTheMainWindowsFirstSize)
{
    ASSERT_TRUE(App->OpenModel(ModelPath));
    // The main window is put at its first size before any editor opens, because each editor's
    // initial size is judged against that area.
    App->MainWindow()->resize(App->FirstSize());
    Serve();
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        App->OpenEditor(kind);
        Serve(10);
        CChildFrame* editor = App->EditorFrame(kind);
        // qobject_cast gives nullptr when the frame's widget is not a scroll area, and the
        // assertion then stops the loop before the scroll bars are read.
        const auto* scroll = qobject_cast<QScrollArea*>(editor->widget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(Inside(editor->geometry(), AreaSize())) << editor->objectName().toStdString();
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << editor->objectName().toStdString();
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << editor->objectName().toStdString();
        const QSize spec = EditorKinds()[static_cast<std::size_t>(kind)].FrameSize;
        // The frame opens at its InitialSize and is at least its kind's FrameSize in both
        // directions, yet needs no scroll bar.
        EXPECT_EQ(editor->size(), editor->InitialSize());
        EXPECT_TRUE(editor->width() >= spec.width() && editor->height() >= spec.height())
            << editor->objectName().toStdString() << " opens at least at its kind's size";
    }
}

TEST_F(AppWindowsTest, TheMainWindowOpensWithinTheScreen)
{
    const QRect screen = App->MainWindow()->screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, so the whole window, decorations and all,
    // must lie on the available screen.
    EXPECT_TRUE(screen.contains(App->MainWindow()->frameGeometry()));
    EXPECT_FALSE(App->MainWindow()->isMaximized()) << "room beside it for the tool windows";
    // The size equals FirstSize bounded by itself only when it is no larger than FirstSize in
    // either direction. It may be smaller on a small screen.
    EXPECT_EQ(App->MainWindow()->size(), App->FirstSize().boundedTo(App->MainWindow()->size()));
}

TEST_F(AppWindowsTest, TheMessageLogWaitsUntilTheMessageBoxIsAnswered)
{
    QDialog box(App->MainWindow());
    // Only an application-modal dialog makes QApplication::activeModalWidget return it, which the
    // assertion below relies on.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    App->ShowMessageLog(QString());
    // Events are run for a while so that a log opened at once would have had its chance to appear.
    Serve(120);
    EXPECT_EQ(App->MessageLogWindow(), nullptr) << "the log would open under the box and take no keys";
    box.hide();
    // After the box is hidden, the deferred log must appear within two seconds.
    ASSERT_TRUE(WaitUntil([this] { return App->MessageLogWindow() != nullptr; }, 2000));
    EXPECT_TRUE(App->MessageLogWindow()->isVisible());
}
