/*
 * Shows nothing but its title, centred in a vertical layout that the panel owns.
 */
#include "PlaceholderPanel.h"

#include <QLabel>
#include <QVBoxLayout>

CPlaceholderPanel::CPlaceholderPanel(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
