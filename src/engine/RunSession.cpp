/*
 * Connects a CModelRun to whoever drives it: the session is the run's CRunHost, and it hands each
 * notification to the CRunDriver when one is given. Without a driver, it acknowledges and answers
 * at once from its Setup. The driver's default methods do the same through the session's own
 * answers. Messages the run shows are kept under a mutex, because the run thread adds them while
 * other threads read them.
 */
#include "RunSession.h"

#include <algorithm>
#include <thread>

#include "RunConfiguration.h"
#include "RunLogFile.h"
#include "SnapshotFile.h"

// These defaults acknowledge at once, so a driver that shows nothing never leaves the run waiting.
void CRunDriver::StatusNotice(CRunSession& session) { session.StatusShown(); }

void CRunDriver::DisplayRequest(CRunSession& session) { session.DisplayDone(); }

std::optional<CRunFileChoice> CRunDriver::ChooseRunFileName(CRunSession& session, const std::string& proposedBase)
{
    return session.DefaultFileChoice(proposedBase);
}

bool CRunDriver::AskRunWithFixes(CRunSession& session, const std::string&, const std::vector<std::string>&)
{
    return session.DefaultAnswer();
}

// hardware_concurrency returns 0 when it cannot tell, so at least one thread is used.
int CRunSession::MachineThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

CModelRun::Options CRunSession::RunOptions(Setup& setup, const CRunDriver* driver)
{
    CModelRun::Options options;
    // Messages wait for another thread only when a driver says it answers there.
    options.MessagesWaitForAnotherThread = driver != nullptr && driver->AnswersOnAnotherThread();
    options.ModelPath = setup.ModelPath;
    options.Seed = setup.Seed;
    options.Threads = setup.Threads;
    options.StartTime = setup.StartTime;
    options.LogInMemory = setup.LogInMemory;
    options.ThreadStarted = setup.ThreadStarted;
    options.Changes = setup.Changes;
    return options;
}

// Set is declared before Run, so it is already filled when RunOptions reads it. The moved-from
// setup parameter is never read.
CRunSession::CRunSession(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, Setup setup,
                         CRunDriver* driver)
    : Doc(doc), Set(std::move(setup)), Driver(driver), Run(doc, std::move(configuration), *this, RunOptions(Set, driver))
{
}

// The run thread is stopped and joined before any member goes, so it cannot call back into a
// session being destroyed.
CRunSession::~CRunSession() { Run.StopAndWait(); }

std::string CRunSession::CheckChanges() const
{
    return CScheduledChange::Check(Set.Changes, Doc, Run.Configuration().Name);
}

void CRunSession::Start() { Run.Start(); }

void CRunSession::RunToEnd() { Run.RunHere(); }

bool CRunSession::RanEveryCycle() const
{
    return Run.Completed() && Run.CurrentCycle() >= Run.Configuration().NumberOfCyclesForRun;
}

std::string CRunSession::Messages() const
{
    std::lock_guard<std::mutex> lock(MessagesMutex);
    return MessageText;
}

std::optional<CRunFileChoice> CRunSession::DefaultFileChoice(const std::string& proposedBase) const
{
    // Runs started in the same second propose the same name: each takes the
    // next free one. A name given is the caller's own, and so are the
    // folders it names, made when missing.
    if (!Set.ResultsBase) return CRunFileChoice(proposedBase, RunFileReuse::NextFree);
    // Refuse makes Claim try the given name only, so a taken name refuses the run instead of
    // renumbering it.
    CRunFileChoice choice(*Set.ResultsBase, Set.Overwrite ? RunFileReuse::Replace : RunFileReuse::Refuse);
    choice.MakeFolders = true;
    return choice;
}

void CRunSession::StatusNotice(CModelRun&)
{
    if (Driver) {
        Driver->StatusNotice(*this);
    } else {
        // Without this acknowledgement, the run would wait for a status that nobody shows.
        Run.StatusShown();
    }
}

void CRunSession::RunPrepared(CModelRun&)
{
    if (Driver) Driver->RunPrepared(*this);
}

void CRunSession::DisplayRequest(CModelRun&)
{
    if (Driver) {
        Driver->DisplayRequest(*this);
    } else {
        Run.DisplayDone();
    }
}

void CRunSession::RunFinished(CModelRun& run)
{
    // The snapshot is saved before the driver hears of the end, so SnapshotError is already set
    // when the driver reads it.
    if (Set.Snapshot) SaveRunSnapshot(run);
    if (Driver) Driver->RunFinished(*this);
}

// The snapshot keeps the model as it ran, beside the run's log.
void CRunSession::SaveRunSnapshot(CModelRun& run)
{
    // The snapshot goes beside the log file, so a run with no log path, or with its log kept in
    // memory, has no place for one.
    if (run.LogPath().empty() || run.LogFile().KeptInMemory()) return;
    SnapshotFailure = SaveSnapshot(Doc, run.LogPath());
    if (SnapshotFailure.empty()) return;
    // Shown by the run instead of its completion message; the run has
    // closed its log and writes no more to it.
    run.EndWithFailure(SnapshotFailure);
    CRunLogFile::AppendAfterRun(run.LogPath(), SnapshotFailure, LogKind::Error);
}

void CRunSession::ShowMessageLog(CModelRun&)
{
    if (Driver) Driver->ShowMessageLog(*this);
}

std::optional<CRunFileChoice> CRunSession::ChooseRunFileName(const std::string& proposedBase)
{
    return Driver ? Driver->ChooseRunFileName(*this, proposedBase) : DefaultFileChoice(proposedBase);
}

bool CRunSession::AskRunWithFixes(const std::string& question, const std::vector<std::string>& findings)
{
    if (Driver) return Driver->AskRunWithFixes(*this, question, findings);
    // Kept with the messages, so that a refused run says why.
    KeepMessage(question + AnswerText(DefaultAnswer()));
    return DefaultAnswer();
}

void CRunSession::KeepMessage(const std::string& text)
{
    // Called from the run thread as well as the caller's, while Messages may read the text at any
    // time.
    std::lock_guard<std::mutex> lock(MessagesMutex);
    MessageText += text + "\n";
}

void CRunSession::ShowMessage(const std::string& text)
{
    // Kept even when a driver shows the message, so that Messages returns everything shown.
    KeepMessage(text);
    if (Driver) Driver->ShowMessage(text);
}
