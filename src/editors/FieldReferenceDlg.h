#pragma once
// "Field Reference": a window beside the editors that lists every field of
// the nine forms with its meaning, unit, values and model file key, and
// keeps only the rows that hold the words typed in its search box.

#include <QDialog>

class QLineEdit;
class QTableWidget;

class CFieldReferenceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFieldReferenceDlg(QWidget* parent = nullptr);

    // Shows only the rows in which some cell holds every word of the text,
    // ignoring case; all rows for an empty text.
    void Filter(const QString& text);

private:
    void FillTable();

    QLineEdit* Search = nullptr;
    QTableWidget* Table = nullptr;
};
