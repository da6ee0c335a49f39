// File > Export Chart... and File > Export Totals... on a run and on its
// replay, and View > Legend and Time Axis.

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <optional>

#include "AppRunFixture.h"
#include "CliRunner.h"
#include "StartupSettings.h"

namespace {

// Gives an empty byte array when the file cannot be opened, so an export that wrote nothing
// compares as empty instead of stopping the test.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AppExportTest : public AppRunFixture {
protected:
    // Export Totals... into the file path.
    QByteArray ExportTotals(const QString& path)
    {
        // The path is queued as the save dialog's answer; once the scripted files are used up,
        // file dialogs are cancelled.
        Dialogs.Files.push_back(path);
        Trigger(Ids::Command::ExportTotals);
        // Reads back what the export wrote, or nothing when the dialog was cancelled or no file
        // was made.
        return Contents(path);
    }

    COutbraxView& View() { return *App->ChartView(); }
};

TEST_F(AppExportTest, TotalsOfARunAndOfItsReplayAreWhatTheRunnerPrints)
{
    // With no run or replay open, the command only shows a message and never opens a file dialog.
    Trigger(Ids::Command::ExportTotals);
    EXPECT_TRUE(Asked(QStringLiteral("There is no run or replay whose totals could be exported.")));
    EXPECT_TRUE(Dialogs.FileRequests.empty()) << "no file is asked for";

    StartRun(QStringLiteral("exported"));
    ASSERT_TRUE(WaitForEnd());
    const QString snapshot = ResultsBase(QStringLiteral("exported.snap"));
    // The command-line replay of the results file and snapshot prints the totals that both exports
    // must match byte for byte.
    const CliRunner::CliResult printed = CliRunner::RunCli(
        {"replay", ResultsBase(QStringLiteral("exported.rpx")).toStdString(), snapshot.toStdString()},
        Folder.path().toStdString());
    ASSERT_EQ(printed.Exit, 0) << printed.Err;
    // Requiring more than 200 bytes keeps an empty print from passing by matching an empty export.
    ASSERT_GT(printed.Out.size(), 200u);

    EXPECT_EQ(ExportTotals(Folder.path() + QStringLiteral("/run.csv")).toStdString(), printed.Out);
    ASSERT_TRUE(App->CloseModel());
    // Opening the snapshot starts its replay, so the export waits until that replay stops running.
    ASSERT_TRUE(App->OpenModel(snapshot));
    ASSERT_TRUE(WaitUntil([this] { return !App->CurrentModel()->Runs().IsRunning(); }));
    EXPECT_EQ(ExportTotals(Folder.path() + QStringLiteral("/replay.csv")).toStdString(), printed.Out);
}

TEST_F(AppExportTest, TheChartIsSavedAtTheWindowsSizeOrTheOneChosen)
{
    StartRun(QStringLiteral("charted"));
    ASSERT_TRUE(WaitForEnd());
    const QSize window = View().size();
    struct Case {
        const char* Name;
        // The size dialog's answer: none for Cancel.
        std::optional<QSize> Answer;
        // The size of the file written; none when nothing is.
        std::optional<QSize> Written;
    };
    // A missing answer cancels the size dialog, and then no file may exist at the path.
    const Case cases[] = {
        {"window.png", window, window},
        {"chosen.png", QSize(320, 240), QSize(320, 240)},
        {"chosen.svg", QSize(500, 200), QSize(500, 200)},
        {"cancelled.png", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString path = Folder.path() + QLatin1Char('/') + QLatin1String(c.Name);
        Dialogs.Files.push_back(path);
        Dialogs.Sizes.push_back(c.Answer);
        Trigger(Ids::Command::ExportChart);
        // The size dialog records its proposal even when it is cancelled, so every case checks it.
        EXPECT_EQ(Dialogs.ProposedSizes.back(), window) << "the size dialog starts at the window's";
        if (!c.Written) {
            EXPECT_FALSE(QFile::exists(path)) << c.Name;
        } else if (path.endsWith(QStringLiteral(".svg"))) {
            // An SVG's size is read from its view box, since it holds no pixels.
            EXPECT_EQ(QSvgRenderer(path).viewBox().size(), *c.Written) << c.Name;
        } else {
            EXPECT_EQ(QImage(path).size(), *c.Written) << c.Name;
        }
    }
    // Both images are brought to one pixel format so that only the pixels are compared.
    EXPECT_EQ(QImage(Folder.path() + QStringLiteral("/window.png")).convertToFormat(QImage::Format_RGB32),
              View().grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "at the window's size, the picture is the window's";
    EXPECT_TRUE(Dialogs.FileRequests.back().SuffixFromFilter) << "the file type chosen adds its extension";
}

TEST_F(AppExportTest, TheLegendAndTimeAxisAreRememberedAndDrawnByTheChart)
{
    QAction* legend = App->MainWindow()->Command(Ids::Command::LegendAndTimeAxis);
    ASSERT_TRUE(legend->isCheckable());
    EXPECT_FALSE(legend->isChecked()) << "off at first";
    // The chart is prepared for a configuration so that there is something to draw, and the legend
    // shows up as a difference in the picture.
    View().PrepareForConfiguration(Doc().Configurations.FindByName("Baseline"));
    const QImage without = View().RenderImage(View().size());
    legend->trigger();
    EXPECT_TRUE(View().Options().LegendAndTimeAxis);
    EXPECT_NE(View().RenderImage(View().size()), without);

    // First pass: the setting left on is checked after the restart, then it is switched off;
    // second pass: the off setting is remembered too.
    for (const bool on : {true, false}) {
        RestartApp();
        legend = App->MainWindow()->Command(Ids::Command::LegendAndTimeAxis);
        EXPECT_EQ(legend->isChecked(), on);
        ASSERT_NE(App->ChartView(), nullptr) << "the model open at the end is opened again";
        EXPECT_EQ(View().Options().LegendAndTimeAxis, on) << "a new chart takes the setting";
        if (on) legend->trigger();
    }
}
