#pragma once
// The controls of the editor forms, made with their ids as object names
// ("id" and the number), and the conversions between their text and the
// numbers of the model: "%d" integers, "%f" reals, the leading number of
// any text, and the strict reading that takes a text only when all of it
// is one number.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "ResourceIds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;

namespace FormControls {

QLineEdit* Edit(QWidget* parent, int id);
// An edit that shows a value the user does not type.
QLineEdit* ReadOnlyEdit(QWidget* parent, int id);
// An edit just wide enough for numbers of that many digits.
QLineEdit* NumberEdit(QWidget* parent, int id, int digits);
QPushButton* Button(QWidget* parent, int id, const QString& text);
QCheckBox* CheckBox(QWidget* parent, int id, const QString& text);
QRadioButton* RadioButton(QWidget* parent, int id, const QString& text);
// A drop-down list holding the entries in this order, none chosen.
QComboBox* DropDown(QWidget* parent, int id, const QStringList& entries = {});
// A list box of names, shown sorted ignoring case (see EditorLists).
QListWidget* NameList(QWidget* parent, int id);
QTreeWidget* Tree(QWidget* parent, int id);
QLabel* Label(QWidget* parent, int id, const QString& text = {});
// A text that wraps to the width it is given.
QLabel* Note(QWidget* parent, const QString& text);
QSlider* Slider(QWidget* parent, int id, int minimum, int maximum);
QGroupBox* Group(QWidget* parent, const QString& title, int id = 0);

// The control of the form with the id; it must exist.
template <class T>
T* Find(QWidget* form, int id)
{
    T* control = form->findChild<T*>(Ids::Name(id));
    Q_ASSERT(control != nullptr);
    return control;
}

QString IntegerText(int value);
QString RealText(float value);
int IntegerOf(const QString& text);
float RealOf(const QString& text);
// The whole text, blanks around it aside, as one whole number in decimal
// with an optional sign ("12", "-3"); none for anything else ("1e9",
// "0.5", "1,5", "abc", ""). A number beyond 32 bits is given as it is, for
// the field's limits to refuse.
std::optional<long long> StrictIntegerOf(const QString& text);
// The whole text, blanks around it aside, as one finite decimal number,
// with an optional sign, fraction and exponent ("0.25", "1e-3", "-5");
// none for anything else ("1,5", "abc", "inf", "").
std::optional<double> StrictRealOf(const QString& text);

// Chooses the entry at position (none when outside the list), quietly.
void ChoosePosition(QComboBox* list, int position);
// Empties the drop-down list and adds the entries in order, none chosen,
// quietly.
void Refill(QComboBox* list, const QStringList& entries);
// Sets the box, quietly.
void SetChecked(QCheckBox* box, bool checked);

} // namespace FormControls
