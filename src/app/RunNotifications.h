#pragma once
// What the user-interface side does with a run's notifications and
// questions. CQtRunDriver calls these on the user-interface thread, and
// only while the session they came from is still the document's run.

#include <optional>
#include <string>
#include <vector>

class CRunSession;

class CRunNotifications {
public:
    virtual ~CRunNotifications() = default;

    // Whether session is still the document's run.
    virtual bool IsCurrentRun(const CRunSession* session) const = 0;

    virtual void OnStatusNotice(CRunSession& session) = 0;
    virtual void OnRunPrepared(CRunSession& session) = 0;
    virtual void OnDisplayRequest(CRunSession& session) = 0;
    virtual void OnRunFinished(CRunSession& session) = 0;
    virtual void OnShowMessageLog(CRunSession& session) = 0;
    virtual void OnRunMessage(const std::string& text) = 0;
    virtual std::optional<std::string> OnChooseRunFileName(const std::string& proposedBase) = 0;
    // The question with the check's findings, as the log shows them.
    virtual bool OnAskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) = 0;
};
