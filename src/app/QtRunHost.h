#pragma once
// Carries a run's notifications from the run thread to the user-interface
// thread. Notifications are posted, never sent; the two that the run waits
// for (status shown, display done) are acknowledged on the run once the
// user-interface thread has handled them, and always, even when the view
// is gone. Questions (the results-file name, running despite fixes) wait on
// the run thread for the answer, unless the host is abandoned because the
// model is closing: then they get the answer of a cancelled dialog.

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "RunHost.h"

class CRunNotifications;

class CQtRunHost : public CRunHost {
public:
    // Posts to the thread of context; the posts die with it.
    CQtRunHost(CRunNotifications& target, QObject& context);

    void StatusNotice(CModelRun& run) override;
    void RunPrepared(CModelRun& run) override;
    void DisplayRequest(CModelRun& run) override;
    void RunFinished(CModelRun& run) override;
    void ShowMessageLog(CModelRun& run) override;
    std::optional<CRunFileChoice> ChooseRunFileName(const std::string& proposedBase) override;
    bool AskRunWithFixes(const std::string& question) override;
    void ShowMessage(const std::string& text) override;

    // Releases every question waiting now or later, answered as cancelled.
    void Abandon();
    // Questions wait for their answers again (for the next run).
    void Reset();

private:
    // Runs work on the user-interface thread when run is still current.
    void PostForRun(CModelRun& run, std::function<void(CModelRun&)> work);
    // Runs ask on the user-interface thread and waits for its answer.
    template <class T> T AskOnUi(std::function<T()> ask, T cancelled);

    CRunNotifications& Target;
    QObject& Context;
    std::mutex Lock;
    std::condition_variable Answered;
    bool Abandoned = false;
};
