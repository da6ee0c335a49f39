/*
 * Walks every reference row of the given form and sets the tooltip and status tip of each control
 * under the form whose object name is that row's id.
 */
#include "FieldTips.h"

#include <QWidget>

#include "FieldReference.h"
#include "ResourceIds.h"

namespace FieldTips {

void Apply(QWidget* form, int kind)
{
    for (const CFieldReference::Row& row : CFieldReference::Rows()) {
        if (row.Form != kind) continue;
        const QString tip = QString::fromStdString(CFieldReference::TipOf(row));
        const QString status = QString::fromStdString(row.Meaning);
        // The search reaches controls nested in group boxes; an id with no control on the form
        // sets nothing.
        for (QWidget* control : form->findChildren<QWidget*>(Ids::Name(row.Id))) {
            control->setToolTip(tip);
            control->setStatusTip(status);
        }
    }
}

} // namespace FieldTips
