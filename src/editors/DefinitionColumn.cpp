/*
 * Builds the column's controls through FormControls and lays them out in a grid of four fixed
 * rows, adding an Apply row only when the ids name one.
 */
#include "DefinitionColumn.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "FormControls.h"

CDefinitionColumn::CDefinitionColumn(QWidget* parent, const Ids& ids, const QString& noun, const QString& deleteText)
    : QWidget(parent)
{
    Prompt = FormControls::Label(this, ids.Prompt, "Select " + noun + " to modify or enter new name");
    Prompt->setWordWrap(true);
    Name = FormControls::Edit(this, ids.NewName);
    Prompt->setBuddy(Name);
    Create = FormControls::Button(this, ids.New, "New");
    List = FormControls::NameList(this, ids.Names);
    Remove = FormControls::Button(this, ids.Delete, deleteText);

    Layout = new QGridLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Prompt, 0, 0, 1, 2);
    Layout->addWidget(Name, 1, 0);
    Layout->addWidget(Create, 1, 1);
    Layout->addWidget(List, 2, 0, 1, 2);
    Layout->addWidget(Remove, 3, 0, 1, 2);
    // Only the list stretches, so any extra height goes to it.
    Layout->setRowStretch(2, 1);
    // Row 4 is the first after Remove; with Apply, that button takes row 4 and forms add their
    // controls from row 5.
    FirstFree = 4;
    if (ids.Apply != 0) {
        Write = FormControls::Button(this, ids.Apply, "Apply");
        Layout->addWidget(Write, FirstFree++, 0, 1, 2);
    }
}
