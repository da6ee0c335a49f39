/*
 * Each factory creates a control under its parent and names it from its id, so Find and FieldTips
 * can reach it later. The text conversions pass through ModelText. The strict readers accept a
 * text only when from_chars consumes all of it, and the quiet setters block the control's signals,
 * so loading a record does not set off the form's change handlers.
 */
#include "FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ModelText.h"

namespace FormControls {

namespace {
template <class T>
T* Named(T* control, int id)
{
    // An id of 0 leaves the control unnamed, so neither Find nor the tips ever reach it; Group
    // passes 0 by default.
    if (id != 0) control->setObjectName(Ids::Name(id));
    return control;
}
} // namespace

QLineEdit* Edit(QWidget* parent, int id) { return Named(new QLineEdit(parent), id); }

QLineEdit* ReadOnlyEdit(QWidget* parent, int id)
{
    QLineEdit* edit = Edit(parent, id);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit* NumberEdit(QWidget* parent, int id, int digits)
{
    QLineEdit* edit = Edit(parent, id);
    // For digits 5 the width is the advance of "00000" in the edit's font plus 12 px.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits, '0')) + 12);
    return edit;
}

QPushButton* Button(QWidget* parent, int id, const QString& text) { return Named(new QPushButton(text, parent), id); }

QCheckBox* CheckBox(QWidget* parent, int id, const QString& text) { return Named(new QCheckBox(text, parent), id); }

QRadioButton* RadioButton(QWidget* parent, int id, const QString& text)
{
    return Named(new QRadioButton(text, parent), id);
}

QComboBox* DropDown(QWidget* parent, int id, const QStringList& entries)
{
    auto* list = Named(new QComboBox(parent), id);
    list->setEditable(false);
    list->addItems(entries);
    // Adding items to an empty combo box chooses the first one, so the choice is reset to none
    // afterwards.
    list->setCurrentIndex(-1);
    return list;
}

QListWidget* NameList(QWidget* parent, int id)
{
    auto* list = Named(new QListWidget(parent), id);
    // At most one name can be selected at a time.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QTreeWidget* Tree(QWidget* parent, int id)
{
    auto* tree = Named(new QTreeWidget(parent), id);
    // One column with no header, so the tree shows only its items.
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}

QLabel* Label(QWidget* parent, int id, const QString& text) { return Named(new QLabel(text, parent), id); }

QLabel* Note(QWidget* parent, const QString& text)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

QSlider* Slider(QWidget* parent, int id, int minimum, int maximum)
{
    auto* slider = Named(new QSlider(Qt::Horizontal, parent), id);
    slider->setRange(minimum, maximum);
    return slider;
}

QGroupBox* Group(QWidget* parent, const QString& title, int id) { return Named(new QGroupBox(title, parent), id); }

QString IntegerText(int value) { return QString::fromStdString(ModelText::FormatInteger(value)); }

QString RealText(float value) { return QString::fromStdString(ModelText::FormatReal(value)); }

int IntegerOf(const QString& text) { return ModelText::ParseInteger(text.toStdString()); }

float RealOf(const QString& text) { return ModelText::ParseReal(text.toStdString()); }

namespace {
// The number that the whole text spells, read by from_chars (which takes
// no plus sign of its own); none when anything is left over.
template <class Number, class... Format>
std::optional<Number> WholeTextAs(const QString& text, Format... format)
{
    std::string spelled = text.trimmed().toStdString();
    // from_chars accepts no plus sign, so one leading plus is dropped: "+5" reads as 5. "+-5"
    // keeps its plus and fails, and a lone "+" is left as it is and fails.
    if (spelled.size() > 1 && spelled[0] == '+' && spelled[1] != '-') spelled.erase(0, 1);
    Number value{};
    const char* end = spelled.data() + spelled.size();
    const auto [stop, error] = std::from_chars(spelled.data(), end, value, format...);
    // An empty text is refused, as is any text with something left over ("12abc", and "1e9" for
    // integers, which stops at 'e'). A number too large for the type gives result_out_of_range and
    // is refused.
    if (spelled.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}
} // namespace

std::optional<long long> StrictIntegerOf(const QString& text) { return WholeTextAs<long long>(text); }

std::optional<double> StrictRealOf(const QString& text)
{
    // The general format takes both fixed and exponent forms. It also reads "inf" and "nan", which
    // the finiteness test below refuses.
    const std::optional<double> value = WholeTextAs<double>(text, std::chars_format::general);
    // The model holds reals in single precision.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return value;
}

void ChoosePosition(QComboBox* list, int position)
{
    const QSignalBlocker quiet(list);
    // Any position outside 0 to count minus 1 becomes -1: position 5 in a three-entry list shows
    // no entry.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

void Refill(QComboBox* list, const QStringList& entries)
{
    const QSignalBlocker quiet(list);
    // Blocked, so clearing and refilling emit no index-change signals.
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

void SetChecked(QCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

} // namespace FormControls
