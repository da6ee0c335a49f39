#include "ChildFrm.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(int kind, QWidget* content, const QString& name, QSize size, QWidget* parent)
    : QMdiSubWindow(parent), EditorKind(kind)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(content);
    resize(size);
}

void CChildFrame::Dismiss()
{
    Dismissing = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (Dismissing) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    event->ignore();
    Q_EMIT CloseAsked(this);
}
