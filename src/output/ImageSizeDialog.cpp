/*
 * Builds a form with width and height spin boxes and Ok and Cancel buttons; ChosenSize reads both
 * boxes once the dialog has closed.
 */
#include "ImageSizeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "ResourceIds.h"

CImageSizeDialog::CImageSizeDialog(QSize proposed, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Picture Size"));
    auto* form = new QFormLayout(this);
    Width = AddSide(form, QStringLiteral("&Width:"), Ids::ImageSize::Width, proposed.width());
    Height = AddSide(form, QStringLiteral("&Height:"), Ids::ImageSize::Height, proposed.height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Ok accepts and Cancel rejects; a caller should read ChosenSize only after an accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QSpinBox* CImageSizeDialog::AddSide(QFormLayout* form, const QString& label, int id, int value)
{
    auto* box = new QSpinBox(this);
    // The object name comes from the id, so the box can be found by its name.
    box->setObjectName(Ids::Name(id));
    // The range is 1 to LargestSide, and setValue below clamps a proposed size outside it to that
    // range.
    box->setRange(1, LargestSide);
    box->setSuffix(QStringLiteral(" pixels"));
    box->setValue(value);
    form->addRow(label, box);
    return box;
}

QSize CImageSizeDialog::ChosenSize() const { return {Width->value(), Height->value()}; }
