#pragma once
// What the user-interface side does with a run's notifications and
// questions. CQtRunHost calls these on the user-interface thread, and only
// while the run they came from is still the document's run.

#include <optional>
#include <string>

class CModelRun;

class CRunNotifications {
public:
    virtual ~CRunNotifications() = default;

    // Whether run is still the document's run object.
    virtual bool IsCurrentRun(const CModelRun* run) const = 0;

    virtual void OnStatusNotice(CModelRun& run) = 0;
    virtual void OnRunPrepared(CModelRun& run) = 0;
    virtual void OnDisplayRequest(CModelRun& run) = 0;
    virtual void OnRunFinished(CModelRun& run) = 0;
    virtual void OnShowMessageLog(CModelRun& run) = 0;
    virtual void OnRunMessage(const std::string& text) = 0;
    virtual std::optional<std::string> OnChooseRunFileName(const std::string& proposedBase) = 0;
    // The question with the check's findings, as the log shows them.
    virtual bool OnAskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) = 0;
};
