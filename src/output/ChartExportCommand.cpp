/*
 * Runs the export as three steps (file, size, save); a cancel at either dialog ends the command
 * quietly, and only a failed save is reported.
 */
#include "ChartExportCommand.h"

#include <QFile>

#include "UserDialogs.h"

namespace ChartExportCommand {

void Run(QWidget* parent, const QString& proposedName, const QString& folder, QSize windowSize,
         const CChartExport::Painting& paint)
{
    CUserDialogs& dialogs = CUserDialogs::Current();
    CFileDialogRequest request;
    request.Title = QStringLiteral("Export Chart");
    request.Filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)")};
    request.Folder = folder;
    // The proposed name ends in .png because the PNG filter is listed first.
    request.ProposedName = proposedName + QStringLiteral(".png");
    request.SuffixFromFilter = true;
    const std::optional<QString> path = dialogs.ChooseSaveFile(parent, request);
    if (!path) return;
    const std::optional<QSize> size = dialogs.ChooseImageSize(parent, windowSize);
    if (!size) return;
    const std::string why =
        CChartExport::Save(QFile::encodeName(*path).toStdString(), *size, CChartExport::FormatOf(*path), paint);
    if (!why.empty()) {
        dialogs.Tell(parent, QStringLiteral("Cannot export the chart to %1: %2").arg(*path, QString::fromStdString(why)),
                     DialogIcon::Error);
    }
}

} // namespace ChartExportCommand
