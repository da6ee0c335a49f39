#pragma once
// `outbrax-cli run`: one run of a configuration of a model, with its files
// written as the desktop program writes them.

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "ChangeList.h"
#include "RunSession.h"

namespace RunCommand {

struct Arguments {
    std::string Model;
    std::string Configuration;
    std::optional<std::uint32_t> Seed;
    // None: one per core.
    std::optional<int> Threads;
    // The files, --overwrite and --yes; the rest is filled in by Run.
    CRunSession::Setup Setup;
    bool Quiet = false;
    CChangeList Changes;
};

// The command's options, read into parsed.
void Define(CLI::App& command, Arguments& parsed);
// Runs what parsed asks; returns the process exit status.
int Run(const Arguments& parsed);

} // namespace RunCommand
