/*
 * Turns a command line into the process exit status, using a CLI11 parser with one subcommand per
 * command, each paired with a function that runs it. The constructor registers every command, and
 * the parser writes into CCommandLine's argument fields, which the run functions read afterwards.
 * Execute parses first: a help request prints usage on stdout, and a parse error goes to Refuse,
 * which explains it against the command that was reached. After a clean parse, the selected
 * command runs; otherwise --version is answered or the command line is refused.
 */
#include "CommandLine.h"

#include <iostream>

#include "CliCommands.h"
#include "CliParse.h"
#include "CliUsage.h"
#ifdef OUTBRAX_WITH_CHART
#include "ChartCommand.h"
#include "PrivateRuntimeFolder.h"
#endif

namespace {
constexpr int ExitOk = 0;
// The status of every refusal and failure in this file; 0 means success.
constexpr int ExitFailure = 2;

int DrawChart(const ChartCommand::Arguments& parsed)
{
#ifdef OUTBRAX_WITH_CHART
    // Only this command starts Qt, and Qt wants a runtime folder.
    const CPrivateRuntimeFolder runtime;
    return ChartCommand::Draw(parsed);
#else
    (void)parsed;
    std::cerr << "outbrax-cli: the chart command is not available in this build\n";
    return ExitFailure;
#endif
}

// A command of the parser; every one answers -h and --help with its own
// usage, which this program prints (see Execute).
CLI::App* AddCommand(CLI::App& parser, const std::string& name)
{
    CLI::App* command = parser.add_subcommand(name);
    command->set_help_flag("-h,--help");
    return command;
}
} // namespace

CCommandLine::CCommandLine()
{
    Parser.set_help_flag("-h,--help");
    Parser.add_flag("--version", VersionAsked);
    // Zero commands is allowed so that --version alone parses, and Execute then refuses a bare
    // command line; more than one command is a parse error.
    Parser.require_subcommand(0, 1);
    Commands.push_back({AddCommand(Parser, "help"), [] {
                            CliUsage::PrintAll(std::cout);
                            return ExitOk;
                        }});
    CLI::App* run = AddCommand(Parser, "run");
    RunCommand::Define(*run, RunArguments);
    Commands.push_back({run, [this] { return RunCommand::Run(RunArguments); }});
    CLI::App* ensemble = AddCommand(Parser, "ensemble");
    EnsembleCommand::Define(*ensemble, EnsembleArguments);
    // An empty error with the parsed arguments means a clean parse; Refuse calls the same Run with
    // null arguments and its message instead.
    Commands.push_back({ensemble, [this] { return EnsembleCommand::Run(&EnsembleArguments, std::string()); }});
    AddFileCommands();
    CLI::App* chart = AddCommand(Parser, "chart");
    ChartCommand::Define(*chart, ChartArguments);
    Commands.push_back({chart, [this] { return DrawChart(ChartArguments); }});
}

void CCommandLine::AddFileCommands()
{
    // Each takes exactly the files its usage names.
    const auto addFiles = [this](const std::string& name, const std::vector<std::string>& files) {
        CLI::App* command = AddCommand(Parser, name);
        // The names become one option: {"IN", "OUT"} gives "IN OUT" with expected(2), and {"FILE"}
        // gives "FILE" with expected(1). Because the option is required, the lambdas below always
        // find every index they read in Files.
        command->add_option(files.front() + (files.size() > 1 ? " " + files.back() : std::string()), Files)
            ->required()
            ->expected(static_cast<int>(files.size()));
        return command;
    };
    // All three commands share Files, which works because at most one command is parsed.
    Commands.push_back({addFiles("resave", {"IN", "OUT"}), [this] { return CliCommands::Resave(Files[0], Files[1]); }});
    Commands.push_back({addFiles("log", {"FILE"}), [this] { return CliCommands::PrintLog(Files[0]); }});
    Commands.push_back(
        {addFiles("replay", {"RESULTS", "MODEL"}), [this] { return CliCommands::PrintReplay(Files[0], Files[1]); }});
}

const CCommandLine::Command* CCommandLine::Selected() const
{
    // The first command in registration order whose parser was reached; parsing may still have
    // failed after that.
    for (const Command& command : Commands) {
        if (command.Parser->parsed()) return &command;
    }
    return nullptr;
}

int CCommandLine::RefuseWhole(const std::string& why) const
{
    std::cerr << "outbrax-cli: " << why << '\n';
    CliUsage::PrintAll(std::cerr);
    return ExitFailure;
}

int CCommandLine::Refuse(const CLI::ParseError& error, const std::string& first) const
{
    const Command* command = Selected();
    // Before a command, only the general options are known.
    if (!command) return RefuseWhole("unknown command or option: " + first);
    const std::string name = command->Parser->get_name();
    const std::string why = CliParse::Explain(error, name);
    // The ranks of an ensemble refuse together.
    if (name == "ensemble") return EnsembleCommand::Run(nullptr, why);
    std::cerr << why << '\n';
    CliUsage::PrintCommand(name, std::cerr);
    return ExitFailure;
}

int CCommandLine::Execute(int argc, char** argv)
{
    try {
        Parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        const Command* command = Selected();
        // Falls back to the whole usage when no command was reached or the command has no usage
        // text of its own.
        if (!command || !CliUsage::PrintCommand(command->Parser->get_name(), std::cout)) {
            CliUsage::PrintAll(std::cout);
        }
        return ExitOk;
    } catch (const CLI::ParseError& error) {
        return Refuse(error, argv[1]);
    }
    // A command that was given runs even if --version was also given, so --version is only
    // answered alone.
    if (const Command* command = Selected()) return command->Run();
    if (VersionAsked) {
        std::cout << "outbrax-cli " << OUTBRAX_VERSION << '\n';
        return ExitOk;
    }
    return RefuseWhole("a command is needed");
}
