#pragma once
// `outbrax-cli ensemble`: many replicates of one configuration, over the
// points of a sweep, summarised into CSV (see EnsembleRunner and
// EnsembleSummary).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

class CStopRequest;

namespace EnsembleCommand {

struct Arguments {
    std::string Model;
    std::string Configuration;
    std::size_t Runs = 0;
    std::optional<std::uint32_t> Seed;
    // 0: as many as the machine has cores.
    std::size_t Jobs = 0;
    // Threads of each replicate; 0: the cores left to each job (at least 1).
    int Threads = 0;
    std::optional<std::string> Folder;
    // The options that give axes (--set, --set-change, --set-change-cycle)
    // and the fixed changes (--change, --changes), each with its value, in
    // the order given; read against the model before anything runs.
    std::vector<std::pair<std::string, std::string>> AxisOptions;
    std::vector<std::pair<std::string, std::string>> ChangeOptions;
    bool KeepLogs = false;
    bool AnswerYes = false;
};

// Where an ensemble says what it does, and what may stop it.
struct Io {
    std::ostream* Out = &std::cout; // the seed first, the folder last
    std::ostream* Err = &std::cerr; // why it was refused, failed or stopped
    // Null: the process's signals stop it, as on the command line.
    const CStopRequest* Stop = nullptr;
    // Called, on the thread that ran it, each time a replicate is done.
    std::function<void(std::size_t done, std::size_t total)> ReplicateDone;
    // Whether a command line that cannot be read is followed by the
    // command's usage (a window shows its own fields instead).
    bool UsageOnError = true;
};

// The command's options, read into parsed; counts and seeds are checked as
// they are read.
void Define(CLI::App& command, Arguments& parsed);
// Runs the ensemble that parsed describes; returns the process exit status.
// A command line that could not be read comes as null with the reason in
// usageError: under MPI every rank must still take part in refusing it, so
// that it is said once.
int Run(const Arguments* parsed, const std::string& usageError, const Io& io = Io());
// The same from the command's arguments (without its name).
int Run(const std::vector<std::string>& args, const Io& io = Io());

} // namespace EnsembleCommand
