#include "EnsembleCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>

#include <unistd.h>

#include "ChangeAxis.h"
#include "ChangeList.h"
#include "CliParse.h"
#include "CliUsage.h"
#include "EnsembleFolder.h"
#include "EnsembleRanks.h"
#include "EnsembleRunner.h"
#include "EnsembleSummary.h"
#include "FieldPacket.h"
#include "InterruptWatch.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "RunFileNames.h"
#include "RunSession.h"
#include "SweepPlan.h"
#include "WholeFileWriter.h"

namespace EnsembleCommand {

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
namespace fs = std::filesystem;

// Each replicate is kept as an entry of a table until the summary is
// written, and each is a run with files of its own: more than this many in
// one ensemble is a mistake, not a plan.
constexpr std::size_t MaxReplicates = 1000000;
// Each replicate running at once is a thread with a model of its own.
constexpr std::size_t MaxJobs = 1024;
constexpr std::uint64_t LargestSeed = std::numeric_limits<std::uint32_t>::max();


template <class T>
std::optional<T> ParseNumber(const std::string& text)
{
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Claims the folder the ensemble writes into: the one given, or a new one
// in the model's Results folder named after the model, the configuration
// and the time. Empty, with why in error, when it cannot be used.
std::string ClaimFolder(const Arguments& parsed, const std::string& modelPath, std::time_t now, std::string& error)
{
    if (parsed.Folder) {
        error = CEnsembleFolder::Claim(*parsed.Folder);
        return error.empty() ? *parsed.Folder : std::string();
    }
    const std::string base = RunBaseName(modelPath, parsed.Configuration + "-ensemble", now).value_or("ensemble");
    return CEnsembleFolder::ClaimNew(base, error).value_or(std::string());
}

// Writes the whole file at path, or nothing of it; empty when done, else
// the message.
std::string WriteWhole(const fs::path& path, const std::string& text)
{
    const std::string why = CWholeFileWriter::Write(path, text);
    return why.empty() ? why : "outbrax-cli: cannot write " + path.string() + ": " + why;
}

// Why replicates numbered from 0 to runs - 1 cannot all have a seed of
// their own from seed on; empty when they can.
std::string SeedProblem(std::uint32_t seed, std::size_t runs)
{
    const std::uint64_t last = std::uint64_t{seed} + runs - 1;
    if (last <= LargestSeed) return std::string();
    return "outbrax-cli: --runs " + std::to_string(runs) + " from seed " + std::to_string(seed) +
           " would give the last replicate the seed " + std::to_string(last) + ", beyond the largest, " +
           std::to_string(LargestSeed) + "; give a --seed of at most " + std::to_string(LargestSeed - (runs - 1));
}

// Why the plan's points with runs replicates each are too many; empty when
// they are not.
std::string CountProblem(std::size_t runs, const CSweepPlan& plan)
{
    const std::size_t points = plan.PointCount();
    if (points <= MaxReplicates / runs) return std::string();
    const std::string pointsText = points == std::numeric_limits<std::size_t>::max()
                                       ? "more points than can be counted"
                                       : std::to_string(points) + " points";
    return "--runs " + std::to_string(runs) + " at each of " + pointsText + " is more than the " +
           std::to_string(MaxReplicates) + " replicates an ensemble can run";
}

std::string SummaryText(const CEnsembleRunner& runner, std::size_t points)
{
    std::string text = CEnsembleSummary::Header();
    for (std::size_t point = 0; point < points; ++point) {
        text += CEnsembleSummary::PointLines(point + 1, runner.PointTables(point));
    }
    return text;
}

// Reads the axes and the fixed changes into plan; empty when all could be
// read, else why not.
std::string ReadPlan(const Arguments& parsed, CSweepPlan& plan)
{
    std::string error;
    for (const auto& [option, setting] : parsed.AxisOptions) {
        if (option == "--set") {
            std::optional<CSweepAxis> axis = CSweepAxis::Parse(setting, error);
            if (!axis) return error;
            plan.Add(std::move(*axis));
        } else {
            std::optional<CChangeAxis> axis = CChangeAxis::Parse(option, setting, error);
            if (!axis) return error;
            plan.Add(std::move(*axis));
        }
    }
    CChangeList changes;
    for (const auto& [option, value] : parsed.ChangeOptions) {
        if (!changes.Add(option, value, error)) return error;
    }
    plan.AddFixed(changes.Changes());
    return std::string();
}

// Loads the model and checks that its configuration exists and that every
// point of the plan can be set and its changes made; empty when so, else
// why not.
std::string CheckModel(const Arguments& parsed, CSweepPlan& plan)
{
    std::string error = ReadPlan(parsed, plan);
    if (!error.empty()) return error;
    // Every point is tried below: their number is checked first.
    error = CountProblem(parsed.Runs, plan);
    if (!error.empty()) return error;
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

// What rank 0 decides for every rank: the folder (claimed there, with its
// points.csv), the seed and the start time; or an error.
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
    decision.Error = SeedProblem(decision.Seed, parsed.Runs);
    if (!decision.Error.empty()) return decision;
    decision.Folder = ClaimFolder(parsed, modelPath, decision.StartTime, decision.Error);
    if (!decision.Error.empty()) return decision;
    decision.Error = WriteWhole(fs::path(decision.Folder) / "points.csv", plan.PointsCsv());
    // points.csv keeps the folder from being claimed again; without it the
    // folder is given up, empty.
    CEnsembleFolder::Release(decision.Folder);
    return decision;
}

// The decision of rank 0 on every rank, sent as fields of any bytes: the
// error, the folder, the seed and the start time.
Decision ShareDecision(const CEnsembleRanks& ranks, const Decision& own)
{
    CFieldPacket packet;
    for (const std::string& field :
         {own.Error, own.Folder, std::to_string(own.Seed), std::to_string(static_cast<long long>(own.StartTime))}) {
        packet.Add(field);
    }
    const std::optional<std::vector<std::string>> fields = CFieldPacket::Split(ranks.Share(packet.Text()));
    const bool whole = fields && fields->size() == 4;
    const std::optional<std::uint32_t> seed = whole ? ParseNumber<std::uint32_t>((*fields)[2]) : std::nullopt;
    const std::optional<long long> start = whole ? ParseNumber<long long>((*fields)[3]) : std::nullopt;
    Decision shared;
    if (!seed || !start) {
        shared.Error = "outbrax-cli: the decision of rank 0 arrived damaged";
        return shared;
    }
    shared.Error = (*fields)[0];
    shared.Folder = (*fields)[1];
    shared.Seed = *seed;
    shared.StartTime = static_cast<std::time_t>(*start);
    // The folder is made on each rank too, in case it is not on a disk that
    // they share.
    std::error_code ec;
    if (shared.Error.empty()) fs::create_directories(shared.Folder, ec);
    return shared;
}

CEnsembleRunner::Setup MakeSetup(const Arguments& parsed, const CSweepPlan& plan, const std::string& modelPath,
                                 const Decision& decision, const CEnsembleRanks& ranks, const Io& io)
{
    CEnsembleRunner::Setup setup;
    setup.ModelPath = modelPath;
    setup.Configuration = parsed.Configuration;
    setup.Plan = &plan;
    setup.Seed = decision.Seed;
    setup.Runs = parsed.Runs;
    setup.Jobs = parsed.Jobs;
    setup.Threads = parsed.Threads;
    setup.Folder = decision.Folder;
    setup.StartTime = decision.StartTime;
    setup.KeepLogs = parsed.KeepLogs;
    setup.AnswerYes = parsed.AnswerYes;
    setup.ShowProgress = ranks.IsFirst() && io.Err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    setup.Rank = static_cast<std::size_t>(ranks.Rank());
    setup.Ranks = static_cast<std::size_t>(ranks.Size());
    setup.Errors = io.Err;
    setup.ReplicateDone = io.ReplicateDone;
    return setup;
}

// Every replicate's rows on rank 0, from the ranks that ran them; false, with
// a message, when some are missing.
bool GatherTotals(const CEnsembleRanks& ranks, CEnsembleRunner& runner, std::size_t replicates, std::ostream& err)
{
    // A single process has every replicate's rows already.
    if (ranks.Size() == 1) return true;
    const std::vector<std::string> texts = ranks.Gather(runner.OwnTotals());
    if (!ranks.IsFirst()) return true;
    std::size_t placed = 0;
    for (std::size_t rank = 0; rank < texts.size(); ++rank) {
        const std::ptrdiff_t count = runner.TakeTotals(texts[rank]);
        if (count < 0) {
            err << "outbrax-cli: the totals sent by rank " << rank << " are damaged\n";
            return false;
        }
        placed += static_cast<std::size_t>(count);
    }
    if (placed == replicates) return true;
    err << "outbrax-cli: the totals of " << replicates - std::min(placed, replicates) << " of " << replicates
              << " replicates did not reach rank 0 (too much to send at once?)\n";
    return false;
}

// Checks the arguments and the model on every rank, and that every rank
// read the same plan (each reads the changes files itself); empty when
// every rank can go on, else the error that this rank prints (rank 0's, or
// this rank's own when rank 0 found none), or SaidElsewhere when it prints
// nothing.
std::string CheckEverywhere(const CEnsembleRanks& ranks, const std::optional<Arguments>& parsed, std::string error,
                            CSweepPlan& plan)
{
    if (parsed) error = CheckModel(*parsed, plan);
    if (ranks.Size() > 1) {
        // A plan that was refused may have more points than can be listed.
        const std::string ownPlan = error.empty() ? plan.Text() : std::string();
        if (ranks.Share(ownPlan) != ownPlan && error.empty()) {
            error = "outbrax-cli: rank " + std::to_string(ranks.Rank()) +
                    " read other changes than rank 0 (are the changes files on a disk that every rank shares?)";
        }
    }
    const std::string first = ranks.Share(error);
    if (ranks.Highest(error.empty() ? 0 : 1) == 0) return std::string();
    if (ranks.IsFirst() || first.empty()) return error.empty() ? SaidElsewhere : error;
    return SaidElsewhere;
}

void PrintError(const std::string& error, bool withUsage, std::ostream& err)
{
    if (error == SaidElsewhere) return;
    err << error << '\n';
    if (withUsage) CliUsage::PrintCommand("ensemble", err);
}

// The arguments with what was left out filled in.
std::optional<Arguments> Completed(const Arguments* given)
{
    if (!given) return std::nullopt;
    Arguments parsed = *given;
    const auto cores = static_cast<std::size_t>(CRunSession::MachineThreads());
    if (parsed.Jobs == 0) parsed.Jobs = std::min(cores, MaxJobs);
    if (parsed.Threads == 0) parsed.Threads = static_cast<int>(std::max<std::size_t>(1, cores / parsed.Jobs));
    return parsed;
}

} // namespace

void Define(CLI::App& command, Arguments& parsed)
{
    command.add_option("MODEL", parsed.Model)->required();
    CliParse::LastGiven(command);
    command.add_option("--config", parsed.Configuration)->required();
    CliParse::AddChecked(command, "--runs", [&parsed](const std::string& value) {
        parsed.Runs = CliParse::Count("--runs", value, MaxReplicates, "replicates an ensemble can run");
    })->required();
    CliParse::AddChecked(command, "--jobs", [&parsed](const std::string& value) {
        parsed.Jobs = CliParse::Count("--jobs", value, MaxJobs, "replicates that can run at once");
    });
    CliParse::AddChecked(command, "--threads",
                         [&parsed](const std::string& value) { parsed.Threads = CliParse::Threads(value); });
    CliParse::AddChecked(command, "--seed",
                         [&parsed](const std::string& value) { parsed.Seed = CliParse::Seed("--seed", value); });
    command.add_option_function<std::string>("--out", [&parsed](const std::string& value) { parsed.Folder = value; });
    // The axes keep their order among all three options: it is the order of
    // the sweep's product.
    for (const char* option : {"--set", "--set-change", "--set-change-cycle"}) {
        CliParse::AddRepeated(command, option,
                              [&parsed, option](const std::string& value) { parsed.AxisOptions.emplace_back(option, value); });
    }
    for (const char* option : {"--change", "--changes"}) {
        CliParse::AddRepeated(command, option, [&parsed, option](const std::string& value) {
            parsed.ChangeOptions.emplace_back(option, value);
        });
    }
    command.add_flag("--logs", parsed.KeepLogs);
    command.add_flag("--yes", parsed.AnswerYes);
}

int Run(const std::vector<std::string>& args, const Io& io)
{
    CLI::App command("", "ensemble");
    Arguments parsed;
    Define(command, parsed);
    const std::string error = CliParse::Parse(command, args);
    return Run(error.empty() ? &parsed : nullptr, error, io);
}

int Run(const Arguments* given, const std::string& usageError, const Io& io)
{
    const CEnsembleRanks ranks;
    if (!ranks.Problem().empty()) {
        *io.Err << ranks.Problem() << '\n';
        return ExitFailure;
    }
    const std::optional<Arguments> parsed = Completed(given);
    CSweepPlan plan;
    const std::string error = CheckEverywhere(ranks, parsed, usageError, plan);
    if (!error.empty()) {
        PrintError(error, !parsed && io.UsageOnError, *io.Err);
        return ExitFailure;
    }
    const std::string modelPath = fs::absolute(parsed->Model).string();
    const Decision decision =
        ShareDecision(ranks, ranks.IsFirst() ? Decide(*parsed, plan, modelPath) : Decision());
    if (!decision.Error.empty()) {
        if (ranks.IsFirst()) PrintError(decision.Error, false, *io.Err);
        return ExitFailure;
    }
    const CEnsembleRunner::Setup setup = MakeSetup(*parsed, plan, modelPath, decision, ranks, io);
    if (ranks.IsFirst()) *io.Out << "seed " << setup.Seed << std::endl;
    // Without a stop of the caller's, the process's signals stop it.
    std::optional<CInterruptWatch> interrupts;
    if (!io.Stop) interrupts.emplace();
    CEnsembleRunner runner(setup);
    const int status = ranks.Highest(runner.RunAll(io.Stop ? *io.Stop : *interrupts));
    if (status != ExitOk) return status;
    if (!GatherTotals(ranks, runner, plan.PointCount() * parsed->Runs, *io.Err)) return ExitFailure;
    if (!ranks.IsFirst()) return ExitOk;
    const std::string failure =
        WriteWhole(fs::path(decision.Folder) / "summary.csv", SummaryText(runner, plan.PointCount()));
    if (!failure.empty()) {
        *io.Err << failure << '\n';
        return ExitFailure;
    }
    *io.Out << decision.Folder << "\n";
    return ExitOk;
}

} // namespace EnsembleCommand
