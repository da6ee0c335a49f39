/*
 * Shows an ensemble's result folder as a band chart, one point at a time. ListPoints fills the
 * point picker from points.csv. Picking item i shows point i + 1: that point's areas are read from
 * summary.csv into Shown, which the chart view renders on each repaint. The buttons open the
 * folder, ask for the point to be compared, export the chart as drawn, or copy summary.csv to a
 * file the user picks.
 */
#include "EnsembleWindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>

#include "RenderedView.h"
#include "ChartExportCommand.h"
#include "CsvLine.h"
#include "EnsembleBands.h"
#include "EnsemblePanels.h"
#include "UserDialogs.h"
#include "WholeFileWriter.h"

CEnsembleWindow::CEnsembleWindow(const QString& folder, QWidget* parent) : QWidget(parent, Qt::Window), Folder(folder)
{
    setObjectName(QStringLiteral("EnsembleWindow"));
    setWindowTitle(QStringLiteral("Ensemble - %1").arg(QDir(folder).dirName()));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Points = new QComboBox(this);
    Points->setObjectName(QStringLiteral("EnsemblePoint"));
    top->addWidget(Points, 1);
    auto* where = new QLabel(QDir::toNativeSeparators(folder), this);
    where->setObjectName(QStringLiteral("EnsembleFolder"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(where, 1);
    auto* open = new QPushButton(QStringLiteral("Open Folder"), this);
    open->setObjectName(QStringLiteral("EnsembleOpenFolder"));
    connect(open, &QPushButton::clicked, this, [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    top->addWidget(open);
    auto* compare = new QPushButton(QStringLiteral("Compare"), this);
    compare->setObjectName(QStringLiteral("EnsembleCompare"));
    compare->setToolTip(QStringLiteral("Add the point shown to the comparison of runs"));
    connect(compare, &QPushButton::clicked, this, [this] {
        // The comparison gets the folder, the point number and the picker's text as its label.
        Q_EMIT CompareAsked(Folder, Point(), Points->currentText());
    });
    top->addWidget(compare);
    auto* exportChart = new QPushButton(QStringLiteral("Export Chart..."), this);
    exportChart->setObjectName(QStringLiteral("EnsembleExportChart"));
    connect(exportChart, &QPushButton::clicked, this, [this] {
        // For a folder named run7 and point 2 the name passed is run7-point-2.
        ChartExportCommand::Run(this, QDir(Folder).dirName() + QStringLiteral("-point-%1").arg(Point()), Folder,
                                View->size(), [this](QPainter& painter, QSize size) { View->Paint(painter, size); });
    });
    top->addWidget(exportChart);
    auto* exportSummary = new QPushButton(QStringLiteral("Export Summary..."), this);
    exportSummary->setObjectName(QStringLiteral("EnsembleExportSummary"));
    connect(exportSummary, &QPushButton::clicked, this, &CEnsembleWindow::ExportSummary);
    top->addWidget(exportSummary);
    layout->addLayout(top);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("EnsembleProblem"));
    Problem->setWordWrap(true);
    Problem->hide();
    layout->addWidget(Problem);
    View = new CRenderedView(this);
    // The chart draws whatever Shown holds, so ShowPoint only has to replace Shown and update.
    View->SetRenderer([this](QSize size) { return CBandChartPainter::Render(Shown, size); });
    View->setObjectName(QStringLiteral("EnsembleChart"));
    layout->addWidget(View, 1);
    // The points are listed before the index signal is connected, so filling the picker shows
    // nothing; point 1 is then shown once, explicitly.
    ListPoints();
    connect(Points, &QComboBox::currentIndexChanged, this, [this](int index) { ShowPoint(index + 1); });
    resize(900, 700);
    ShowPoint(1);
}

void CEnsembleWindow::ListPoints()
{
    // points.csv: a header of the swept options, then a line per point.
    std::ifstream in(QDir(Folder).filePath(QStringLiteral("points.csv")).toStdString());
    std::string line;
    std::vector<std::string> header;
    // An unreadable header leaves header empty, and the point labels then carry no option values.
    if (std::getline(in, line)) header = CsvLine::Fields(line).value_or(std::vector<std::string>{});
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = CsvLine::Fields(line).value_or(std::vector<std::string>{});
        // Lines that do not parse, or that parse to no fields, are skipped.
        if (fields.empty()) continue;
        QString text = QStringLiteral("Point %1").arg(QString::fromStdString(fields[0]));
        for (std::size_t i = 1; i < fields.size() && i < header.size(); ++i) {
            text += (i == 1 ? QStringLiteral(": ") : QStringLiteral(", ")) + QString::fromStdString(header[i]) +
                    QStringLiteral(" = ") + QString::fromStdString(fields[i]);
        }
        // The item's position, not the number in its first column, decides which point Point() and
        // ShowPoint use.
        Points->addItem(text);
    }
    // A missing or empty points.csv still leaves one item, so Point() gives 1 rather than 0.
    if (Points->count() == 0) Points->addItem(QStringLiteral("Point 1"));
    // Without sweeps there is nothing to pick.
    Points->setVisible(Points->count() > 1);
}

void CEnsembleWindow::ExportSummary()
{
    CFileDialogRequest request;
    request.Title = QStringLiteral("Export Summary");
    request.Filters = {QStringLiteral("CSV table (*.csv)")};
    request.Folder = Folder;
    request.ProposedName = QDir(Folder).dirName() + QStringLiteral("-summary.csv");
    request.SuffixFromFilter = true;
    CUserDialogs& dialogs = CUserDialogs::Current();
    const std::optional<QString> path = dialogs.ChooseSaveFile(this, request);
    if (!path) return;
    // The summary is copied byte for byte; an error from opening it or from writing the copy is
    // reported in one message.
    QFile summary(QDir(Folder).filePath(QStringLiteral("summary.csv")));
    std::string why;
    if (summary.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = summary.readAll();
        why = CWholeFileWriter::Write(QFile::encodeName(*path).toStdString(),
                                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } else {
        why = summary.errorString().toStdString();
    }
    if (!why.empty()) {
        dialogs.Tell(this, QStringLiteral("Cannot export the summary to %1: %2").arg(*path, QString::fromStdString(why)),
                     DialogIcon::Error);
    }
}

// Points are numbered from 1, one more than the picker's index.
int CEnsembleWindow::Point() const { return Points->currentIndex() + 1; }

void CEnsembleWindow::ShowPoint(int point)
{
    std::string error;
    auto areas = CEnsembleBands::Read(QDir(Folder).filePath(QStringLiteral("summary.csv")).toStdString(), point, error);
    Problem->setVisible(!areas);
    if (!areas) {
        Problem->setText(QString::fromStdString(error));
        // On failure the error is shown and Shown is emptied, so the chart does not keep a
        // previous point's panels.
        Shown.clear();
    } else {
        Shown = CEnsemblePanels::Of(std::move(*areas), point);
    }
    View->update();
}
