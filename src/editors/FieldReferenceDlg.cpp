/*
 * Builds the reference window as a search line above a read-only table. The table is filled once
 * from CFieldReference::Rows(), one table row per reference row with six text columns. Typing in
 * the search line only hides and shows rows, so the table is never rebuilt and rows keep the order
 * of the reference. Column widths are set after the cells are filled, because sizing a column to
 * its contents needs the items in place.
 */
#include "FieldReferenceDlg.h"

#include <QHeaderView>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FieldReference.h"

namespace {

// The order here must match both the header labels and the order of the cells built in FillTable;
// ColumnCount comes last, so it equals the number of columns.
enum Column { FormColumn, LabelColumn, MeaningColumn, UnitColumn, ValuesColumn, KeyColumn, ColumnCount };
// The widest a column other than the meaning starts, in pixels.
constexpr int WidestColumn = 130;

// Whether the row's cells, taken together, hold every word.
bool Holds(const QTableWidget* table, int row, const QStringList& words)
{
    // Each word may be found in a different cell of the row. The newline between cells keeps the
    // end of one cell and the start of the next from forming a match, so cells "Hum" and "ans" do
    // not hold "Humans". Every cell must have an item, which FillTable provides.
    QString text;
    for (int column = 0; column < table->columnCount(); ++column) text += table->item(row, column)->text() + '\n';
    // With no words the loop does not run and the row is held, so an empty search shows every row.
    for (const QString& word : words) {
        // Each word is matched as a part of the text, so "fract" matches "Default Population
        // Fraction".
        if (!text.contains(word, Qt::CaseInsensitive)) return false;
    }
    return true;
}

} // namespace

CFieldReferenceDlg::CFieldReferenceDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("FieldReference");
    setWindowTitle("Field Reference");
    // Non-modal, so the editor forms stay usable while the reference is open.
    setModal(false);
    Search = new QLineEdit(this);
    Search->setObjectName("FieldSearch");
    Search->setPlaceholderText("Search fields");
    Search->setClearButtonEnabled(true);
    Table = new QTableWidget(this);
    Table->setObjectName("FieldTable");
    // The reference is only shown; cells cannot be edited.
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

    // The table is filled before the filter is connected; the search is empty at this point, so
    // every row starts visible.
    FillTable();
    resize(1100, 600);
    // textChanged also fires when the clear button empties the line, so clearing shows every row
    // again.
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
            // A capped column can cut its text, so each cell's full text is also kept as its
            // tooltip.
            item->setToolTip(cells[column]);
            Table->setItem(i, column, item);
        }
    }
    // The meaning takes what the other columns leave, and they leave it
    // room: each is as wide as its contents up to a limit (the whole text
    // is in every cell's tooltip), and can be widened by hand.
    QHeaderView* header = Table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(MeaningColumn, QHeaderView::Stretch);
    for (int column = 0; column < ColumnCount; ++column) {
        if (column == MeaningColumn) continue;
        Table->resizeColumnToContents(column);
        // A column whose contents need 200 px is capped at 130; one that needs 60 px keeps 60.
        Table->setColumnWidth(column, std::min(Table->columnWidth(column), WidestColumn));
    }
    // Rows follow the meaning's width as the window is resized.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void CFieldReferenceDlg::Filter(const QString& text)
{
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // Rows are hidden, not removed, so a later search can show them again.
    for (int row = 0; row < Table->rowCount(); ++row) Table->setRowHidden(row, !Holds(Table, row, words));
}
