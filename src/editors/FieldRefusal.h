#pragma once
// Why the text of a form's field cannot be applied to its record: the
// field, and the message that names it and what it may hold ("Number of
// cells must be at least 1").

#include <QString>
#include <optional>

class CFieldLimit;
class QLineEdit;

struct CFieldRefusal {
    QLineEdit* Edit;
    QString Message;

    // The refusal of the edit's text for a field of that limit: text that
    // is not wholly a number of the field's kind, or a value outside the
    // limit. None when the field takes the text.
    static std::optional<CFieldRefusal> Of(QLineEdit* edit, const CFieldLimit& limit);
    // The refusal of a lower field whose value lies above the upper one's
    // ("Humans Ave/cell must not exceed Humans Max/Cell"), once each field
    // is taken on its own.
    static std::optional<CFieldRefusal> OfOrder(QLineEdit* lower, const CFieldLimit& lowerLimit, QLineEdit* upper,
                                                const CFieldLimit& upperLimit);
};
