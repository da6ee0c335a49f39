/*
 * Draws a chart PNG from an ensemble summary or from a results file replayed against its model.
 * Draw first refuses a picture path that names an input, then branches. A summary is read into
 * band panels; a results file is replayed into its run configuration, whose areas are then bound
 * to the model's. Only after the inputs are read does it start an offscreen Qt application, which
 * stays alive while SavePicture renders.
 */
#include "ChartCommand.h"

#include <iostream>
#include <memory>
#include <optional>

#include <QGuiApplication>
#include <QPainter>

#include "Area.h"
#include "BandChartPainter.h"
#include "ChartData.h"
#include "ChartExport.h"
#include "ChartOptions.h"
#include "ChartPainter.h"
#include "CliText.h"
#include "EnsembleBands.h"
#include "EnsemblePanels.h"
#include "FileIdentity.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "ReplayTable.h"
#include "RunConfiguration.h"

namespace ChartCommand {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitFailure = 2;
// Each area entry of the configuration gets the model's area of its name.
void ResolveAreas(CRunConfiguration& configuration, const COutbraxDoc& doc)
{
    for (ConfigAreaItem& item : configuration.ConfigAreas) item.Area = doc.Areas.FindByName(item.Name);
}

// Text needs a GUI application; the chart is drawn without a display.
std::unique_ptr<QGuiApplication> StartGuiApplication()
{
    // The offscreen platform is chosen only when none is set, so a platform given in the
    // environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "outbrax-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The run chart of the configuration, with its series and the grid.
CChartExport::Painting RunChart(const CRunConfiguration& configuration)
{
    CChartOptions options;
    options.Show = configuration.ChartSeries;
    options.Grid = true;
    // Shared so that every copy of the returned painting keeps the chart data alive.
    auto data = std::make_shared<const CChartData>(CChartData::FromConfiguration(
        configuration, configuration.NumberOfCyclesForRun, configuration.NumberOfCyclesPerDay));
    return [options, data](QPainter& painter, QSize size) { CChartPainter(options).Paint(painter, data.get(), size); };
}

int SavePicture(const CChartExport::Painting& paint, QSize size, const std::string& path)
{
    const std::string why = CChartExport::Save(path, size, CChartExport::Format::Png, paint);
    if (why.empty()) return ExitOk;
    std::cerr << "Cannot write the picture " << path << ": " << why << '\n';
    return ExitRefused;
}

// The input of the command that png names, if any.
std::optional<std::string> InputNamedBy(const Arguments& parsed)
{
    for (const std::string& input : parsed.Inputs) {
        // Checked before any input is read, so a picture path that names the results, the summary
        // or the model is refused before anything is written.
        if (FileIdentity::Same(parsed.Png, input)) return input;
    }
    return std::nullopt;
}

int DrawSummary(const Arguments& parsed)
{
    std::string error;
    auto areas = CEnsembleBands::Read(parsed.Results(), parsed.Point, error);
    if (!areas) {
        std::cerr << error << '\n';
        return ExitRefused;
    }
    const std::unique_ptr<QGuiApplication> application = StartGuiApplication();
    const QSize size(parsed.Width, parsed.Height);
    // The areas are moved into the panels; the painting lambda refers to panels, which live until
    // SavePicture returns.
    const std::vector<CBandChartPainter::CPanel> panels = CEnsemblePanels::Of(std::move(*areas), parsed.Point);
    return SavePicture([&panels](QPainter& painter, QSize area) { CBandChartPainter::Paint(painter, panels, area); },
                       size, parsed.Png);
}
} // namespace

int Draw(const Arguments& parsed)
{
    if (const std::optional<std::string> input = InputNamedBy(parsed)) {
        std::cerr << "The picture " << parsed.Png << " would replace the input " << *input
                  << " of this chart: give --png another file\n";
        return ExitFailure;
    }
    // A summary has no model, so it is drawn before any model is loaded.
    if (parsed.IsSummary()) return DrawSummary(parsed);
    CModelFile::LoadResult loaded = CModelFile::Load(parsed.Model());
    // A model that cannot be loaded exits with 2, while an unreadable results file or a missing
    // configuration exits with 1.
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const CReplayOutcome outcome = ReplayResultsFile(*loaded.Doc, parsed.Results());
    if (!outcome.Opened) {
        std::cerr << CliText::CannotRead("results file", parsed.Results()) << '\n';
        return ExitRefused;
    }
    if (!outcome.Configuration) {
        std::cerr << parsed.Results() << ": names no run configuration of " << parsed.Model() << '\n';
        return ExitRefused;
    }
    // Done before charting so that each configured area refers to the model's area of the same
    // name.
    ResolveAreas(*outcome.Configuration, *loaded.Doc);
    const std::unique_ptr<QGuiApplication> application = StartGuiApplication();
    return SavePicture(RunChart(*outcome.Configuration), QSize(parsed.Width, parsed.Height), parsed.Png);
}

} // namespace ChartCommand
