#include "ModelRun.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "MessageText.h"
#include "ModelFieldSetter.h"
#include "ModelVerifier.h"
#include "OutbraxDoc.h"
#include "ResultsFile.h"
#include "RunFileNames.h"
#include "RunLogFile.h"
#include "RunTotals.h"

using MessageText::Join;

namespace {
const char* const FixQuestion =
    "Some fixable errors were found in your model. Your model was modified with a reasonable value, but it may not "
    "be exactly what you wanted.  Do you want to continue and run anyway? ";
const char* const VerificationFailed = "Verification failed. Check message log and correct your errors. ";
const char* const NoLog = "Unable to open current log file: OutbraxError.log";

std::string CannotWrite(const char* file, const std::string& path, const std::string& why)
{
    return Join("Run stopped: cannot write the ", file, " ", path, ": ", why);
}

// The findings as the log shows them, each after its kind's prefix.
std::vector<std::string> LogLines(const std::vector<std::pair<std::string, LogKind>>& findings)
{
    std::vector<std::string> lines;
    for (const auto& [text, kind] : findings) lines.push_back(Join(CRunLogFile::KindPrefix(kind), text));
    return lines;
}
} // namespace

CModelRun::CModelRun(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, CRunHost& host,
                     Options options)
    : Doc(doc), Config(std::move(configuration)), Host(host), Opts(std::move(options)),
      Sim(std::make_unique<CSimulation>(doc, Config, this)), Log(std::make_unique<CRunLogFile>()),
      Results(std::make_unique<CResultsFile>())
{
    Sim->State().Random.Seed(Opts.Seed);
    Sim->State().Threads = Opts.Threads;
    Sim->State().MessagesWaitForAnotherThread = Opts.MessagesWaitForAnotherThread;
    if (Opts.LogInMemory) Log->KeepInMemory();
    // A run that may use more threads writes its log beside itself: a large
    // run's log is hundreds of megabytes, and copying them out is work the
    // run need not wait for.
    if (Opts.Threads > 1) Log->WriteBehind();
    // A stop request ends the making of the hosts or a cycle part way.
    Sim->State().StopFlag = &StopRequested;
    Changes = std::move(Opts.Changes);
    std::stable_sort(Changes.begin(), Changes.end(),
                     [](const CScheduledChange& a, const CScheduledChange& b) { return a.Cycle < b.Cycle; });
}

CModelRun::~CModelRun()
{
    StopAndWait();
    Teardown();
}

void CModelRun::Start()
{
    Running = true;
    Thread = std::thread([this] { ThreadMain(); });
}

void CModelRun::RunHere()
{
    Running = true;
    ThreadMain();
}

CRunProgress CModelRun::Progress() const
{
    std::lock_guard<std::mutex> lock(StatusMutex);
    CRunProgress progress = ProgressNow;
    progress.Cycle = Cycle.load();
    return progress;
}

void CModelRun::Resume()
{
    PauseRequested = false;
    ResumeEvent.Set();
}

void CModelRun::Stop()
{
    if (!Running) return;
    PauseRequested = false;
    StopRequested = true;
    ResumeEvent.Set();
}

void CModelRun::StopFor(const std::string& cause)
{
    if (!Running || StopRequested) return;
    StopCause = cause;
    Stop();
}

void CModelRun::StopAndWait()
{
    if (Thread.joinable()) {
        Quiet = true;
        Stop();
        StatusShownEvent.Abandon();
        DisplayDoneEvent.Abandon();
    }
    JoinThread();
}

void CModelRun::JoinThread()
{
    if (Thread.joinable()) Thread.join();
}

std::string CModelRun::StatusText() const
{
    std::lock_guard<std::mutex> lock(StatusMutex);
    return Status;
}

void CModelRun::LogMessage(const std::string& text, LogKind kind)
{
    {
        std::lock_guard<std::mutex> lock(StatusMutex);
        Status = text;
    }
    if (!Quiet) {
        Host.StatusNotice(*this);
        StatusShownEvent.Wait();
    }
    if (Log->IsOpen()) {
        CheckLog(Log->Write(text, kind, std::time(nullptr)));
    } else if (!Quiet) {
        Host.ShowMessage("LogMessage called. LogFile not open. ");
    }
}

void CModelRun::ThreadMain()
{
    if (Opts.ThreadStarted) Opts.ThreadStarted();
    Running = true;
    // A run refused when it was prepared has said everything already.
    if (Prepared && !Accepted) {
        Running = false;
        return;
    }
    if (!Prepared) PrepareHere();
    if (Accepted) CycleLoop();
    Finish();
}

bool CModelRun::Prepare()
{
    Running = true;
    PrepareHere();
    if (!Accepted) Finish();
    return Accepted;
}

void CModelRun::PrepareHere()
{
    Accepted = Verify();
    Refused = !Accepted;
    Prepared = true;
}

void CModelRun::Finish()
{
    if (!Quiet) {
        // A run that failed or was aborted never says it completed.
        if (!FailureText.empty()) {
            Host.ShowMessage(FailureText);
        } else if (!StoppedText.empty()) {
            Host.ShowMessage(Join(StoppedText, " \n", "See: ", ResultsFilePath));
        } else if (Accepted) {
            Host.ShowMessage(
                Join("Run completed using configuration: ", Config->Name, " \n", "See: ", ResultsFilePath));
        }
        if (Accepted) Host.ShowMessageLog(*this);
    }
    Running = false;
}

void CModelRun::EndWithFailure(const std::string& text)
{
    if (Failed) return;
    FailureText = text;
    Failed = true;
    if (Log->IsOpen()) LogMessage(text, LogKind::Error);
}

// Once a run has failed, its failed file fails every write; the text is
// made only for the first.
void CModelRun::CheckLog(bool written)
{
    if (!written && !Failed) EndWithFailure(CannotWrite("message log", LogFilePath, Log->ErrorText()));
}

void CModelRun::CheckResults(bool written)
{
    if (!written && !Failed) EndWithFailure(CannotWrite("results file", ResultsFilePath, Results->ErrorText()));
}

bool CModelRun::CreateRunLog()
{
    Log->Close();
    const std::optional<std::string> proposed = RunBaseName(Opts.ModelPath, Config->Name, Opts.StartTime);
    if (!proposed) return false;
    const std::optional<CRunFileChoice> chosen = Host.ChooseRunFileName(*proposed);
    if (!chosen) return false;
    // Folders are made only for the run's own files: the model's results
    // folder, or the folder of a name given that may be made.
    const std::string folder = FolderOf(chosen->Base);
    ResultsFolder = chosen->MakeFolders || folder == ModelResultsFolder(Opts.ModelPath) ? folder : std::string();
    const bool created = Log->Claim(*chosen, ResultsFolder);
    LogFilePath = Log->Path();
    return created;
}

bool CModelRun::CloseVerificationLog()
{
    const bool written = Log->Close();
    CheckLog(written);
    return written;
}

bool CModelRun::Verify()
{
    if (!CreateRunLog()) {
        Host.ShowMessage(NoLog);
        // The fixed text names no real file: say which one and why.
        if (!LogFilePath.empty()) {
            EndWithFailure(Join("Cannot create the message log ", LogFilePath, ": ", Log->ErrorText()));
            LogFilePath.clear();
        }
        Log->Close();
        return false;
    }
    LogMessage(Join("Model Verify started for Configuration: ", Config->Name), LogKind::Info);
    CModelVerifier verifier(Doc, *this);
    const VerifyOutcome outcome = verifier.VerifyAll();
    // What was found, for the driver that says why a run was refused as
    // well as for the question on fixable findings.
    if (outcome != VerifyOutcome::VerifyClean) FindingLines = LogLines(verifier.Findings());
    if (outcome == VerifyOutcome::VerifyFatal) {
        Host.ShowMessage(VerificationFailed);
        LogMessage(VerificationFailed, LogKind::Error);
        CloseVerificationLog();
        return false;
    }
    if (outcome == VerifyOutcome::VerifyFixed) {
        LogMessage(FixQuestion, LogKind::Warning);
        if (!Host.AskRunWithFixes(FixQuestion, FindingLines)) {
            CloseVerificationLog();
            return false;
        }
    }
    LogMessage("Verification of model successfully completed. ", LogKind::Info);
    return CloseVerificationLog() && !Failed;
}

void CModelRun::InitialisePopulation()
{
    // Every run resolves its vectors and responses by name afresh, and every
    // response's alert score starts at 0.
    for (ConfigVectorItem& item : Config->ConfigVectors) {
        item.Vector.reset();
        item.Disease.reset();
    }
    for (ConfigResponseItem& item : Config->ConfigResponses) item.Response.reset();

    Sim->ResolveAndPrepareAreas();
    // Stopped while the hosts are made or placed, the run ends before its
    // first cycle.
    try {
        Sim->AllocateAll();
        Sim->PlaceAll();
    } catch (const CRunStopped&) {
    }
    Sim->ResolveVectorsAndResponses();
    LastDisplayInterval = Config->DisplayInterval >= 1 ? Config->DisplayInterval : 1;
    Host.RunPrepared(*this);
    ResetTotals(*Config, Sim->AreaItems());
}

int CModelRun::UsableDisplayInterval()
{
    if (Config->DisplayInterval >= 1) {
        LastDisplayInterval = Config->DisplayInterval;
    } else if (!WarnedThisPause) {
        WarnedThisPause = true;
        LogMessage(Join(Config->Name, ": Run Configuration  A value below 1 was ignored; the run keeps its previous value."),
                   LogKind::Warning);
    }
    return LastDisplayInterval;
}

bool CModelRun::WaitWhilePaused()
{
    if (Sim->State().CurrentCycle == HoldCycle.load()) PauseRequested = true;
    if (!PauseRequested) return false;
    // While paused the user may open the message log: let it see every line.
    CheckLog(Log->Flush());
    // What the user changes is told by the fields that differ afterwards.
    const auto before = CModelFieldSetter::Listing(Doc, Config->Name);
    PausedEvent.Set();
    ResumeEvent.Wait();
    std::unordered_map<std::string, const std::string*> held;
    for (const auto& [label, value] : before) held.emplace(label, &value);
    // Records added, removed or renamed meanwhile have no field to compare.
    for (const auto& [label, value] : CModelFieldSetter::Listing(Doc, Config->Name)) {
        const auto found = held.find(label);
        if (found != held.end() && *found->second != value) LogChange(label, value);
    }
    return true;
}

bool CModelRun::MakeScheduledChanges(std::int32_t cycle)
{
    bool made = false;
    for (; NextChange < Changes.size() && Changes[NextChange].Cycle <= cycle; ++NextChange) {
        const CScheduledChange& change = Changes[NextChange];
        std::string written;
        const std::string refusal =
            CModelFieldSetter(change.Source).Set(Doc, change.Field, Config->Name, change.Value, &written);
        // Checked before the run; only an edit during a pause (a record
        // renamed or deleted) can make a change impossible now.
        if (!refusal.empty()) {
            LogMessage(Join("Model change at cycle ", cycle, " not made: ", refusal), LogKind::Warning);
            continue;
        }
        LogChange(change.Field.Label(), written);
        made = true;
    }
    return made;
}

void CModelRun::LogChange(const std::string& label, const std::string& written)
{
    LogMessage(Join("Model changed at cycle ", Sim->State().CurrentCycle, ": ", label, "=", written), LogKind::Info);
}

void CModelRun::AfterModelEdit()
{
    WarnedThisPause = false;
    if (Config->NumberOfCyclesPerDay < 1) {
        WarnedThisPause = true;
        LogMessage(Join(Config->Name, ": Run Configuration  A value below 1 was ignored; the run keeps its previous value."),
                   LogKind::Warning);
    }
    Sim->ResolveVectorsAndResponses();
}

void CModelRun::DisplayCycle(std::int32_t cycle)
{
    const bool paused = PauseRequested;
    Totalize(*Config, Sim->AreaItems(), cycle, paused);
    {
        std::lock_guard<std::mutex> lock(StatusMutex);
        ProgressNow.CyclesForRun = Config->NumberOfCyclesForRun;
        ProgressNow.Totals = Config->Totals.Back().value_or(CTotals{});
    }
    if (Config->ShowPanel && !paused && !Quiet) {
        DisplayDoneEvent.Reset();
        Host.DisplayRequest(*this);
        DisplayDoneEvent.Wait();
    }
    // Both files are written out at every display cycle, so that a failure
    // to write them ends the run within one display interval, and what
    // they hold is whole up to the last display cycle.
    if (Config->WriteFiles) CheckResults(Results->WriteResults(*Config, Sim->AreaItems(), cycle) && Results->Flush());
    CheckLog(Log->Flush());
}

void CModelRun::RunCycles()
{
    CRunState& state = Sim->State();
    LogMessage(Join("Operational Run Cycle Started for: ", Config->Name), LogKind::Info);
    LogMessage(Join("Random seed: ", Opts.Seed), LogKind::Info);
    InitialisePopulation();

    state.CurrentCycle = 0;
    Cycle = 0;
    bool interrupted = false;
    {
        std::lock_guard<std::mutex> lock(StatusMutex);
        ProgressNow.CyclesForRun = Config->NumberOfCyclesForRun;
    }
    while (state.CurrentCycle < Config->NumberOfCyclesForRun) {
        const bool paused = WaitWhilePaused();
        // Scheduled changes come where a user's edits during a pause would,
        // and the run re-reads the model after them as after a pause.
        if ((!StopRequested && MakeScheduledChanges(state.CurrentCycle)) || paused) AfterModelEdit();
        if (StopRequested || Failed) break;
        LogMessage(Join("*** Model Iteration number: ", state.CurrentCycle), LogKind::Info);
        if (!RanWholeCycle()) {
            interrupted = true;
            break;
        }
        if (state.CurrentCycle % UsableDisplayInterval() == 0 && (Config->ShowPanel || Config->WriteFiles)) {
            DisplayCycle(state.CurrentCycle);
        }
        ++state.CurrentCycle;
        Cycle = state.CurrentCycle;
    }
    // A cycle a stop request ended part way has nothing whole to show.
    if (!interrupted && state.CurrentCycle % UsableDisplayInterval() != 0) DisplayCycle(state.CurrentCycle);
    LogLoopEnd(state.CurrentCycle);
    CompletedLoop = true;
}

void CModelRun::LogLoopEnd(std::int32_t cyclesRun)
{
    const std::string totals =
        Join(" Total cycles: ", cyclesRun, " Total Days: ", cyclesRun / Sim->State().CyclesPerDay);
    // StopCause is read only once StopRequested shows it was written.
    const bool stoppedForCause = StopRequested && !StopCause.empty();
    if (!stoppedForCause || Failed || cyclesRun >= Config->NumberOfCyclesForRun) {
        LogMessage(Join("Operational Run Cycle Completed for: ", Config->Name, totals), LogKind::Info);
        return;
    }
    StoppedText = Join("Run stopped by ", StopCause, " at cycle ", cyclesRun, " using configuration: ", Config->Name);
    LogMessage(Join("Operational Run Cycle Stopped by ", StopCause, " for: ", Config->Name, totals), LogKind::Warning);
}

bool CModelRun::RanWholeCycle()
{
    try {
        Sim->RunCycle();
        return true;
    } catch (const CRunStopped&) {
        return false;
    }
}

bool CModelRun::OpenRunFiles()
{
    if (!Log->Reopen()) {
        EndWithFailure(Join("Run aborted: cannot reopen the message log ", LogFilePath, ": ", Log->ErrorText()));
        return false;
    }
    const std::optional<std::string> resultsPath = ResultsPathFromLogPath(LogFilePath);
    if (!resultsPath) {
        EndWithFailure(Join("Run aborted - Illegal file name: ", LogFilePath));
        return false;
    }
    ResultsFilePath = *resultsPath;
    if (!Results->Create(ResultsFilePath)) {
        EndWithFailure(
            Join("Run aborted: cannot create the results file ", ResultsFilePath, ": ", Results->ErrorText()));
        return false;
    }
    return true;
}

void CModelRun::CloseRunFiles()
{
    // The results first, so that a failure to write them is still logged.
    if (Results->IsOpen()) CheckResults(Results->Close());
    if (Log->IsOpen()) CheckLog(Log->Close());
}

void CModelRun::CycleLoop()
{
    if (OpenRunFiles()) {
        // A run too large for this machine, or for the run's numbering,
        // ends with a message instead of ending the program.
        const std::string tooMany = "Run aborted: the run cannot number this many hosts or definitions. ";
        try {
            RunCycles();
        } catch (const std::bad_alloc&) {
            EndWithFailure("Run aborted: there is not enough memory for the hosts of this run. ");
        } catch (const std::length_error&) {
            EndWithFailure(tooMany);
        } catch (const std::overflow_error&) {
            EndWithFailure(tooMany);
        }
    }
    CloseRunFiles();
    // A run stopped because its model is going away posts nothing more.
    if (!Quiet) Host.RunFinished(*this);
}

void CModelRun::Teardown()
{
    if (!LogFilePath.empty()) Log->Reopen();
    Sim->ReleaseHosts();
    Log->Close();
    Results->Close();
}
