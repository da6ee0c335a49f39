#pragma once
// The column that a definition form shows its records in: a prompt over the
// field for a new record's name and its "New" button, the list of the
// records' names, the "Delete" button and, on forms that have one, "Apply".
// A form adds what else the column holds under these, in its grid.

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDefinitionColumn : public QWidget {
    Q_OBJECT
public:
    // The ids of the column's controls; Prompt and Apply may be 0 (no id,
    // and no "Apply" button).
    struct Ids {
        int Prompt;
        int NewName;
        int New;
        int Names;
        int Delete;
        int Apply;
    };

    // noun: the kind of record as the prompt names it ("Disease");
    // deleteText: the text of the Delete button.
    CDefinitionColumn(QWidget* parent, const Ids& ids, const QString& noun, const QString& deleteText);

    QLineEdit* NewName() const { return Name; }
    QListWidget* Names() const { return List; }
    QPushButton* NewButton() const { return Create; }
    QPushButton* DeleteButton() const { return Remove; }
    // None when the column has no "Apply".
    QPushButton* ApplyButton() const { return Write; }

    // The grid of the column and its first free row, for what the form adds.
    QGridLayout* Grid() const { return Layout; }
    int NextRow() const { return FirstFree; }

private:
    QLabel* Prompt = nullptr;
    QLineEdit* Name = nullptr;
    QPushButton* Create = nullptr;
    QListWidget* List = nullptr;
    QPushButton* Remove = nullptr;
    QPushButton* Write = nullptr;
    QGridLayout* Layout = nullptr;
    int FirstFree = 0;
};
