#pragma once
// A window inside the main window: the model's chart window or one of the
// editor windows. Its name is that of its kind ("CChildFrameMain",
// "CChildFrameDisease", ...). Whether it may close is the application's
// decision: a close by the user is passed on, and the application closes it
// with Dismiss().
//
// An editor's form sits in a scrolling area, so the window can be made
// smaller than the form (by the user, Cascade or Tile) and stays usable. It
// opens at its kind's size, or larger where the form would not show whole.

#include <QMdiSubWindow>

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // kind: an editor kind, or -1 for the model's chart window.
    CChildFrame(int kind, QWidget* content, const QString& name, QSize size, QWidget* parent = nullptr);

    int Kind() const { return EditorKind; }
    // The chart or the editor form shown in the window.
    QWidget* Content() const { return ContentWidget; }
    // The size the window opens with.
    QSize InitialSize() const { return OpeningSize; }
    // Closes and destroys the window without asking anyone.
    void Dismiss();

Q_SIGNALS:
    void CloseAsked(CChildFrame* frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the title bar and the borders add to the content's size.
    QSize Decoration() const;

    int EditorKind;
    QWidget* ContentWidget;
    QSize OpeningSize;
    bool Dismissing = false;
};
