// The desktop program: takes no command line.

#include <QApplication>
#include <QIcon>

#include "OutbraxApp.h"
#include "splash.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Outbrax"));
    QApplication::setApplicationName(QStringLiteral("Outbrax "));
    QApplication::setWindowIcon(QIcon(CSplashWindow::Picture()));
    COutbraxApp app;
    app.Start(true);
    return QApplication::exec();
}
