#include "ChildFrm.h"

#include <QCloseEvent>
#include <QScrollArea>

CChildFrame::CChildFrame(int kind, QWidget* content, const QString& name, QSize size, QWidget* parent)
    : QMdiSubWindow(parent), EditorKind(kind), ContentWidget(content), OpeningSize(size)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    if (kind < 0) {
        setWidget(content);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        setWidget(scroll);
    }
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
