/*
 * Moves a run session's notifications from the run thread onto the user-interface thread of
 * Context. Most go through PostForSession, which drops the work once the session is no longer the
 * target's current run. Status notices pass through the PendingNotice slot and the ServingNotices
 * flag, and ServeNotices serves them in batches. Questions go through AskOnUi, which blocks the
 * run thread until the answer arrives or Abandon releases it.
 */
#include "QtRunDriver.h"

#include <QMetaObject>

#include "RunNotifications.h"
#include "RunSession.h"

CQtRunDriver::CQtRunDriver(CRunNotifications& target, QObject& context) : Target(target), Context(context) {}

void CQtRunDriver::PostForSession(CRunSession& session, std::function<void(CRunSession&)> work)
{
    // Kept as a pointer and dereferenced only after IsCurrentRun accepts it, because the session
    // may be released before the queued call runs.
    CRunSession* posted = &session;
    QMetaObject::invokeMethod(
        &Context,
        [this, posted, work = std::move(work)] {
            if (Target.IsCurrentRun(posted)) work(*posted);
        },
        Qt::QueuedConnection);
}

void CQtRunDriver::StatusNotice(CRunSession& session)
{
    // A newer notice overwrites one not yet served. Only the caller that turns the flag from false
    // to true posts, so a burst of notices queues one ServeNotices call, not one event each.
    PendingNotice.store(&session);
    if (!ServingNotices.exchange(true)) PostServeNotices();
}

void CQtRunDriver::PostServeNotices()
{
    QMetaObject::invokeMethod(&Context, [this] { ServeNotices(); }, Qt::QueuedConnection);
}

void CQtRunDriver::ServeNotices()
{
    for (;;) {
        if (!ServeNoticesForAWhile()) {
            // Still serving: come back after the events that are waiting.
            PostServeNotices();
            return;
        }
        ServingNotices.store(false);
        // A notice left just before the flag went down found it up and
        // posted nothing: serve it now, unless another call was posted.
        if (PendingNotice.load() == nullptr || ServingNotices.exchange(true)) return;
    }
}

bool CQtRunDriver::ServeNoticesForAWhile()
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        CRunSession* session = nullptr;
        // Read before taken: the spin only reads the slot's cache line until
        // the run thread has written it.
        const auto taken = [this, &session] {
            // The exchange takes the notice and empties the slot in one step, so no notice is
            // served twice.
            return PendingNotice.load() != nullptr && (session = PendingNotice.exchange(nullptr)) != nullptr;
        };
        if (!NoticeSpin.For(taken)) return true;
        // A session that is no longer the document's has been released.
        if (Target.IsCurrentRun(session)) {
            Target.OnStatusNotice(*session);
            session->StatusShown();
        }
        // Example: with a notice every 50 microseconds, each falls within the 200-microsecond
        // spin, so serving goes on until 8 milliseconds have passed and then returns false.
        if (std::chrono::steady_clock::now() - start >= NoticeServingTime) return false;
    }
}

void CQtRunDriver::RunPrepared(CRunSession& session)
{
    PostForSession(session, [this](CRunSession& s) { Target.OnRunPrepared(s); });
}

void CQtRunDriver::DisplayRequest(CRunSession& session)
{
    PostForSession(session, [this](CRunSession& s) {
        Target.OnDisplayRequest(s);
        // Acknowledged after the handler, so the waiting run thread goes on only once the chart is
        // drawn.
        s.DisplayDone();
    });
}

void CQtRunDriver::RunFinished(CRunSession& session)
{
    PostForSession(session, [this](CRunSession& s) { Target.OnRunFinished(s); });
}

void CQtRunDriver::ShowMessageLog(CRunSession& session)
{
    PostForSession(session, [this](CRunSession& s) { Target.OnShowMessageLog(s); });
}

void CQtRunDriver::ShowMessage(const std::string& text)
{
    // The text is copied into the call, which outlives the run thread's string; no session check
    // applies here.
    QMetaObject::invokeMethod(&Context, [this, text] { Target.OnRunMessage(text); }, Qt::QueuedConnection);
}

std::optional<CRunFileChoice> CQtRunDriver::ChooseRunFileName(CRunSession&, const std::string& proposedBase)
{
    const std::optional<std::string> chosen = AskOnUi<std::optional<std::string>>(
        [this, proposedBase] { return Target.OnChooseRunFileName(proposedBase); }, std::nullopt);
    if (!chosen) return std::nullopt;
    // The file dialog has asked before replacing files of that name.
    return CRunFileChoice(*chosen, RunFileReuse::Replace);
}

bool CQtRunDriver::AskRunWithFixes(CRunSession&, const std::string& question,
                                   const std::vector<std::string>& findings)
{
    return AskOnUi<bool>([this, question, findings] { return Target.OnAskRunWithFixes(question, findings); }, false);
}

template <class T> T CQtRunDriver::AskOnUi(std::function<T()> ask, T cancelled)
{
    struct Pending {
        bool Done = false;
        T Answer;
    };
    // Shared with the posted call, which may still run and write its answer after an abandoned
    // wait has returned.
    auto pending = std::make_shared<Pending>(Pending{false, cancelled});
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (Abandoned) return cancelled;
    }
    QMetaObject::invokeMethod(
        &Context,
        [this, pending, ask = std::move(ask)] {
            T answer = ask();
            std::lock_guard<std::mutex> guard(Lock);
            pending->Answer = std::move(answer);
            pending->Done = true;
            Answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> guard(Lock);
    // The predicate covers spurious wakeups, and the answer is written under Lock, so it is read
    // whole here.
    Answered.wait(guard, [&] { return pending->Done || Abandoned; });
    return pending->Done ? pending->Answer : cancelled;
}

void CQtRunDriver::Abandon()
{
    std::lock_guard<std::mutex> guard(Lock);
    Abandoned = true;
    Answered.notify_all();
}
