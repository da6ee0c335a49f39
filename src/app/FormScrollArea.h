#pragma once
// The scrolling area around an editor's form. The form fills the area and
// scrolls only where the area is smaller than the least size at which the
// form shows whole: its least width, and the least height for the width it
// gets (a text that wraps grows taller as it gets narrower). Qt's own
// resizing scroll area would take the form's preferred height for its least
// as soon as one of its texts wraps, and so scroll most forms.

#include <QScrollArea>

class CFormScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit CFormScrollArea(QWidget* form, QWidget* parent = nullptr);

    // The least size at which the form shows whole when it is given the
    // width, or its least width if that is more.
    QSize LeastFormSize(int width) const;

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the form the area's size, or its least size where that is more.
    void FitForm();
};
