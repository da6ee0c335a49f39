// outbrax-cli: the command-line runner. It loads, saves and runs models with
// the same code as the desktop program, without a display.

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "ChangeList.h"
#include "CliRunDriver.h"
#include "EnsembleCommand.h"
#include "InterruptWatch.h"
#ifdef OUTBRAX_WITH_CHART
#include "ChartCommand.h"
#include "PrivateRuntimeFolder.h"
#endif
#include "ModelFile.h"
#include "RunSession.h"
#include "OutbraxDoc.h"
#include "RunFilesCheck.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitFailure = 2;

// The usage of each command, in the order the full usage lists them.
struct CommandUsage {
    const char* Command;
    const char* Text;
};
const CommandUsage CommandUsages[] = {
    {"resave",
     "  resave IN OUT     load the model file IN and save it as OUT\n"},
    {"run",
     "  run MODEL --config NAME [--seed N] [--results BASE] [--overwrite] [--yes]\n"
     "      [--quiet]     run the configuration NAME of MODEL (.obmf or .snap);\n"
     "                    writes BASE.log, BASE.rpx and the read-only BASE.snap\n"
     "                    (default BASE: Results/<model>-<configuration>_GMT-<time>\n"
     "                    beside the model, or the first free of BASE-2, BASE-3, ...);\n"
     "                    files of a BASE given are replaced only with --overwrite,\n"
     "                    and never written through a symbolic link;\n"
     "                    --yes runs despite fixable findings; MODEL itself is not\n"
     "                    rewritten\n"
     "      [--change CYCLE:KIND:NAME:KEY=VALUE]... [--changes FILE]...\n"
     "                    change a field of the model at the top of cycle CYCLE, as\n"
     "                    a pause and an edit there would (KIND:NAME:KEY as for\n"
     "                    ensemble --set); FILE is CSV with the header\n"
     "                    cycle,kind,name,key,value; each change is logged\n"},
    {"ensemble",
     "  ensemble MODEL --config NAME --runs N [--seed S] [--jobs J] [--out DIR]\n"
     "      [--set KIND:NAME:KEY=V1,V2,...]... [--logs] [--yes]\n"
     "      [--change CYCLE:KIND:NAME:KEY=VALUE]... [--changes FILE]...\n"
     "      [--set-change CYCLE:KIND:NAME:KEY=V1,V2,...]...\n"
     "      [--set-change-cycle C1,C2,...:KIND:NAME:KEY=VALUE]...\n"
     "                    run N replicates of NAME, replicate i with seed S + i\n"
     "                    (default S: the time, printed first), J at once (default:\n"
     "                    the number of cores), for each point of the sweep that\n"
     "                    the --set, --set-change and --set-change-cycle options\n"
     "                    give (their cartesian product, in the order given; the\n"
     "                    last two sweep the value or the cycle of a scheduled\n"
     "                    change); --change and --changes, as for run, are made\n"
     "                    in every replicate; every change is checked before\n"
     "                    anything runs; writes DIR/points.csv (a column per\n"
     "                    swept change holds its CYCLE=VALUE), DIR/summary.csv\n"
     "                    (mean, median, 5 % and 95 % quantiles of each stage by\n"
     "                    point, cycle and area) and DIR/point-P/replicate-I.rpx\n"
     "                    (and .log with --logs); default DIR:\n"
     "                    Results/<model>-NAME-ensemble_GMT-<time> beside the\n"
     "                    model; prints DIR last\n"},
    {"log",
     "  log FILE          print the text of every record of a message log\n"},
    {"replay",
     "  replay RESULTS MODEL\n"
     "                    read a results file (.rpx) back against its model and\n"
     "                    print the totals of each display cycle as CSV\n"},
    {"chart",
     "  chart RESULTS MODEL --png OUT [--width W] [--height H]\n"
     "                    draw the run of a results file as the desktop program\n"
     "                    charts it (its own series, with the grid) into the PNG\n"
     "                    file OUT (default 1200 x 800 pixels)\n"
     "  chart SUMMARY.csv --png OUT [--point P] [--width W] [--height H]\n"
     "                    draw point P (default 1) of an ensemble's summary: a\n"
     "                    panel per area, each stage's median as a line over its\n"
     "                    5-95 % band\n"},
};

const char* const ExitStatusText =
    "Exit status: 0 done, 1 run refused by verification or chart not drawn, 2 bad usage,\n"
    "unreadable input, or run files that exist or could not be created or written;\n"
    "128 + the signal's number for a run stopped by SIGINT, SIGTERM, SIGHUP, SIGUSR1\n"
    "or SIGPIPE (its files complete).\n";

void PrintUsage(std::ostream& out)
{
    out << "Usage: outbrax-cli COMMAND [ARGUMENTS]\n"
           "\n"
           "Commands:\n";
    for (const CommandUsage& usage : CommandUsages) out << usage.Text;
    out << "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
        << ExitStatusText;
}

// `outbrax-cli COMMAND --help`: the usage of that command alone; false
// for a command that has none.
bool PrintCommandUsage(const std::string& command, std::ostream& out)
{
    bool found = false;
    for (const CommandUsage& usage : CommandUsages) {
        if (command != usage.Command) continue;
        if (!found) out << "Usage:\n";
        out << usage.Text;
        found = true;
    }
    if (found) out << "\n" << ExitStatusText;
    return found;
}

int Usage()
{
    PrintUsage(std::cerr);
    return ExitFailure;
}

int Chart(const std::vector<std::string>& args)
{
#ifdef OUTBRAX_WITH_CHART
    // Only this command starts Qt, and Qt wants a runtime folder.
    const CPrivateRuntimeFolder runtime;
    return ChartCommand::Draw(args);
#else
    (void)args;
    std::cerr << "outbrax-cli: the chart command is not available in this build\n";
    return ExitFailure;
#endif
}

bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

int Resave(const std::vector<std::string>& args)
{
    if (args.size() != 2 || LooksLikeOption(args[0]) || LooksLikeOption(args[1])) return Usage();
    CModelFile::LoadResult loaded = CModelFile::Load(args[0]);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const std::string error = CModelFile::Save(*loaded.Doc, args[1]);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

struct RunArguments {
    std::string Model;
    std::string Configuration;
    std::optional<std::uint32_t> Seed;
    CRunSession::Setup Setup;
    bool Quiet = false;
    CChangeList Changes;
};

std::optional<std::uint32_t> ParseSeed(const std::string& text)
{
    std::uint32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// None when the arguments are not a run's; a change that cannot be read
// is said on stderr.
std::optional<RunArguments> ParseRunArguments(const std::vector<std::string>& args)
{
    RunArguments parsed;
    std::string error;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--config" && hasValue) {
            parsed.Configuration = args[++i];
        } else if (arg == "--seed" && hasValue) {
            parsed.Seed = ParseSeed(args[++i]);
            if (!parsed.Seed) return std::nullopt;
        } else if (arg == "--results" && hasValue) {
            parsed.Setup.ResultsBase = args[++i];
        } else if (arg == "--overwrite") {
            parsed.Setup.Overwrite = true;
        } else if (arg == "--yes") {
            parsed.Setup.AnswerYes = true;
        } else if (arg == "--quiet") {
            parsed.Quiet = true;
        } else if (CChangeList::IsChangeOption(arg) && hasValue) {
            if (!parsed.Changes.Add(arg, args[++i], error)) {
                std::cerr << "outbrax-cli: " << error << '\n';
                return std::nullopt;
            }
        } else if (!LooksLikeOption(arg) && parsed.Model.empty()) {
            parsed.Model = arg;
        } else {
            return std::nullopt;
        }
    }
    if (parsed.Model.empty() || parsed.Configuration.empty()) return std::nullopt;
    return parsed;
}

int Run(const std::vector<std::string>& args)
{
    const std::optional<RunArguments> parsed = ParseRunArguments(args);
    if (!parsed) return Usage();
    CModelFile::LoadResult loaded = CModelFile::Load(parsed->Model);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    COutbraxDoc& doc = *loaded.Doc;
    std::shared_ptr<CRunConfiguration> configuration = doc.Configurations.FindByName(parsed->Configuration);
    if (!configuration) {
        std::cerr << parsed->Model << ": no run configuration named \"" << parsed->Configuration << "\"\n";
        return ExitFailure;
    }
    CRunSession::Setup setup = parsed->Setup;
    // Run files are named from the model's folder, so the path must have one.
    setup.ModelPath = std::filesystem::absolute(parsed->Model).string();
    if (const std::optional<std::string> refusal = RunFilesCheck::Refusal(setup.ModelPath, setup)) {
        std::cerr << *refusal << '\n';
        return ExitFailure;
    }
    setup.StartTime = std::time(nullptr);
    setup.Seed = parsed->Seed.value_or(static_cast<std::uint32_t>(setup.StartTime));
    setup.Changes = parsed->Changes.Changes();
    CCliRunDriver driver(parsed->Quiet);
    CRunSession run(doc, configuration, setup, &driver);
    if (const std::string refusal = run.CheckChanges(); !refusal.empty()) {
        std::cerr << "outbrax-cli: " << refusal << '\n';
        return ExitFailure;
    }
    const CInterruptWatch interrupts;
    interrupts.RunToEnd(run);
    // The run has said on stderr what failed; the results path is printed
    // only for a run whose files are all whole.
    if (!run.Failure().empty()) return ExitFailure;
    if (run.WasRefused()) return ExitRefused;
    if (!run.Completed() || !run.SnapshotError().empty()) return ExitFailure;
    // Written out while a closed pipe still only stops the run.
    std::cout << run.ResultsPath() << std::endl;
    // A run stopped by a signal has complete files, but did not run to its
    // end.
    if (interrupts.ExitStatus() != 0) return interrupts.ExitStatus();
    return ExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit, writes fail with a reason the run reports,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(std::cout);
        return ExitOk;
    }
    // COMMAND --help (or -h) anywhere among its arguments.
    const bool helpAsked = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
                               return arg == "--help" || arg == "-h";
                           }) != args.end();
    if (helpAsked && PrintCommandUsage(command, std::cout)) return ExitOk;
    if (command == "--version") {
        std::cout << "outbrax-cli " << OUTBRAX_VERSION << '\n';
        return ExitOk;
    }
    if (command == "resave") return Resave(args);
    if (command == "run") return Run(args);
    if (command == "ensemble") return EnsembleCommand::Run(args);
    if (command == "log") return CliCommands::PrintLog(args);
    if (command == "replay") return CliCommands::PrintReplay(args);
    if (command == "chart") return Chart(args);
    std::cerr << "outbrax-cli: unknown command or option: " << command << '\n';
    return Usage();
}
