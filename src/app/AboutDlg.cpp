/*
 * Builds the About box: the window icon at 32 by 32 beside the name and version, the splash
 * picture, and an OK button that accepts the dialog.
 */
#include "AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "splash.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Vantrel"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    heading->addWidget(icon);
    // The version macro joins the literal at compile time; stretch 1 gives this label the row's
    // spare width.
    heading->addWidget(new QLabel(QStringLiteral("Vantrel Version " OUTBRAX_VERSION), this), 1);
    layout->addLayout(heading);
    auto* picture = new QLabel(this);
    picture->setPixmap(CSplashWindow::Picture());
    layout->addWidget(picture);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
