#include "ModelRun.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "MessageText.h"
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
} // namespace

CModelRun::CModelRun(COutbraxDoc& doc, std::shared_ptr<CRunConfiguration> configuration, CRunHost& host,
                     Options options)
    : Doc(doc), Config(std::move(configuration)), Host(host), Opts(std::move(options)),
      Sim(std::make_unique<CSimulation>(doc, Config, this)), Log(std::make_unique<CRunLogFile>()),
      Results(std::make_unique<CResultsFile>())
{
    Sim->State().Random.Seed(Opts.Seed);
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
        Log->Write(text, kind, std::time(nullptr));
    } else if (!Quiet) {
        Host.ShowMessage("LogMessage called. LogFile not open. ");
    }
}

void CModelRun::ThreadMain()
{
    if (Opts.ThreadStarted) Opts.ThreadStarted();
    Running = true;
    if (Verify()) {
        CycleLoop();
        if (!Quiet) {
            Host.ShowMessage(Join("Run completed using configuration: ", Config->Name, " \n", "See: ", ResultsFilePath));
            Host.ShowMessageLog(*this);
        }
    } else {
        Refused = true;
    }
    Running = false;
}

bool CModelRun::CreateRunLog()
{
    Log->Close();
    const std::optional<std::string> proposed = RunBaseName(Opts.ModelPath, Config->Name, Opts.StartTime);
    if (!proposed) return false;
    const std::optional<std::string> chosen = Host.ChooseRunFileName(*proposed);
    if (!chosen) return false;
    LogFilePath = LogPathOf(*chosen);
    ResultsFolder = ModelResultsFolder(Opts.ModelPath).value_or(std::string());
    return Log->Create(LogFilePath, ResultsFolder);
}

bool CModelRun::Verify()
{
    if (!CreateRunLog()) {
        Host.ShowMessage("Unable to open current log file: OutbraxError.log");
        Log->Close();
        return false;
    }
    LogMessage(Join("Model Verify started for Configuration: ", Config->Name), LogKind::Info);
    const VerifyOutcome outcome = CModelVerifier(Doc, *this).VerifyAll();
    if (outcome == VerifyOutcome::VerifyFatal) {
        Host.ShowMessage(VerificationFailed);
        LogMessage(VerificationFailed, LogKind::Error);
        Log->Close();
        return false;
    }
    if (outcome == VerifyOutcome::VerifyFixed) {
        LogMessage(FixQuestion, LogKind::Warning);
        if (!Host.AskRunWithFixes(FixQuestion)) {
            Log->Close();
            return false;
        }
    }
    LogMessage("Verification of model successfully completed. ", LogKind::Info);
    Log->Close();
    return true;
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
    Sim->AllocateAll();
    Sim->PlaceAll();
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

void CModelRun::WaitWhilePaused()
{
    if (!PauseRequested) return;
    // While paused the user may open the message log: let it see every line.
    Log->Flush();
    PausedEvent.Set();
    ResumeEvent.Wait();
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
    if (Config->ShowPanel && !paused && !Quiet) {
        DisplayDoneEvent.Reset();
        Host.DisplayRequest(*this);
        DisplayDoneEvent.Wait();
    }
    if (Config->WriteFiles) Results->WriteResults(*Config, Sim->AreaItems(), cycle);
    Log->Flush();
}

void CModelRun::RunCycles()
{
    CRunState& state = Sim->State();
    LogMessage(Join("Operational Run Cycle Started for: ", Config->Name), LogKind::Info);
    LogMessage(Join("Random seed: ", Opts.Seed), LogKind::Info);
    InitialisePopulation();

    state.CurrentCycle = 0;
    Cycle = 0;
    while (state.CurrentCycle < Config->NumberOfCyclesForRun) {
        WaitWhilePaused();
        if (StopRequested) break;
        LogMessage(Join("*** Model Iteration number: ", state.CurrentCycle), LogKind::Info);
        Sim->RunCycle();
        if (state.CurrentCycle % UsableDisplayInterval() == 0 && (Config->ShowPanel || Config->WriteFiles)) {
            DisplayCycle(state.CurrentCycle);
        }
        ++state.CurrentCycle;
        Cycle = state.CurrentCycle;
    }
    if (state.CurrentCycle % UsableDisplayInterval() != 0) DisplayCycle(state.CurrentCycle);
    LogMessage(Join("Operational Run Cycle Completed for: ", Config->Name, " Total cycles: ", state.CurrentCycle,
                    " Total Days: ", state.CurrentCycle / state.CyclesPerDay),
               LogKind::Info);
    CompletedLoop = true;
}

void CModelRun::CycleLoop()
{
    const std::optional<std::string> resultsPath = ResultsPathFromLogPath(LogFilePath);
    bool filesOpen = Log->Reopen();
    if (filesOpen && !resultsPath) {
        Host.ShowMessage(Join("Run aborted - Illegal file name: ", LogFilePath));
        filesOpen = false;
    }
    if (filesOpen) {
        ResultsFilePath = *resultsPath;
        filesOpen = Results->Create(ResultsFilePath);
    }
    if (filesOpen) {
        // A run too large for this machine, or for the run's numbering,
        // ends with a message instead of ending the program.
        const std::string tooMany = "Run aborted: the run cannot number this many hosts or definitions. ";
        try {
            RunCycles();
        } catch (const std::bad_alloc&) {
            AbortRun("Run aborted: there is not enough memory for the hosts of this run. ");
        } catch (const std::length_error&) {
            AbortRun(tooMany);
        } catch (const std::overflow_error&) {
            AbortRun(tooMany);
        }
    }
    Log->Close();
    Results->Close();
    // A run stopped because its model is going away posts nothing more.
    if (!Quiet) Host.RunFinished(*this);
}

void CModelRun::AbortRun(const std::string& text)
{
    LogMessage(text, LogKind::Error);
    Host.ShowMessage(text);
}

void CModelRun::Teardown()
{
    if (!LogFilePath.empty()) Log->Reopen();
    Sim->ReleaseHosts();
    Log->Close();
    Results->Close();
}
