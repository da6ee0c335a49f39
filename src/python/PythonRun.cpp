/*
 * Runs one configuration for Python. It finds the configuration, fills CRunSession::Setup, and
 * then either checks the files to be kept or makes a temporary folder. Next it holds the model,
 * checks the changes, prepares the session with Python's lock released, runs it through CRunWatch
 * and builds a CRunResult. The temporary folder is removed both on return and on any exception,
 * and refusals become VerificationError or OSError through RaiseRefusal.
 */
#include "PythonRun.h"

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <stdlib.h>

#include "LogMessages.h"
#include "ModelInUse.h"
#include "OutbraxDoc.h"
#include "PythonErrors.h"
#include "PythonModel.h"
#include "ReplayTable.h"
#include "ResultFrames.h"
#include "RunConfiguration.h"
#include "RunFilesCheck.h"
#include "RunLogFile.h"
#include "RunSession.h"
#include "RunWatch.h"
#include "SnapshotFile.h"
#include "VerificationRefusal.h"

namespace fs = std::filesystem;

namespace {

// A folder of the run's own under the system's temporary folder, for the
// files of a run that keeps none.
std::string MakeTemporaryFolder()
{
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    std::string pattern = (fs::temp_directory_path() / "outbrax-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) PythonErrors::RaiseOSError("Cannot make a temporary folder for the run");
    return pattern;
}

void RemoveFolder(const std::string& folder)
{
    std::error_code ignored;
    // Errors are ignored, and an empty name means no temporary folder was made.
    if (!folder.empty()) fs::remove_all(folder, ignored);
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::optional<std::string> ExistingFile(const std::string& path)
{
    std::error_code ec;
    // An empty or missing path becomes an empty optional, which shows as None in Python.
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

} // namespace

CRunResult CPythonRun::Run(CPythonModel& model, const Options& options)
{
    COutbraxDoc& doc = model.Document();
    std::shared_ptr<CRunConfiguration> configuration = doc.Configurations.FindByName(options.Configuration);
    if (!configuration) {
        PythonErrors::RaiseValueError(model.Path() + ": no run configuration named \"" + options.Configuration +
                                      "\"");
    }
    CRunSession::Setup setup;
    setup.ModelPath = model.Path();
    setup.StartTime = std::time(nullptr);
    // Without a seed, the start time is truncated to 32 bits and used as the seed.
    setup.Seed = options.Seed.value_or(static_cast<std::uint32_t>(setup.StartTime));
    setup.Threads = CRunSession::MachineThreads();
    setup.AnswerYes = options.AnswerYes;
    setup.Changes = options.Changes;
    const bool filesKept = options.Results.has_value();
    std::string temporary;
    if (filesKept) {
        setup.ResultsBase = *options.Results;
        setup.Overwrite = options.Overwrite;
        // Problems with the requested result files are reported as OSError before the model is
        // held or any session is made.
        if (const auto refusal = RunFilesCheck::Refusal(setup.ModelPath, setup)) PythonErrors::RaiseOSError(*refusal);
    } else {
        temporary = MakeTemporaryFolder();
        setup.ResultsBase = (fs::path(temporary) / "run").string();
        // The log is kept in memory and no snapshot is taken; only the results file goes to the
        // temporary folder.
        setup.LogInMemory = true;
        setup.Snapshot = false;
    }
    try {
        // Held inside the try block, so a model that is already held raises RuntimeError and the
        // temporary folder is still removed. The hold ends when this scope exits, whether by
        // return or by exception.
        const CModelInUse hold(model);
        CRunWatch watch;
        CRunSession session(doc, configuration, setup, &watch);
        // Changes are checked before Prepare, so a refused change raises ValueError without any
        // preparation.
        if (const std::string refusal = session.CheckChanges(); !refusal.empty()) {
            PythonErrors::RaiseValueError(refusal);
        }
        bool prepared = false;
        {
            // Only Prepare runs without Python's lock; the lock is taken back at the end of this
            // block, before any Python exception is raised.
            pybind11::gil_scoped_release release;
            prepared = session.Prepare();
        }
        if (!prepared) RaiseRefusal(session, watch.Question());
        watch.RunToEnd(session);
        // If a signal stopped the run, its Python exception is raised here, after RunToEnd and
        // before any result is built.
        watch.RaiseInterruption();
        CRunResult result = Outcome(session, filesKept);
        // The temporary folder is removed before returning; on any throw, the catch block below
        // removes it instead.
        RemoveFolder(temporary);
        return result;
    } catch (...) {
        RemoveFolder(temporary);
        throw;
    }
}

void CPythonRun::RaiseRefusal(const CRunSession& session, const std::string& question)
{
    // A file failure takes priority and raises OSError instead of VerificationError.
    if (!session.Failure().empty()) PythonErrors::RaiseOSError(session.Failure());
    // Empty when the log was kept in memory, which the translator turns into log_path=None.
    const std::string logPath = session.LogFile().KeptInMemory() ? std::string() : session.LogPath();
    // Refused on the question on fixable findings, or on findings that
    // cannot be fixed.
    const std::string message =
        question.empty() ? Trimmed(session.Messages()) : question + "No (pass yes=True to run anyway)";
    throw CVerificationRefusal(message, session.Findings(), logPath);
}

CRunResult CPythonRun::Outcome(CRunSession& session, bool filesKept)
{
    if (!session.Failure().empty()) PythonErrors::RaiseOSError(session.Failure());
    // A run that neither failed nor completed raises RuntimeError with its messages.
    if (!session.Completed()) throw std::runtime_error("the run did not complete: " + Trimmed(session.Messages()));
    CRunResult result;
    result.Seed = session.Seed();
    // Paths are reported only for kept files, and each one only if that file exists.
    if (filesKept) {
        result.LogPath = ExistingFile(session.LogPath());
        result.ResultsPath = ExistingFile(session.ResultsPath());
        result.SnapshotPath = ExistingFile(SnapshotPath(session.LogPath()));
    }
    const CRunConfiguration& configuration = session.Configuration();
    // The totals are built from the run in memory, whether or not any files were kept.
    result.Totals = CResultFrames::Totals(CReplayTable::RunRows(session.Document(), configuration),
                                          configuration.NumberOfCyclesPerDay);
    result.Messages = CResultFrames::Messages(CLogMessages::OfRun(session));
    return result;
}
