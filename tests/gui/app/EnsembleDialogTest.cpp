// Run Model > Ensemble...: the dialog runs the command line's ensemble, so
// its files are those of `outbrax-cli ensemble` with the same arguments;
// cancelled, it keeps whole replicates only; its result opens as a band
// chart with a point picker.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "EnsembleDialog.h"
#include "EnsembleWindow.h"
#include "ModelFile.h"
#include "RenderedView.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

template <class W>
W* Find(const QWidget& dialog, const char* name)
{
    // A missing child is recorded as a non-fatal failure that carries its object name, and the
    // pointer is returned as it was found.
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void SetText(const QWidget& dialog, const char* name, const QString& text) { Find<QLineEdit>(dialog, name)->setText(text); }

// Picks a field and its values and presses the button that adds them.
void AddOption(const QWidget& dialog, const QString& field, const QString& values, const char* button, int cycle = 0)
{
    // The field's path goes in as edit text because it is typed, not picked. The cycle only
    // matters for a change; the sweeps leave it at 0.
    Find<QComboBox>(dialog, "EnsembleField")->setEditText(field);
    SetText(dialog, "EnsembleValues", values);
    Find<QSpinBox>(dialog, "EnsembleCycle")->setValue(cycle);
    Find<QPushButton>(dialog, button)->click();
}

// Paths are relative to the folder and sorted, so two trees written in different orders still
// compare equal.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class EnsembleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works on its own copy of the example model in a scratch folder. A model that
        // fails to load stops the test before any dialog is made.
        Model = ExampleCopy(Dir);
        Loaded = CModelFile::Load(Model.string());
        ASSERT_TRUE(Loaded.Doc) << Loaded.Error;
    }

    std::unique_ptr<CEnsembleDialog> MakeDialog(bool modified = false)
    {
        // The modified flag is handed to the dialog as the document's unsaved state. The refusal
        // test uses it to check the "save first" message.
        auto dialog = std::make_unique<CEnsembleDialog>(*Loaded.Doc, QString::fromStdString(Model.string()), modified);
        Find<QComboBox>(*dialog, "EnsembleConfiguration")->setCurrentText(QStringLiteral("Baseline"));
        return dialog;
    }

    static bool WaitUntilIdle(const CEnsembleDialog& dialog)
    {
        // Polls for up to two minutes and returns false on timeout, so callers can assert on it.
        return QTest::qWaitFor([&dialog] { return !dialog.Running(); }, 120000);
    }

    CScratchDir Dir;
    fs::path Model;
    CModelFile::LoadResult Loaded;
};

TEST_F(EnsembleDialogTest, WritesWhatTheCommandLineWritesWithTheSameArguments)
{
    auto dialog = MakeDialog();
    Find<QSpinBox>(*dialog, "EnsembleRuns")->setValue(2);
    Find<QSpinBox>(*dialog, "EnsembleJobs")->setValue(2);
    SetText(*dialog, "EnsembleSeed", QStringLiteral("40"));
    const fs::path gui = Dir.Path() / "gui";
    SetText(*dialog, "EnsembleOut", QString::fromStdString(gui.string()));
    // Two sweep values for the contact rate and one for the run length give two points. The fatal
    // probability is changed at cycle 6 on top of both.
    AddOption(*dialog, QStringLiteral("Disease:Grippe:ContactCasualAirborne"), QStringLiteral("0.01,0.6"),
              "EnsembleAddSweep");
    AddOption(*dialog, QStringLiteral("RunConfiguration:Baseline:NumberOfCyclesForRun"), QStringLiteral("15"),
              "EnsembleAddSweep");
    AddOption(*dialog, QStringLiteral("Disease:Grippe:FatalProbability"), QStringLiteral("0.2"), "EnsembleAddChange", 6);
    ASSERT_EQ(Find<QListWidget>(*dialog, "EnsembleOptions")->count(), 3);
    QSignalSpy completed(dialog.get(), &CEnsembleDialog::Completed);
    Find<QPushButton>(*dialog, "EnsembleRun")->click();
    ASSERT_TRUE(WaitUntilIdle(*dialog));
    ASSERT_EQ(completed.size(), 1) << Find<QPlainTextEdit>(*dialog, "EnsembleMessages")->toPlainText().toStdString();
    EXPECT_EQ(dialog->ResultFolder().toStdString(), gui.string());

    std::vector<std::string> args = dialog->Arguments();
    const fs::path cli = Dir.Path() / "cli";
    *(std::find(args.begin(), args.end(), "--out") + 1) = cli.string();
    // Arguments holds everything after the subcommand, so "ensemble" is put in front before the
    // command line is run.
    args.insert(args.begin(), "ensemble");
    const CliResult result = RunCli(args, Dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    const std::vector<std::string> files = FilesBelow(gui);
    ASSERT_EQ(files, FilesBelow(cli));
    // Two points times two runs give four replicate files, plus two more files.
    EXPECT_EQ(files.size(), 2u + 2 * 2);
    // Each file must match byte for byte, so the dialog adds nothing the command line would not
    // write.
    for (const std::string& file : files) EXPECT_EQ(ReadFile(gui / file), ReadFile(cli / file)) << file;

    CEnsembleWindow window(dialog->ResultFolder());
    auto* points = window.findChild<QComboBox*>(QStringLiteral("EnsemblePoint"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->count(), 2);
    // Item 1 is the second point, the one with a contact rate of 0.6. Its panel titles name it
    // "point 2", counting from one.
    EXPECT_TRUE(points->itemText(1).contains(QStringLiteral("0.6"))) << points->itemText(1).toStdString();
    points->setCurrentIndex(1);
    ASSERT_EQ(window.Panels().size(), 3u);
    EXPECT_TRUE(window.Panels().front().Title.endsWith(QStringLiteral("point 2")));

    // Export Chart saves what the window draws, at the size asked; Export
    // Summary saves the ensemble's summary.csv.
    CScriptedDialogs dialogs;
    const fs::path png = Dir.Path() / "bands.png";
    const fs::path csv = Dir.Path() / "summary-copy.csv";
    // The scripted dialogs answer file prompts in order, the PNG first for Export Chart and the
    // CSV second for Export Summary. The size prompt takes 640×480.
    dialogs.Files = {QString::fromStdString(png.string()), QString::fromStdString(csv.string())};
    dialogs.Sizes = {QSize(640, 480)};
    window.findChild<QPushButton*>(QStringLiteral("EnsembleExportChart"))->click();
    window.findChild<QPushButton*>(QStringLiteral("EnsembleExportSummary"))->click();
    // No message was shown, so both exports went through.
    EXPECT_TRUE(dialogs.Texts().empty());
    const QImage saved(QString::fromStdString(png.string()));
    ASSERT_EQ(saved.size(), QSize(640, 480));
    // The saved PNG is converted to RGB32 before comparing, so only the pixels of the render
    // count, not its image format.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window.Chart()->Render(QSize(640, 480)));
    EXPECT_EQ(ReadFile(csv), ReadFile(gui / "summary.csv"));
}

TEST_F(EnsembleDialogTest, RefusesWhatTheCommandLineRefusesAndAModelNotSaved)
{
    struct Case {
        bool Modified;
        const char* Field;
        const char* Values;
        const char* InMessage;
    };
    // The third case types "abc" as the seed, and the last case marks the model as not saved.
    // Neither adds an option.
    const Case cases[] = {
        {false, "Disease:Grippe:FatalProbability", "0.1,lots", "cannot take the value \"lots\""},
        {false, "Disease:Flu:FatalProbability", "0.1", "no Disease named \"Flu\""},
        {false, "", "", "--seed needs a whole number from 0 to 4294967295, not \"abc\""},
        {true, "", "", "save the model first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.InMessage);
        auto dialog = MakeDialog(c.Modified);
        const fs::path out = Dir.Path() / "refused";
        SetText(*dialog, "EnsembleOut", QString::fromStdString(out.string()));
        if (*c.Field) AddOption(*dialog, QString::fromLatin1(c.Field), QString::fromLatin1(c.Values), "EnsembleAddSweep");
        if (!*c.Field && !c.Modified) SetText(*dialog, "EnsembleSeed", QStringLiteral("abc"));
        QSignalSpy completed(dialog.get(), &CEnsembleDialog::Completed);
        Find<QPushButton>(*dialog, "EnsembleRun")->click();
        ASSERT_TRUE(WaitUntilIdle(*dialog));
        EXPECT_TRUE(completed.isEmpty());
        const QString messages = Find<QPlainTextEdit>(*dialog, "EnsembleMessages")->toPlainText();
        EXPECT_TRUE(messages.contains(QString::fromLatin1(c.InMessage))) << messages.toStdString();
        EXPECT_FALSE(messages.contains(QStringLiteral("Usage:"))) << "the dialog's fields stand for the usage";
        // A refused run must not even create its output folder.
        EXPECT_FALSE(fs::exists(out));
        // After a refusal the Run button is enabled again, so the user can correct the fields and
        // retry.
        EXPECT_TRUE(Find<QPushButton>(*dialog, "EnsembleRun")->isEnabled());
    }
}

TEST_F(EnsembleDialogTest, CancelKeepsWholeReplicatesOnly)
{
    auto dialog = MakeDialog();
    // Two hundred runs of 400 cycles each take long enough that the cancel lands partway through.
    const int runs = 200;
    Find<QSpinBox>(*dialog, "EnsembleRuns")->setValue(runs);
    Find<QSpinBox>(*dialog, "EnsembleJobs")->setValue(2);
    SetText(*dialog, "EnsembleSeed", QStringLiteral("1"));
    const fs::path out = Dir.Path() / "cancelled";
    SetText(*dialog, "EnsembleOut", QString::fromStdString(out.string()));
    AddOption(*dialog, QStringLiteral("RunConfiguration:Baseline:NumberOfCyclesForRun"), QStringLiteral("400"),
              "EnsembleAddSweep");
    Find<QPushButton>(*dialog, "EnsembleRun")->click();
    // The test waits until either job has finished a whole replicate of the first point, so at
    // least one is kept when the cancel comes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&out] { return fs::exists(out / "point-1" / "replicate-0.rpx") || fs::exists(out / "point-1" / "replicate-1.rpx"); },
        120000));
    Find<QPushButton>(*dialog, "EnsembleCancel")->click();
    ASSERT_TRUE(WaitUntilIdle(*dialog));
    // A cancelled ensemble writes no summary.
    EXPECT_FALSE(fs::exists(out / "summary.csv"));
    const std::vector<std::string> files = FilesBelow(out / "point-1");
    EXPECT_GE(files.size(), 1u);
    // Fewer than all the runs, and no half-written ".partial" files or other leftovers: only
    // finished .rpx replicates stay.
    EXPECT_LT(files.size(), static_cast<std::size_t>(runs));
    for (const std::string& file : files) {
        EXPECT_EQ(file.find(".partial"), std::string::npos) << file;
        EXPECT_EQ(fs::path(file).extension(), ".rpx") << file;
    }
    EXPECT_TRUE(Find<QLabel>(*dialog, "EnsembleStatus")->text().startsWith(QStringLiteral("Cancelled")));
}

} // namespace
