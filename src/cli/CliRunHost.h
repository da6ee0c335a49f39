#pragma once
// Drives a run from the command line: acknowledges every notification at
// once, prints progress at each display cycle, answers the run's questions
// from the command's options and saves the snapshot when the run ends. An
// ensemble's replicates use it without progress, snapshot or messages on
// stderr: their messages are kept, to be shown when a replicate fails.

#include <chrono>
#include <optional>
#include <string>

#include "RunHost.h"

class COutbraxDoc;

class CCliRunHost : public CRunHost {
public:
    struct Options {
        std::optional<std::string> ResultsBase; // what the file dialog would return
        bool Overwrite = false;                 // replace the files of ResultsBase
        bool AnswerYes = false;                 // run despite fixable findings
        bool Quiet = false;                     // no progress lines
        bool Snapshot = true;                   // save the snapshot when the run ends
        bool KeepMessages = false;              // keep messages in Messages() instead of printing them
    };

    CCliRunHost(COutbraxDoc& doc, Options options);

    void StatusNotice(CModelRun& run) override;
    void RunPrepared(CModelRun& run) override;
    void DisplayRequest(CModelRun& run) override;
    void RunFinished(CModelRun& run) override;
    void ShowMessageLog(CModelRun& run) override;
    std::optional<CRunFileChoice> ChooseRunFileName(const std::string& proposedBase) override;
    bool AskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) override;
    void ShowMessage(const std::string& text) override;

    const std::string& SnapshotError() const { return SnapshotFailure; }
    // The messages kept (KeepMessages), one a line.
    const std::string& Messages() const { return MessageText; }

private:
    // Redraws the progress line at most a few times a second.
    void ShowProgress(CModelRun& run, bool force);

    COutbraxDoc& Doc;
    Options Opts;
    std::string SnapshotFailure;
    std::string MessageText;
    bool ProgressShown;
    std::chrono::steady_clock::time_point Started;
    std::chrono::steady_clock::time_point LastProgress;
};
