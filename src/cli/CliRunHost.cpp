#include "CliRunHost.h"

#include <filesystem>
#include <iostream>

#include "ModelRun.h"
#include "RunConfiguration.h"
#include "SnapshotFile.h"

void CCliRunHost::StatusNotice(CModelRun& run) { run.StatusShown(); }

void CCliRunHost::RunPrepared(CModelRun&) {}

void CCliRunHost::DisplayRequest(CModelRun& run)
{
    if (!Opts.Quiet) {
        const int total = run.Configuration().NumberOfCyclesForRun;
        const int cycle = run.CurrentCycle();
        const int percent = total > 0 ? static_cast<int>(100LL * cycle / total) : 100;
        std::cerr << "\rcycle " << cycle << " of " << total << " (" << percent << "%)" << std::flush;
    }
    run.DisplayDone();
}

void CCliRunHost::RunFinished(CModelRun& run)
{
    if (!Opts.Quiet) std::cerr << "\n";
    // The command-line runner leaves the model file itself untouched.
    SnapshotFailure = SaveSnapshot(Doc, std::string(), run.LogPath());
    if (!SnapshotFailure.empty()) std::cerr << SnapshotFailure << "\n";
}

void CCliRunHost::ShowMessageLog(CModelRun& run)
{
    if (!Opts.Quiet) std::cerr << "Message log: " << run.LogPath() << "\n";
}

std::optional<std::string> CCliRunHost::ChooseRunFileName(const std::string& proposedBase)
{
    const std::string base = Opts.ResultsBase.value_or(proposedBase);
    const std::filesystem::path folder = std::filesystem::path(base).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return base;
}

bool CCliRunHost::AskRunWithFixes(const std::string& question)
{
    if (!Opts.Quiet) std::cerr << question << (Opts.AnswerYes ? "Yes\n" : "No (use --yes to run anyway)\n");
    return Opts.AnswerYes;
}

void CCliRunHost::ShowMessage(const std::string& text) { std::cerr << text << "\n"; }
