#include "EnsembleCommand.h"

#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "EnsembleRanks.h"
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

// The error of a rank that has nothing more to print: the failure was said
// already, or another rank says it.
const std::string SaidElsewhere = " ";

// What rank 0 decides for every rank: the folder (made there, with its
// points.csv), the seed and the start time, as lines; or an error.
struct Decision {
    std::string Folder;
    std::uint32_t Seed = 0;
    std::time_t StartTime = 0;
    std::string Error;
};

Decision Decide(const Arguments& parsed, const CSweepPlan& plan, const std::string& modelPath)
{
    Decision decision;
    decision.StartTime = std::time(nullptr);
    decision.Seed = parsed.Seed.value_or(static_cast<std::uint32_t>(decision.StartTime));
    decision.Folder = MakeFolder(parsed, modelPath, decision.StartTime, decision.Error);
    // WriteText has said why it failed.
    if (decision.Error.empty() && !WriteText(fs::path(decision.Folder) / "points.csv", plan.PointsCsv())) {
        decision.Error = SaidElsewhere;
    }
    return decision;
}

// The decision of rank 0 on every rank: an error, or the folder, the seed and
// the start time, each on a line.
Decision ShareDecision(const CEnsembleRanks& ranks, const Decision& own)
{
    const std::string text = ranks.Share(own.Error.empty() ? own.Folder + "\n" + std::to_string(own.Seed) + "\n" +
                                                                 std::to_string(own.StartTime)
                                                           : "!" + own.Error);
    Decision shared;
    if (!text.empty() && text[0] == '!') {
        shared.Error = text.substr(1);
        return shared;
    }
    std::istringstream lines(text);
    long long start = 0;
    std::getline(lines, shared.Folder);
    lines >> shared.Seed >> start;
    shared.StartTime = static_cast<std::time_t>(start);
    // The folder is made on each rank too, in case it is not on a disk that
    // they share.
    std::error_code ec;
    fs::create_directories(shared.Folder, ec);
    return shared;
}

CEnsembleRunner::Setup MakeSetup(const Arguments& parsed, const CSweepPlan& plan, const std::string& modelPath,
                                 const Decision& decision, const CEnsembleRanks& ranks)
{
    CEnsembleRunner::Setup setup;
    setup.ModelPath = modelPath;
    setup.Configuration = parsed.Configuration;
    setup.Plan = &plan;
    setup.Seed = decision.Seed;
    setup.Runs = parsed.Runs;
    setup.Jobs = parsed.Jobs;
    setup.Folder = decision.Folder;
    setup.StartTime = decision.StartTime;
    setup.KeepLogs = parsed.KeepLogs;
    setup.AnswerYes = parsed.AnswerYes;
    setup.ShowProgress = ranks.IsFirst() && ::isatty(STDERR_FILENO) == 1;
    setup.Rank = static_cast<std::size_t>(ranks.Rank());
    setup.Ranks = static_cast<std::size_t>(ranks.Size());
    return setup;
}

// Every replicate's rows on rank 0, from the ranks that ran them; false, with
// a message, when some are missing.
bool GatherTotals(const CEnsembleRanks& ranks, CEnsembleRunner& runner, std::size_t replicates)
{
    // A single process has every replicate's rows already.
    if (ranks.Size() == 1) return true;
    const std::vector<std::string> texts = ranks.Gather(runner.OwnTotals());
    if (!ranks.IsFirst()) return true;
    std::size_t placed = 0;
    for (std::size_t rank = 0; rank < texts.size(); ++rank) {
        const std::ptrdiff_t count = runner.TakeTotals(texts[rank]);
        if (count < 0) {
            std::cerr << "outbrax-cli: the totals sent by rank " << rank << " are damaged\n";
            return false;
        }
        placed += static_cast<std::size_t>(count);
    }
    if (placed == replicates) return true;
    std::cerr << "outbrax-cli: the totals of " << replicates - std::min(placed, replicates) << " of " << replicates
              << " replicates did not reach rank 0 (too much to send at once?)\n";
    return false;
}

// Checks the arguments and the model on every rank; empty when every rank
// can go on, else the error that this rank prints (rank 0's, or this rank's
// own when rank 0 found none), or SaidElsewhere when it prints nothing.
std::string CheckEverywhere(const CEnsembleRanks& ranks, const std::optional<Arguments>& parsed, std::string error,
                            CSweepPlan& plan)
{
    if (parsed) error = CheckModel(*parsed, plan);
    const std::string first = ranks.Share(error);
    if (ranks.Highest(error.empty() ? 0 : 1) == 0) return std::string();
    if (ranks.IsFirst() || first.empty()) return error.empty() ? SaidElsewhere : error;
    return SaidElsewhere;
}

void PrintError(const std::string& error, bool withUsage)
{
    if (error == SaidElsewhere) return;
    std::cerr << error << '\n';
    if (withUsage) {
        std::cerr << "Usage: outbrax-cli ensemble MODEL --config NAME --runs N [--seed S] [--jobs J]\n"
                     "       [--out DIR] [--set KIND:NAME:KEY=V1,V2,...]... [--logs] [--yes]\n";
    }
}

} // namespace

int Run(const std::vector<std::string>& args)
{
    const CEnsembleRanks ranks;
    if (!ranks.Problem().empty()) {
        std::cerr << ranks.Problem() << '\n';
        return ExitFailure;
    }
    std::string error;
    const std::optional<Arguments> parsed = ParseArguments(args, error);
    CSweepPlan plan;
    error = CheckEverywhere(ranks, parsed, error, plan);
    if (!error.empty()) {
        PrintError(error, !parsed);
        return ExitFailure;
    }
    const std::string modelPath = fs::absolute(parsed->Model).string();
    const Decision decision =
        ShareDecision(ranks, ranks.IsFirst() ? Decide(*parsed, plan, modelPath) : Decision());
    if (!decision.Error.empty()) {
        if (ranks.IsFirst()) PrintError(decision.Error, false);
        return ExitFailure;
    }
    const CEnsembleRunner::Setup setup = MakeSetup(*parsed, plan, modelPath, decision, ranks);
    if (ranks.IsFirst()) std::cout << "seed " << setup.Seed << std::endl;
    const CInterruptWatch interrupts;
    CEnsembleRunner runner(setup);
    const int status = ranks.Highest(runner.RunAll(interrupts));
    if (status != ExitOk) return status;
    if (!GatherTotals(ranks, runner, plan.PointCount() * parsed->Runs)) return ExitFailure;
    if (!ranks.IsFirst()) return ExitOk;
    if (!WriteText(fs::path(decision.Folder) / "summary.csv", SummaryText(runner, plan.PointCount()))) return ExitFailure;
    std::cout << decision.Folder << "\n";
    return ExitOk;
}

} // namespace EnsembleCommand
