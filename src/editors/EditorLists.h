#pragma once
// Name lists shared by the editor forms: the names of a model list, and the
// list boxes and drop-down lists that show them sorted ignoring case.

#include <QString>
#include <QStringList>

#include "RecordList.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace EditorLists {

// The names of the records in list order.
template <class T>
QStringList NamesOf(const CRecordList<T>& records)
{
    QStringList names;
    for (const auto& record : records) names.append(QString::fromStdString(record->Name));
    return names;
}

// Sorted ignoring case; names that differ only in case keep their order.
QStringList SortedIgnoringCase(QStringList names);

// Refills the list with the names, sorted ignoring case, and selects the
// entry equal to selected when one is given. Emits no signals.
void FillNameList(QListWidget* list, const QStringList& names, const QString& selected = QString());

// Refills the drop-down list with the names, sorted ignoring case, with no
// entry picked. Emits no signals.
void FillPicker(QComboBox* picker, const QStringList& names);

// The first entry equal to name ignoring case, or none.
QListWidgetItem* FindIgnoringCase(const QListWidget* list, const QString& name);

// The text of the selected entry, empty when none is selected.
QString SelectedText(const QListWidget* list);

} // namespace EditorLists
