#pragma once
// Works an editor form as its user does, finding each control by its id:
// types into edits, picks entries of drop-down lists, clicks entries of
// lists and buttons, drags sliders; and reads back what the controls show.
// A control that is missing, disabled or read-only where the user would
// have to work it fails the test, since the user could not do it either.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ResourceIds.h"
#include "ScriptedDialogs.h"

class CFormUser {
public:
    explicit CFormUser(QWidget* form) : Form(form) {}

    // Replaces the edit's text by typing: Ctrl+A, then the keys.
    void Type(int id, const QString& text) const
    {
        auto* edit = Usable<QLineEdit>(id);
        if (!edit) return;
        EXPECT_FALSE(edit->isReadOnly()) << Name(id);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        EXPECT_EQ(edit->text(), text) << Name(id);
    }

    // A click with the left button where the button reacts: on the box of
    // a check box or radio button, in the middle of a push button.
    void Click(int id) const
    {
        auto* button = Usable<QAbstractButton>(id);
        if (button) QTest::mouseClick(button, Qt::LeftButton, {}, ClickPoint(button));
    }

    // Picks the entry of the drop-down list, as its pop-up does when the
    // entry is clicked.
    void Pick(int id, const QString& entry) const
    {
        auto* list = Usable<QComboBox>(id);
        if (!list) return;
        const int index = list->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            ADD_FAILURE() << Name(id) << " has no entry " << entry.toStdString();
            return;
        }
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
        Q_EMIT list->textActivated(entry);
    }

    // Clicks the entry of the list box, scrolled into view first.
    void Choose(int id, const QString& entry) const
    {
        auto* list = Usable<QListWidget>(id);
        if (!list) return;
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found.size() != 1) {
            ADD_FAILURE() << Name(id) << " holds " << found.size() << " entries " << entry.toStdString();
            return;
        }
        ClickItem(list, found.first());
    }

    // Clicks the entry of the list box in that row, counted from 0.
    void ChooseRow(int id, int row) const
    {
        auto* list = Usable<QListWidget>(id);
        if (!list) return;
        if (row < 0 || row >= list->count()) {
            ADD_FAILURE() << Name(id) << " has no row " << row;
            return;
        }
        ClickItem(list, list->item(row));
    }

    // Drags the slider to the position.
    void Drag(int id, int position) const
    {
        if (auto* slider = Usable<QSlider>(id)) slider->setValue(position);
    }

    // The text of an edit or a label.
    QString Text(int id) const
    {
        if (auto* edit = Form->findChild<QLineEdit*>(Ids::Name(id))) return edit->text();
        if (auto* label = Form->findChild<QLabel*>(Ids::Name(id))) return label->text();
        ADD_FAILURE() << Name(id) << " is no edit or label";
        return {};
    }

    // The entry a drop-down list shows, empty when none.
    QString Picked(int id) const
    {
        auto* list = Control<QComboBox>(id);
        return list ? list->currentText() : QString();
    }

    bool Checked(int id) const
    {
        auto* button = Control<QAbstractButton>(id);
        return button && button->isChecked();
    }

    int Position(int id) const
    {
        auto* slider = Control<QSlider>(id);
        return slider ? slider->value() : -1;
    }

    // The entries of a list box in the order shown.
    QStringList Entries(int id) const
    {
        QStringList entries;
        if (auto* list = Control<QListWidget>(id)) {
            for (int row = 0; row < list->count(); ++row) entries.append(list->item(row)->text());
        }
        return entries;
    }

    template <class T>
    T* Control(int id) const
    {
        T* control = Form->findChild<T*>(Ids::Name(id));
        if (!control) ADD_FAILURE() << "no control " << Name(id);
        return control;
    }

private:
    static std::string Name(int id) { return Ids::Name(id).toStdString(); }

    // The control when the user can reach it: there, shown and enabled.
    template <class T>
    T* Usable(int id) const
    {
        T* control = Control<T>(id);
        if (!control) return nullptr;
        if (!control->isVisible() || !control->isEnabled()) {
            ADD_FAILURE() << Name(id) << " cannot be worked: visible " << control->isVisible() << ", enabled "
                          << control->isEnabled();
            return nullptr;
        }
        return control;
    }

    static void ClickItem(QListWidget* list, QListWidgetItem* item)
    {
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_TRUE(item->isSelected()) << list->objectName().toStdString() << " " << item->text().toStdString();
    }

    static QPoint ClickPoint(QAbstractButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        if (qobject_cast<QCheckBox*>(button))
            return button->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, button).center();
        if (qobject_cast<QRadioButton*>(button))
            return button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button).center();
        return button->rect().center();
    }

    QWidget* Form;
};
