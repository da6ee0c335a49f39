#pragma once
// Export Chart... of any chart window: asks for the file (PNG or SVG, by
// the filter or the name's extension) and the picture's size (the window's
// to begin with), then saves what the window's painting draws; a failure
// is told with the reason.

#include <QSize>
#include <QString>

#include "ChartExport.h"

class QWidget;

namespace ChartExportCommand {

// proposedName: the file name offered, without extension; folder: where
// the file dialog opens.
void Run(QWidget* parent, const QString& proposedName, const QString& folder, QSize windowSize,
         const CChartExport::Painting& paint);

} // namespace ChartExportCommand
