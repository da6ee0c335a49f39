#include "EnsembleCommand.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include <unistd.h>

#include "EnsembleRunner.h"
#include "EnsembleSummary.h"
#include "InterruptWatch.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "RunFileNames.h"
#include "SweepPlan.h"

namespace EnsembleCommand {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
namespace fs = std::filesystem;

struct Arguments {
    std::string Model;
    std::string Configuration;
    std::size_t Runs = 0;
    std::optional<std::uint32_t> Seed;
    std::size_t Jobs = 0;
    std::optional<std::string> Folder;
    std::vector<std::string> Sets;
    bool KeepLogs = false;
    bool AnswerYes = false;
};

template <class T>
std::optional<T> ParseNumber(const std::string& text)
{
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A count above zero; none otherwise.
std::optional<std::size_t> ParseCount(const std::string& text)
{
    const std::optional<std::size_t> count = ParseNumber<std::size_t>(text);
    if (!count || *count == 0) return std::nullopt;
    return count;
}

// Reads one option with its value into parsed; false when it is none of
// them or its value is bad, with why in error.
bool ReadValueOption(const std::string& option, const std::string& value, Arguments& parsed, std::string& error)
{
    if (option == "--config") {
        parsed.Configuration = value;
    } else if (option == "--runs" || option == "--jobs") {
        const std::optional<std::size_t> count = ParseCount(value);
        if (!count) error = option + " needs a whole number above 0, not \"" + value + "\"";
        (option == "--runs" ? parsed.Runs : parsed.Jobs) = count.value_or(0);
    } else if (option == "--seed") {
        parsed.Seed = ParseNumber<std::uint32_t>(value);
        if (!parsed.Seed) error = "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
    } else if (option == "--out") {
        parsed.Folder = value;
    } else if (option == "--set") {
        parsed.Sets.push_back(value);
    } else {
        return false;
    }
    return true;
}

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    Arguments parsed;
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--logs") {
            parsed.KeepLogs = true;
        } else if (arg == "--yes") {
            parsed.AnswerYes = true;
        } else if (i + 1 < args.size() && ReadValueOption(arg, args[i + 1], parsed, error)) {
            ++i;
        } else if (arg.empty() || arg[0] != '-' || arg == "-") {
            if (!parsed.Model.empty()) error = "a second model: " + arg;
            parsed.Model = arg;
        } else {
            error = "unknown option or option without its value: " + arg;
        }
    }
    if (error.empty() && (parsed.Model.empty() || parsed.Configuration.empty() || parsed.Runs == 0)) {
        error = "a model, --config NAME and --runs N are needed";
    }
    if (!error.empty()) return std::nullopt;
    if (parsed.Jobs == 0) parsed.Jobs = std::max(1u, std::thread::hardware_concurrency());
    return parsed;
}

// The folder the ensemble writes into: the one given, or a new one in the
// model's Results folder named after the model, the configuration and the
// time. Empty, with why in error, when it cannot be used.
std::string MakeFolder(const Arguments& parsed, const std::string& modelPath, std::time_t now, std::string& error)
{
    std::string folder = parsed.Folder.value_or(std::string());
    if (!parsed.Folder) {
        const std::string base = RunBaseName(modelPath, parsed.Configuration + "-ensemble", now).value_or("ensemble");
        folder = base;
        std::error_code ec;
        for (int number = 2; fs::exists(folder, ec); ++number) folder = NumberedBaseName(base, number);
    }
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "outbrax-cli: " + folder + " exists and is not a folder; give --out a new or empty folder";
        return std::string();
    }
    if (fs::exists(folder, ec) && !fs::is_empty(folder, ec)) {
        error = "outbrax-cli: " + folder + " exists and is not empty; give --out a new or empty folder";
        return std::string();
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = "outbrax-cli: cannot create the folder " + folder + ": " + ec.message();
        return std::string();
    }
    return folder;
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::cerr << "outbrax-cli: cannot write " << path.string() << '\n';
    return false;
}

std::string SummaryText(const CEnsembleRunner& runner, std::size_t points)
{
    std::string text = CEnsembleSummary::Header();
    for (std::size_t point = 0; point < points; ++point) {
        text += CEnsembleSummary::PointLines(point + 1, runner.PointTables(point));
    }
    return text;
}

// Loads the model and checks that its configuration exists and that every
// point of the plan can be set; empty when so, else why not.
std::string CheckModel(const Arguments& parsed, CSweepPlan& plan)
{
    std::string error;
    for (const std::string& setting : parsed.Sets) {
        const std::optional<CSweepAxis> axis = CSweepAxis::Parse(setting, error);
        if (!axis) return error;
        plan.Add(*axis);
    }
    CModelFile::LoadResult loaded = CModelFile::Load(parsed.Model);
    if (!loaded.Doc) return loaded.Error;
    if (!loaded.Doc->Configurations.FindByName(parsed.Configuration)) {
        return parsed.Model + ": no run configuration named \"" + parsed.Configuration + "\"";
    }
    return plan.Check(*loaded.Doc, parsed.Configuration);
}

CEnsembleRunner::Setup MakeSetup(const Arguments& parsed, const CSweepPlan& plan, const std::string& modelPath,
                                 const std::string& folder, std::time_t now)
{
    CEnsembleRunner::Setup setup;
    setup.ModelPath = modelPath;
    setup.Configuration = parsed.Configuration;
    setup.Plan = &plan;
    setup.Seed = parsed.Seed.value_or(static_cast<std::uint32_t>(now));
    setup.Runs = parsed.Runs;
    setup.Jobs = parsed.Jobs;
    setup.Folder = folder;
    setup.StartTime = now;
    setup.KeepLogs = parsed.KeepLogs;
    setup.AnswerYes = parsed.AnswerYes;
    setup.ShowProgress = ::isatty(STDERR_FILENO) == 1;
    return setup;
}

} // namespace

int Run(const std::vector<std::string>& args)
{
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, error);
    CSweepPlan plan;
    if (parsed) error = CheckModel(*parsed, plan);
    const std::string modelPath = parsed ? fs::absolute(parsed->Model).string() : std::string();
    const std::time_t now = std::time(nullptr);
    const std::string folder = error.empty() ? MakeFolder(*parsed, modelPath, now, error) : std::string();
    if (error.empty() && !WriteText(fs::path(folder) / "points.csv", plan.PointsCsv())) return ExitFailure;
    if (!error.empty()) {
        std::cerr << error << '\n';
        if (!parsed) {
            std::cerr << "Usage: outbrax-cli ensemble MODEL --config NAME --runs N [--seed S] [--jobs J]\n"
                         "       [--out DIR] [--set KIND:NAME:KEY=V1,V2,...]... [--logs] [--yes]\n";
        }
        return ExitFailure;
    }
    const CEnsembleRunner::Setup setup = MakeSetup(*parsed, plan, modelPath, folder, now);
    std::cout << "seed " << setup.Seed << std::endl;
    const CInterruptWatch interrupts;
    CEnsembleRunner runner(setup);
    const int status = runner.RunAll(interrupts);
    if (status != ExitOk) return status;
    if (!WriteText(fs::path(folder) / "summary.csv", SummaryText(runner, plan.PointCount()))) return ExitFailure;
    std::cout << folder << "\n";
    return ExitOk;
}

} // namespace EnsembleCommand
