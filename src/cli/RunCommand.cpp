#include "RunCommand.h"

#include <ctime>
#include <filesystem>
#include <iostream>

#include "CliParse.h"
#include "CliRunDriver.h"
#include "InterruptWatch.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "RunFilesCheck.h"

namespace RunCommand {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitFailure = 2;
} // namespace

void Define(CLI::App& command, Arguments& parsed)
{
    command.add_option("MODEL", parsed.Model)->required();
    CliParse::LastGiven(command);
    command.add_option("--config", parsed.Configuration)->required();
    CliParse::AddChecked(command, "--seed",
                         [&parsed](const std::string& value) { parsed.Seed = CliParse::Seed("--seed", value); });
    CliParse::AddChecked(command, "--threads",
                         [&parsed](const std::string& value) { parsed.Threads = CliParse::Threads(value); });
    command.add_option_function<std::string>(
        "--results", [&parsed](const std::string& value) { parsed.Setup.ResultsBase = value; });
    command.add_flag("--overwrite", parsed.Setup.Overwrite);
    command.add_flag("--yes", parsed.Setup.AnswerYes);
    command.add_flag("--quiet", parsed.Quiet);
    for (const char* option : {"--change", "--changes"}) {
        CliParse::AddRepeated(command, option, [&parsed, option](const std::string& value) {
            std::string error;
            if (!parsed.Changes.Add(option, value, error)) throw CliParse::Refusal(error);
        });
    }
}

int Run(const Arguments& parsed)
{
    CModelFile::LoadResult loaded = CModelFile::Load(parsed.Model);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    COutbraxDoc& doc = *loaded.Doc;
    std::shared_ptr<CRunConfiguration> configuration = doc.Configurations.FindByName(parsed.Configuration);
    if (!configuration) {
        std::cerr << parsed.Model << ": no run configuration named \"" << parsed.Configuration << "\"\n";
        return ExitFailure;
    }
    CRunSession::Setup setup = parsed.Setup;
    // Run files are named from the model's folder, so the path must have one.
    setup.ModelPath = std::filesystem::absolute(parsed.Model).string();
    if (const std::optional<std::string> refusal = RunFilesCheck::Refusal(setup.ModelPath, setup)) {
        std::cerr << *refusal << '\n';
        return ExitFailure;
    }
    setup.StartTime = std::time(nullptr);
    setup.Seed = parsed.Seed.value_or(static_cast<std::uint32_t>(setup.StartTime));
    setup.Threads = parsed.Threads.value_or(CRunSession::MachineThreads());
    setup.Changes = parsed.Changes.Changes();
    CCliRunDriver driver(parsed.Quiet);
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

} // namespace RunCommand
