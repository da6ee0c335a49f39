#pragma once
// The command line of outbrax-cli on CLI11: the commands, their options and
// arguments, --help (for the whole and for each command) and --version.
// Runs the command named and returns the process exit status.

#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ChartArguments.h"
#include "EnsembleCommand.h"
#include "RunCommand.h"

class CCommandLine {
public:
    CCommandLine();
    int Execute(int argc, char** argv);

private:
    // A command: its part of the parser and what runs it once its
    // arguments are read.
    struct Command {
        CLI::App* Parser;
        std::function<int()> Run;
    };

    void AddFileCommands();
    void AddChart();
    // The command the parser got to, or null.
    const Command* Selected() const;
    // The whole usage on stderr, after why the command line is refused.
    int RefuseWhole(const std::string& why) const;
    // first: the first argument, which names no command when none was found.
    int Refuse(const CLI::ParseError& error, const std::string& first) const;

    CLI::App Parser{"", "outbrax-cli"};
    bool VersionAsked = false;
    std::vector<Command> Commands;
    RunCommand::Arguments RunArguments;
    EnsembleCommand::Arguments EnsembleArguments;
    ChartCommand::Arguments ChartArguments;
    // The files of resave, log and replay, by position.
    std::vector<std::string> Files;
};
