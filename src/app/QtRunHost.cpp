/*
 * Carries a model run's notifications to the user-interface thread of Context. PostForRun runs
 * queued work only while the run is still the target's current one. Status notices share one
 * atomic slot, which ServeNotices drains in timed batches. Questions block the run thread in
 * AskOnUi until they are answered, or until Abandon gives them the cancelled answer; Reset lifts
 * that for a later run.
 */
#include "QtRunHost.h"

#include <QMetaObject>

#include "ModelRun.h"
#include "RunNotifications.h"

CQtRunHost::CQtRunHost(CRunNotifications& target, QObject& context) : Target(target), Context(context) {}

void CQtRunHost::PostForRun(CModelRun& run, std::function<void(CModelRun&)> work)
{
    CModelRun* posted = &run;
    QMetaObject::invokeMethod(
        &Context,
        [this, posted, work = std::move(work)] {
            if (Target.IsCurrentRun(posted)) work(*posted);
        },
        Qt::QueuedConnection);
}

void CQtRunHost::StatusNotice(CModelRun& run)
{
    // The store comes before the flag exchange, so a ServeNotices that lowers the flag afterwards
    // still finds this notice in the slot.
    PendingNotice.store(&run);
    if (!ServingNotices.exchange(true)) PostServeNotices();
}

void CQtRunHost::PostServeNotices()
{
    QMetaObject::invokeMethod(&Context, [this] { ServeNotices(); }, Qt::QueuedConnection);
}

void CQtRunHost::ServeNotices()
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

bool CQtRunHost::ServeNoticesForAWhile()
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        CModelRun* run = nullptr;
        // Read before taken: the spin only reads the slot's cache line until
        // the run thread has written it.
        const auto taken = [this, &run] {
            return PendingNotice.load() != nullptr && (run = PendingNotice.exchange(nullptr)) != nullptr;
        };
        // True means the spin time passed with no notice, which lets ServeNotices lower its flag.
        if (!NoticeSpin.For(taken)) return true;
        // A run that is no longer the document's has been released.
        if (Target.IsCurrentRun(run)) {
            Target.OnStatusNotice(*run);
            // StatusShown releases the run thread, which waits on each notice; a run that is no
            // longer current gets neither the text nor this.
            run->StatusShown();
        }
        // The check follows each served notice, so a batch can run a little past 8 milliseconds
        // before it returns false and gets reposted.
        if (std::chrono::steady_clock::now() - start >= NoticeServingTime) return false;
    }
}

void CQtRunHost::RunPrepared(CModelRun& run)
{
    PostForRun(run, [this](CModelRun& r) { Target.OnRunPrepared(r); });
}

void CQtRunHost::DisplayRequest(CModelRun& run)
{
    PostForRun(run, [this](CModelRun& r) {
        Target.OnDisplayRequest(r);
        // DisplayDone follows the target's handler, so the run resumes only after the request is
        // handled.
        r.DisplayDone();
    });
}

void CQtRunHost::RunFinished(CModelRun& run)
{
    PostForRun(run, [this](CModelRun& r) { Target.OnRunFinished(r); });
}

void CQtRunHost::ShowMessageLog(CModelRun& run)
{
    PostForRun(run, [this](CModelRun& r) { Target.OnShowMessageLog(r); });
}

void CQtRunHost::ShowMessage(const std::string& text)
{
    QMetaObject::invokeMethod(&Context, [this, text] { Target.OnRunMessage(text); }, Qt::QueuedConnection);
}

std::optional<CRunFileChoice> CQtRunHost::ChooseRunFileName(const std::string& proposedBase)
{
    const std::optional<std::string> chosen = AskOnUi<std::optional<std::string>>(
        [this, proposedBase] { return Target.OnChooseRunFileName(proposedBase); }, std::nullopt);
    if (!chosen) return std::nullopt;
    // The file dialog has asked before replacing files of that name.
    return CRunFileChoice(*chosen, RunFileReuse::Replace);
}

bool CQtRunHost::AskRunWithFixes(const std::string& question, const std::vector<std::string>& findings)
{
    return AskOnUi<bool>([this, question, findings] { return Target.OnAskRunWithFixes(question, findings); }, false);
}

template <class T> T CQtRunHost::AskOnUi(std::function<T()> ask, T cancelled)
{
    struct Pending {
        bool Done = false;
        T Answer;
    };
    // Starts out holding the cancelled answer. It is shared because the posted call may outlive
    // this frame.
    auto pending = std::make_shared<Pending>(Pending{false, cancelled});
    {
        std::lock_guard<std::mutex> guard(Lock);
        // Once abandoned, no question is posted, so no dialog opens for a closing model.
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
    // A wake from Abandon before the answer comes returns cancelled; an answer that arrives later
    // goes into pending and is dropped.
    Answered.wait(guard, [&] { return pending->Done || Abandoned; });
    return pending->Done ? pending->Answer : cancelled;
}

void CQtRunHost::Abandon()
{
    std::lock_guard<std::mutex> guard(Lock);
    Abandoned = true;
    Answered.notify_all();
}

void CQtRunHost::Reset()
{
    std::lock_guard<std::mutex> guard(Lock);
    // Only the flag is cleared; a question already released stays answered as cancelled.
    Abandoned = false;
}
