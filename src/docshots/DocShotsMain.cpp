// Makes the pictures of the README's walk-through of scenarios: the program
// itself, on the offscreen platform, runs the school-closure ensemble of
// the outbreak example from the Ensemble dialog, shows its bands and the
// comparison of its two points, and the field reference; each window is
// saved as a PNG file in the folder given.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>

#include "ComparisonWindow.h"
#include "EnsembleDialog.h"
#include "EnsembleWindow.h"
#include "FieldReferenceDlg.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"

namespace {

// Looks up a child widget by type and object name. When it is missing, the run reports the name
// and exits with status 2, so a renamed control stops the program here instead of leading to a
// null dereference later.
template <class W>
W* Child(const QWidget& parent, const char* name)
{
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    if (!child) {
        std::fprintf(stderr, "outbrax-doc-shots: no control %s\n", name);
        std::exit(2);
    }
    return child;
}

// The window is resized and shown, then pending events are processed so that layout and painting
// are done before grab() takes the picture. A failed write is reported with its path and returns
// false.
bool Save(QWidget& window, const QDir& folder, const char* name, QSize size)
{
    window.resize(size);
    window.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (window.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "outbrax-doc-shots: cannot write %s\n", qPrintable(path));
    return false;
}

// The field, values and cycle are filled before the button is clicked, so the button's handler
// reads the filled controls.
void Pick(const CEnsembleDialog& dialog, const char* field, const char* values, int cycle, const char* button)
{
    Child<QComboBox>(dialog, "EnsembleField")->setEditText(QString::fromLatin1(field));
    Child<QLineEdit>(dialog, "EnsembleValues")->setText(QString::fromLatin1(values));
    Child<QSpinBox>(dialog, "EnsembleCycle")->setValue(cycle);
    Child<QPushButton>(dialog, button)->click();
}

// Runs the school closure as an ensemble from the dialog: schools stay
// open (8) or close (0) on day 10, and reopen on day 38. The folder it
// wrote; empty when it failed.
QString RunEnsemble(CEnsembleDialog& dialog, const QString& out, const QDir& pictures, bool& saved)
{
    Child<QComboBox>(dialog, "EnsembleConfiguration")->setCurrentText(QStringLiteral("Outbreak"));
    Child<QSpinBox>(dialog, "EnsembleRuns")->setValue(10);
    Child<QSpinBox>(dialog, "EnsembleJobs")->setValue(2);
    Child<QLineEdit>(dialog, "EnsembleSeed")->setText(QStringLiteral("1"));
    Child<QLineEdit>(dialog, "EnsembleOut")->setText(out);
    // The first change gives two values, "8" and "0", which become the two points of the ensemble
    // that main shows as point 1 (schools open) and point 2 (schools closed). The second change
    // sets the single value 8 at its cycle.
    Pick(dialog, "Location:school:ContactFrequency1", "8,0", 30, "EnsembleAddChange");
    Pick(dialog, "Location:school:ContactFrequency1", "8", 114, "EnsembleAddChange");
    Child<QPushButton>(dialog, "EnsembleRun")->click();
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms and processes events so the run can report progress to the dialog. It
    // gives up after 600000 ms; the dialog is still saved then, and an empty ResultFolder tells
    // main the run failed.
    while (dialog.Running() && clock.elapsed() < 600000) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    // Save is called before the && so that every picture is attempted even after an earlier
    // failure; saved stays true only if all writes succeed.
    saved = Save(dialog, pictures, "ensemble-dialog.png", QSize(620, 640)) && saved;
    return dialog.ResultFolder();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: outbrax-doc-shots MODEL.obmf PICTURE-FOLDER\n");
        return 2;
    }
    // The model is copied into a temporary folder, and the ensemble writes its output there too,
    // so neither the given file nor its folder is written to.
    const QTemporaryDir work;
    const std::filesystem::path model = std::filesystem::path(work.path().toStdString()) / "outbreak.obmf";
    std::filesystem::copy_file(argv[1], model);
    CModelFile::LoadResult loaded = CModelFile::Load(model.string());
    if (!loaded.Doc) {
        std::fprintf(stderr, "%s\n", loaded.Error.c_str());
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[2]));
    // saved starts as whether the picture folder exists or could be made.
    bool saved = QDir().mkpath(pictures.path());
    CEnsembleDialog dialog(*loaded.Doc, QString::fromStdString(model.string()), false);
    const QString folder = RunEnsemble(dialog, work.filePath(QStringLiteral("school-closure")), pictures, saved);
    if (folder.isEmpty()) {
        std::fprintf(stderr, "outbrax-doc-shots: the ensemble did not complete\n");
        return 1;
    }
    CEnsembleWindow bands(folder);
    bands.ShowPoint(2);
    Child<QComboBox>(bands, "EnsemblePoint")->setCurrentIndex(1);
    saved = Save(bands, pictures, "ensemble-bands.png", QSize(900, 640)) && saved;
    CComparisonWindow comparison;
    comparison.AddEnsemblePoint(folder, 1, QStringLiteral("schools open"));
    comparison.AddEnsemblePoint(folder, 2, QStringLiteral("schools closed on day 10, reopened on day 38"));
    saved = Save(comparison, pictures, "compare.png", QSize(900, 700)) && saved;
    CFieldReferenceDlg reference;
    reference.Filter(QStringLiteral("contact frequency"));
    // The search text is set to the same words as the filter, so the picture shows the text that
    // produced the list.
    Child<QLineEdit>(reference, "FieldSearch")->setText(QStringLiteral("contact frequency"));
    saved = Save(reference, pictures, "field-reference.png", QSize(1100, 420)) && saved;
    // Exit status 0 only when every picture was written; 1 when a picture or the ensemble failed;
    // 2 for bad usage, a missing control or a model that does not load.
    return saved ? 0 : 1;
}
