/*
 * Sorts names ignoring case and fills list boxes and drop-down lists with them under signal
 * blockers, so refilling fires no selection handlers. It also finds entries by name and reads the
 * selection.
 */
#include "EditorLists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace EditorLists {

QStringList SortedIgnoringCase(QStringList names)
{
    // Because the sort is stable, "abc" and "ABC" keep the order they had in the input.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void FillNameList(QListWidget* list, const QStringList& names, const QString& selected)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(SortedIgnoringCase(names));
    if (selected.isNull()) return;
    // Matches exactly and with case, unlike the sort. If the name is absent, no entry is selected.
    const QList<QListWidgetItem*> found = list->findItems(selected, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
}

void FillPicker(QComboBox* picker, const QStringList& names)
{
    const QSignalBlocker quiet(picker);
    picker->clear();
    picker->addItems(SortedIgnoringCase(names));
    // Index -1 leaves the drop-down list with no entry picked until the user picks one.
    picker->setCurrentIndex(-1);
}

QListWidgetItem* FindIgnoringCase(const QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row) {
        // Checks rows in the order shown, which is sorted, so the earliest sorted match wins.
        if (QString::compare(list->item(row)->text(), name, Qt::CaseInsensitive) == 0) return list->item(row);
    }
    return nullptr;
}

QString SelectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // When several entries are selected, only the first counts.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace EditorLists
