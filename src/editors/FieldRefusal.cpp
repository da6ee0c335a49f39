/*
 * Decides whether a field's text can be applied. The text is first read strictly as the limit's
 * kind of number, then the limit is asked whether it admits the value; each failure carries the
 * limit's own message. OfOrder also checks two fields against each other, but only after each has
 * passed on its own.
 */
#include "FieldRefusal.h"

#include <QLineEdit>

#include "FieldLimit.h"
#include "FormControls.h"

namespace {
// The text's value as the field reads it, whole or real; none when the
// text is not wholly such a number.
std::optional<double> ValueOf(const QLineEdit* edit, const CFieldLimit& limit)
{
    // A whole-number field reads the text as an integer, so "0.5" or "1e3" counts as not a number
    // instead of being cut down.
    if (!limit.IsWhole()) return FormControls::StrictRealOf(edit->text());
    const std::optional<long long> whole = FormControls::StrictIntegerOf(edit->text());
    if (!whole) return std::nullopt;
    return static_cast<double>(*whole);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }
} // namespace

std::optional<CFieldRefusal> CFieldRefusal::Of(QLineEdit* edit, const CFieldLimit& limit)
{
    const std::optional<double> value = ValueOf(edit, limit);
    // Text that is not a number is refused before any range check.
    if (!value) return CFieldRefusal{edit, Text(limit.NotANumberText())};
    if (!limit.Admits(*value)) return CFieldRefusal{edit, Text(limit.RefusalOf(*value))};
    return std::nullopt;
}

std::optional<CFieldRefusal> CFieldRefusal::OfOrder(QLineEdit* lower, const CFieldLimit& lowerLimit, QLineEdit* upper,
                                                    const CFieldLimit& upperLimit)
{
    if (std::optional<CFieldRefusal> refusal = Of(lower, lowerLimit)) return refusal;
    if (std::optional<CFieldRefusal> refusal = Of(upper, upperLimit)) return refusal;
    // Both readings hold a value here, because Of has already refused any text without one. Equal
    // values pass: lower 5 with upper 5 is accepted, while lower 6 with upper 5 is refused on the
    // lower field.
    if (*ValueOf(lower, lowerLimit) <= *ValueOf(upper, upperLimit)) return std::nullopt;
    return CFieldRefusal{lower, Text(lowerLimit.NotAboveText(upperLimit))};
}
