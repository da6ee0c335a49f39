#pragma once
// The base of the editor forms' tests: drives a form by its controls' ids
// as a user would (typing, clicking, choosing entries) and reads what the
// controls show. A test names its form by overriding FormWidget().

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "ResourceIds.h"

class CFormTest : public ::testing::Test {
protected:
    // The form under test, made on first use.
    virtual QWidget& FormWidget() = 0;

    // The control with the id; a failure when the form has none.
    template <class T>
    T* Control(int id)
    {
        T* control = FormWidget().findChild<T*>(Ids::Name(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    void Click(int id) { Control<QAbstractButton>(id)->click(); }
    QString Text(int id) { return Control<QLineEdit>(id)->text(); }
    void Type(int id, const QString& text) { Control<QLineEdit>(id)->setText(text); }
    bool Enabled(int id) { return Control<QWidget>(id)->isEnabled(); }
    bool Checked(int id) { return Control<QAbstractButton>(id)->isChecked(); }

    // Selects the entry of the list box, as a click on it does.
    void SelectIn(int listId, const QString& name)
    {
        QListWidget* list = Control<QListWidget>(listId);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }

    // A pick in a drop-down list, as the user makes it: by its text or by
    // its position.
    void Pick(int id, const QString& entry)
    {
        const int position = Control<QComboBox>(id)->findText(entry);
        ASSERT_GE(position, 0) << entry.toStdString();
        Pick(id, position);
    }

    void Pick(int id, int position)
    {
        QComboBox* list = Control<QComboBox>(id);
        list->setCurrentIndex(position);
        Q_EMIT list->activated(position);
    }

    // The entries of a list box or a drop-down list, in the order shown.
    QStringList Entries(int id)
    {
        QStringList entries;
        if (auto* list = FormWidget().findChild<QListWidget*>(Ids::Name(id))) {
            for (int row = 0; row < list->count(); ++row) entries.append(list->item(row)->text());
            return entries;
        }
        QComboBox* list = Control<QComboBox>(id);
        for (int index = 0; index < list->count(); ++index) entries.append(list->itemText(index));
        return entries;
    }
};
