// Times one run of a model in the desktop program, as a user would start it
// (chart redrawn at every display cycle, every log message shown in the
// status bar first), with every question answered at once:
//
//   outbrax_window_bench MODEL CONFIGURATION SEED RESULTS-BASE
//
// Prints the wall time from Run to the completion message in seconds. The
// program draws on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise, so it measures the handshakes and the drawing, not a screen.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "ModelDocument.h"
#include "RunControl.h"
#include "ModelRun.h"
#include "OutbraxApp.h"
#include "OutbraxDoc.h"
#include "RunConfiguration.h"
#include "UserDialogs.h"

namespace {

// Answers every box with its first button and the results dialog with the
// given name; ends the program at the completion message.
class CAnsweringDialogs : public CUserDialogs {
public:
    explicit CAnsweringDialogs(QString resultsBase) : ResultsBase(std::move(resultsBase)) {}

    DialogAnswer Ask(QWidget*, const QString& text, DialogButtons buttons, DialogIcon) override
    {
        if (text.startsWith(QStringLiteral("Run completed"))) QApplication::quit();
        return buttons == DialogButtons::YesNo || buttons == DialogButtons::YesNoCancel ? DialogAnswer::Yes
                                                                                          : DialogAnswer::Ok;
    }
    std::optional<QString> ChooseOpenFile(QWidget*, const CFileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> ChooseSaveFile(QWidget*, const CFileDialogRequest&) override { return ResultsBase; }
    std::optional<QSize> ChooseImageSize(QWidget*, QSize) override { return std::nullopt; }
    void Beep() override {}

    QString ResultsBase;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: outbrax_window_bench MODEL CONFIGURATION SEED RESULTS-BASE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CAnsweringDialogs dialogs(QString::fromLocal8Bit(argv[4]));
    CUserDialogs::Install(&dialogs);

    COutbraxApp app;
    app.Start(false);
    if (!app.OpenModel(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath())) return 1;
    CRunControl& runs = app.CurrentModel()->Runs();
    auto configuration = app.CurrentModel()->Doc().Configurations.FindByName(argv[2]);
    if (!configuration) {
        std::fprintf(stderr, "no configuration %s\n", argv[2]);
        return 1;
    }
    runs.SeedForRuns = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));

    QElapsedTimer timer;
    timer.start();
    runs.Run(configuration);
    QApplication::exec();
    std::printf("%.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    CUserDialogs::Install(nullptr);
    return 0;
}
