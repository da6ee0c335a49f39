#include "FieldReferenceDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FieldReference.h"

namespace {

enum Column { FormColumn, LabelColumn, MeaningColumn, UnitColumn, ValuesColumn, KeyColumn, ColumnCount };

// Whether the row's cells, taken together, hold every word.
bool Holds(const QTableWidget* table, int row, const QStringList& words)
{
    QString text;
    for (int column = 0; column < table->columnCount(); ++column) text += table->item(row, column)->text() + '\n';
    for (const QString& word : words) {
        if (!text.contains(word, Qt::CaseInsensitive)) return false;
    }
    return true;
}

} // namespace

CFieldReferenceDlg::CFieldReferenceDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("FieldReference");
    setWindowTitle("Field Reference");
    setModal(false);
    Search = new QLineEdit(this);
    Search->setObjectName("FieldSearch");
    Search->setPlaceholderText("Search fields");
    Search->setClearButtonEnabled(true);
    Table = new QTableWidget(this);
    Table->setObjectName("FieldTable");
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setWordWrap(true);
    Table->verticalHeader()->hide();

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel("Search:", this));
    search->addWidget(Search, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(Table, 1);

    FillTable();
    resize(900, 600);
    connect(Search, &QLineEdit::textChanged, this, &CFieldReferenceDlg::Filter);
}

void CFieldReferenceDlg::FillTable()
{
    const std::vector<CFieldReference::Row>& rows = CFieldReference::Rows();
    Table->setColumnCount(ColumnCount);
    Table->setHorizontalHeaderLabels({"Form", "Label", "Meaning", "Unit", "Values", "Key"});
    Table->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < Table->rowCount(); ++i) {
        const CFieldReference::Row& row = rows[static_cast<std::size_t>(i)];
        const QStringList cells{QString::fromStdString(CFieldReference::FormName(row.Form)),
                                QString::fromStdString(row.Label).trimmed(),
                                QString::fromStdString(row.Meaning),
                                QString::fromStdString(row.Unit),
                                QString::fromStdString(CFieldReference::RangeOf(row)),
                                QString::fromStdString(row.Key)};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setToolTip(cells[column]);
            Table->setItem(i, column, item);
        }
    }
    QHeaderView* header = Table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(MeaningColumn, QHeaderView::Stretch);
}

void CFieldReferenceDlg::Filter(const QString& text)
{
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    for (int row = 0; row < Table->rowCount(); ++row) Table->setRowHidden(row, !Holds(Table, row, words));
}
