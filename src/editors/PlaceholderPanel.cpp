/*
 * Fills the panel with one label, centred in a vertical layout, that holds the title it is given.
 */
#include "PlaceholderPanel.h"

#include <QLabel>
#include <QVBoxLayout>

CPlaceholderPanel::CPlaceholderPanel(CEditorHost& host, const QString& title, QWidget* parent)
    : CEditorPanel(host, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
