#pragma once
// Drives the runs of the results signature: acknowledges every notice at
// once, names the run's files as it was told and keeps the messages the run
// would have shown, so that a failed run can say why.

#include <optional>
#include <string>

#include "ModelRun.h"
#include "RunHost.h"

class CSignatureRunHost : public CRunHost {
public:
    explicit CSignatureRunHost(std::string base) : Base(std::move(base)) {}

    void StatusNotice(CModelRun& run) override { run.StatusShown(); }
    void RunPrepared(CModelRun&) override {}
    void DisplayRequest(CModelRun& run) override { run.DisplayDone(); }
    void RunFinished(CModelRun&) override {}
    void ShowMessageLog(CModelRun&) override {}
    std::optional<CRunFileChoice> ChooseRunFileName(const std::string&) override
    {
        return CRunFileChoice(Base, RunFileReuse::Replace);
    }
    bool AskRunWithFixes(const std::string&, const std::vector<std::string>&) override { return true; }
    void ShowMessage(const std::string& text) override { Messages += text + "\n"; }

    const std::string& ShownMessages() const { return Messages; }

private:
    std::string Base;
    std::string Messages;
};
