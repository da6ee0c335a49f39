/*
 * Shows several runs in one chart. Each entry is read from a snapshot file or an ensemble folder
 * and goes through Added, which either puts the reason for failure in the problem label or appends
 * the entry. Each appended entry becomes a list row and an entry in Entries at the same position.
 * The chart view asks Entries to render itself whenever it repaints. Removal drops the same index
 * from both, so the list and Entries must stay in step.
 */
#include "ComparisonWindow.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartExportCommand.h"
#include "RenderedView.h"

CComparisonWindow::CComparisonWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ComparisonWindow"));
    setWindowTitle(QStringLiteral("Compare Runs"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("CompareEntries"));
    List->setMaximumHeight(90);
    top->addWidget(List, 1);
    auto* buttons = new QVBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add Snapshot..."), this);
    add->setObjectName(QStringLiteral("CompareAddSnapshot"));
    auto* remove = new QPushButton(QStringLiteral("Remove"), this);
    remove->setObjectName(QStringLiteral("CompareRemove"));
    auto* exportChart = new QPushButton(QStringLiteral("Export Chart..."), this);
    exportChart->setObjectName(QStringLiteral("CompareExportChart"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(exportChart);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("CompareProblem"));
    Problem->setWordWrap(true);
    Problem->hide();
    layout->addWidget(Problem);
    View = new CRenderedView(this);
    View->setObjectName(QStringLiteral("CompareChart"));
    // The renderer is called with the view's current size, so the chart follows resizes and every
    // update after Entries changes.
    View->SetRenderer([this](QSize size) { return Entries.Render(size); });
    layout->addWidget(View, 1);
    connect(add, &QPushButton::clicked, this, &CComparisonWindow::ChooseSnapshot);
    connect(remove, &QPushButton::clicked, this, &CComparisonWindow::RemoveSelected);
    connect(exportChart, &QPushButton::clicked, this, [this] {
        // The export draws through the view's own Paint at the view's present size, so the file
        // matches what is on screen.
        ChartExportCommand::Run(this, QStringLiteral("comparison"), QString(), View->size(),
                                [this](QPainter& painter, QSize size) { View->Paint(painter, size); });
    });
    resize(900, 700);
}

bool CComparisonWindow::Added(std::optional<CComparison::CEntry> entry, const std::string& error)
{
    // The problem label shows only while the last add failed; a successful add hides an earlier
    // error.
    Problem->setVisible(!entry);
    if (!entry) {
        Problem->setText(QString::fromStdString(error));
        return false;
    }
    // The row is added at the same index the entry gets in Entries, which RemoveSelected relies
    // on.
    List->addItem(entry->Label);
    Entries.Add(std::move(*entry));
    View->update();
    return true;
}

bool CComparisonWindow::AddSnapshot(const QString& path)
{
    std::string error;
    auto entry = CComparison::FromSnapshot(path.toStdString(), error);
    return Added(std::move(entry), error);
}

bool CComparisonWindow::AddEnsemblePoint(const QString& folder, int point, const QString& label)
{
    std::string error;
    auto entry = CComparison::FromEnsemble(folder.toStdString(), point, label, error);
    return Added(std::move(entry), error);
}

void CComparisonWindow::ChooseSnapshot()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Add a Run to the Comparison"), QString(),
                                                      QStringLiteral("Snapshots (*.snap)"));
    if (!path.isEmpty()) AddSnapshot(path);
}

void CComparisonWindow::RemoveSelected()
{
    const int row = List->currentRow();
    // Row -1 means nothing is selected.
    if (row < 0) return;
    delete List->takeItem(row);
    Entries.Remove(static_cast<std::size_t>(row));
    View->update();
}
