#pragma once
// Drives a run for the desktop program: carries the session's notifications
// from the run thread to the user-interface thread. Notifications are
// posted, never sent; the two that the run waits for (status shown, display
// done) are acknowledged on the session once the user-interface thread has
// handled them, and always, even when the view is gone. Questions (the
// results-file name, running despite fixes) wait on the run thread for the
// answer, unless the driver is abandoned because the model is closing: then
// they get the answer of a cancelled dialog.
//
// Status notices, which a run may send tens of thousands of times a second
// and waits on each time, take a faster path than a queued event each: the
// run thread leaves the notice in a slot, and the user-interface thread,
// woken once by a queued call, keeps taking notices from the slot as they
// come, spinning briefly for the next one. It goes back to its event loop
// when none comes for a moment, and at least every few milliseconds while
// they keep coming, so that menus and keys are served all through a run.

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "RunDriver.h"
#include "SpinWait.h"

class CRunNotifications;

class CQtRunDriver : public CRunDriver {
public:
    // Posts to the thread of context; the posts die with it.
    CQtRunDriver(CRunNotifications& target, QObject& context);

    void StatusNotice(CRunSession& session) override;
    bool AnswersOnAnotherThread() const override { return true; }
    void RunPrepared(CRunSession& session) override;
    void DisplayRequest(CRunSession& session) override;
    void RunFinished(CRunSession& session) override;
    void ShowMessageLog(CRunSession& session) override;
    void ShowMessage(const std::string& text) override;
    std::optional<CRunFileChoice> ChooseRunFileName(CRunSession& session, const std::string& proposedBase) override;
    bool AskRunWithFixes(CRunSession& session, const std::string& question,
                         const std::vector<std::string>& findings) override;

    // Releases every question waiting now or later, answered as cancelled.
    void Abandon();

    // How long the user-interface thread waits for a next notice, and how
    // long it serves notices before it lets its event loop run.
    static constexpr std::chrono::microseconds NoticeSpinTime{200};
    static constexpr std::chrono::milliseconds NoticeServingTime{8};

private:
    // Serves notices on the user-interface thread; see above.
    void ServeNotices();
    // Shows the notices that come within the spin time, for at most the
    // serving time; false when that time ran out with notices still coming.
    bool ServeNoticesForAWhile();
    void PostServeNotices();

    // Runs work on the user-interface thread when session is still current.
    void PostForSession(CRunSession& session, std::function<void(CRunSession&)> work);
    // Runs ask on the user-interface thread and waits for its answer.
    template <class T> T AskOnUi(std::function<T()> ask, T cancelled);

    CRunNotifications& Target;
    QObject& Context;
    std::mutex Lock;
    std::condition_variable Answered;
    bool Abandoned = false;
    // The session whose notice waits to be shown, if any.
    std::atomic<CRunSession*> PendingNotice{nullptr};
    // A call of ServeNotices is queued or running.
    std::atomic<bool> ServingNotices{false};
    CSpinWait NoticeSpin{NoticeSpinTime};
};
