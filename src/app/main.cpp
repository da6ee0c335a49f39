// The desktop program: takes no command line.

#include <QApplication>
#include <QIcon>
#include <csignal>

#include "OutbraxApp.h"
#include "splash.h"

int main(int argc, char** argv)
{
    // Past a file-size limit, a run's writes fail with a reason it reports,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Outbrax"));
    QApplication::setApplicationName(QStringLiteral("Outbrax "));
    QApplication::setWindowIcon(QIcon(CSplashWindow::Picture()));
    COutbraxApp app;
    app.Start(true);
    return QApplication::exec();
}
