#pragma once
// Shows a run of `outbrax-cli run` on the terminal: a progress line on
// stderr while it goes (on a terminal, unless quiet), its messages and the
// check's question with the answer the options gave, and where its log is.

#include <chrono>

#include "RunDriver.h"

class CCliRunDriver : public CRunDriver {
public:
    explicit CCliRunDriver(bool quiet);

    void StatusNotice(CRunSession& session) override;
    void DisplayRequest(CRunSession& session) override;
    void RunFinished(CRunSession& session) override;
    void ShowMessageLog(CRunSession& session) override;
    void ShowMessage(const std::string& text) override;
    bool AskRunWithFixes(CRunSession& session, const std::string& question,
                         const std::vector<std::string>& findings) override;

private:
    // Redraws the progress line at most a few times a second.
    void ShowProgress(const CRunSession& session, bool force);

    bool Quiet;
    bool ProgressShown;
    std::chrono::steady_clock::time_point Started;
    std::chrono::steady_clock::time_point LastProgress;
};
