#include "ChildFrm.h"

#include <QCloseEvent>
#include <QStyle>

#include "FormScrollArea.h"

CChildFrame::CChildFrame(int kind, QWidget* content, const QString& name, QSize size, QWidget* parent)
    : QMdiSubWindow(parent), EditorKind(kind), ContentWidget(content), OpeningSize(size)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    if (kind < 0) {
        setWidget(content);
    } else {
        auto* scroll = new CFormScrollArea(content);
        setWidget(scroll);
        // An editor opens at its kind's size, or larger where its form
        // would not show whole: the title bar and borders come on top.
        const QSize decoration = Decoration();
        OpeningSize = size.expandedTo(scroll->LeastFormSize(size.width() - decoration.width()) + decoration);
    }
    resize(OpeningSize);
}

QSize CChildFrame::Decoration() const
{
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return {2 * border, titleBar + border};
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
