#include "ChartCommand.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>

#include <QGuiApplication>
#include <QImage>

#include "Area.h"
#include "ChartData.h"
#include "ChartOptions.h"
#include "ChartPainter.h"
#include "CliCommands.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "RunConfiguration.h"

namespace ChartCommand {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitFailure = 2;
constexpr int MaximumSide = 20000;

struct ChartArguments {
    std::string Results;
    std::string Model;
    std::string Png;
    int Width = 1200;
    int Height = 800;
};

// A picture side in pixels; false when text is not one.
bool ParseSide(const std::string& text, int& side)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (value < 1 || value > MaximumSide) return false;
    side = value;
    return true;
}

std::optional<ChartArguments> ParseArguments(const std::vector<std::string>& args)
{
    ChartArguments parsed;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--png" && hasValue) {
            parsed.Png = args[++i];
        } else if (arg == "--width" && hasValue) {
            if (!ParseSide(args[++i], parsed.Width)) return std::nullopt;
        } else if (arg == "--height" && hasValue) {
            if (!ParseSide(args[++i], parsed.Height)) return std::nullopt;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return std::nullopt;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2 || parsed.Png.empty()) return std::nullopt;
    parsed.Results = files[0];
    parsed.Model = files[1];
    return parsed;
}

// Each area entry of the configuration gets the model's area of its name.
void ResolveAreas(CRunConfiguration& configuration, const COutbraxDoc& doc)
{
    for (ConfigAreaItem& item : configuration.ConfigAreas) item.Area = doc.Areas.FindByName(item.Name);
}

// Text needs a GUI application; the chart is drawn without a display.
std::unique_ptr<QGuiApplication> StartGuiApplication()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "outbrax-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

QImage Render(const CRunConfiguration& configuration, QSize size)
{
    CChartOptions options;
    options.Show = configuration.ChartSeries;
    options.Grid = true;
    const CChartData data = CChartData::FromConfiguration(configuration, configuration.NumberOfCyclesForRun,
                                                          configuration.NumberOfCyclesPerDay);
    return CChartPainter(options).Render(&data, size);
}
} // namespace

int Draw(const std::vector<std::string>& args)
{
    const std::optional<ChartArguments> parsed = ParseArguments(args);
    if (!parsed) {
        std::cerr << "Usage: outbrax-cli chart RESULTS.rpx MODEL --png OUT.png [--width W] [--height H]\n";
        return ExitFailure;
    }
    CModelFile::LoadResult loaded = CModelFile::Load(parsed->Model);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const CReplayOutcome outcome = ReplayResultsFile(*loaded.Doc, parsed->Results);
    if (!outcome.Opened) {
        std::cerr << CliCommands::CannotRead("results file", parsed->Results) << '\n';
        return ExitRefused;
    }
    if (!outcome.Configuration) {
        std::cerr << parsed->Results << ": names no run configuration of " << parsed->Model << '\n';
        return ExitRefused;
    }
    ResolveAreas(*outcome.Configuration, *loaded.Doc);
    const std::unique_ptr<QGuiApplication> application = StartGuiApplication();
    const QImage image = Render(*outcome.Configuration, QSize(parsed->Width, parsed->Height));
    if (!image.save(QString::fromStdString(parsed->Png), "PNG")) {
        std::cerr << "Cannot write the picture " << parsed->Png << '\n';
        return ExitRefused;
    }
    return ExitOk;
}

} // namespace ChartCommand
