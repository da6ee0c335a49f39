// The desktop program. `outbrax [FILE]` opens a model (.obmf) or a run's
// snapshot (.snap, which is replayed) as File > Open does; without one it
// reopens what was open when it last closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <csignal>
#include <cstdio>

#include "OutbraxApp.h"
#include "splash.h"

namespace {

// What the command line asks for; exits at once for --help and --version.
QString FileToOpen(const QApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Outbrax: builds epidemic models and runs them host by host, cycle by cycle."));
    parser.addHelpOption();
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A model (.obmf) or a run's snapshot (.snap) to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);
    if (parser.isSet(version)) {
        std::printf("outbrax %s\n", OUTBRAX_VERSION);
        std::exit(0);
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "outbrax: give at most one file to open\n");
        std::exit(2);
    }
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit, a run's writes fail with a reason it reports,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Outbrax"));
    QApplication::setApplicationName(QStringLiteral("Outbrax "));
    QApplication::setWindowIcon(QIcon(CSplashWindow::Picture()));
    const QString file = FileToOpen(application);
    COutbraxApp app;
    app.Start(true, file);
    return QApplication::exec();
}
