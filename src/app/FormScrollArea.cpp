/*
 * Keeps the form exactly as large as the viewport, but never smaller than the size its layout
 * needs at that width. The size is recomputed on each viewport resize and on each layout request
 * the form sends, so scroll bars cover only the shortfall.
 */
#include "FormScrollArea.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>

CFormScrollArea::CFormScrollArea(QWidget* form, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Not resizable, so the scroll area never sizes the form from its own hints; FitForm sets the
    // form's size itself.
    setWidgetResizable(false);
    setWidget(form);
}

QSize CFormScrollArea::LeastFormSize(int width) const
{
    const QWidget* form = widget();
    const QSize least = form->minimumSizeHint().expandedTo(form->minimumSize());
    // Example: in a viewport 300 wide, a form whose least width is 400 gets 400 and scrolls
    // sideways, and its height is asked for at 400.
    const int given = std::max(width, least.width());
    int height = least.height();
    if (const QLayout* layout = form->layout(); layout && layout->hasHeightForWidth()) {
        height = std::max(height, layout->minimumHeightForWidth(given));
    }
    return {given, height};
}

void CFormScrollArea::FitForm()
{
    if (widget() == nullptr) return;
    const QSize view = viewport()->size();
    widget()->resize(LeastFormSize(view.width()).expandedTo(view));
}

bool CFormScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) FitForm();
    return QScrollArea::viewportEvent(event);
}

bool CFormScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The form's layout has changed what it needs (a list filled, a text
    // changed): its size follows.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) FitForm();
    return QScrollArea::eventFilter(watched, event);
}
