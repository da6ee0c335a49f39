/*
 * Serves a model run from the command line. Notifications redraw the throttled stderr progress
 * line and are acknowledged at once. The run's file name and the fix question are answered from
 * Options. When the run ends, a snapshot is saved beside the log unless Snapshot is off. With
 * KeepMessages, messages and the question go into MessageText instead of stderr.
 */
#include "CliRunHost.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

#include "CliText.h"
#include "ModelRun.h"
#include "RunConfiguration.h"
#include "RunLogFile.h"
#include "SnapshotFile.h"

CCliRunHost::CCliRunHost(COutbraxDoc& doc, Options options)
    : Doc(doc), Opts(std::move(options)), ProgressShown(!Opts.Quiet && ::isatty(STDERR_FILENO) == 1),
      Started(std::chrono::steady_clock::now()), LastProgress(Started)
{
}

void CCliRunHost::ShowProgress(CModelRun& run, bool force)
{
    if (!ProgressShown) return;
    const auto now = std::chrono::steady_clock::now();
    // An unforced redraw within 200 ms of the last one is skipped; any redraw resets the timer.
    if (!force && now - LastProgress < std::chrono::milliseconds(200)) return;
    LastProgress = now;
    const CRunConfiguration& configuration = run.Configuration();
    const int total = configuration.NumberOfCyclesForRun;
    const int cycle = run.CurrentCycle();
    // Before any totals are recorded, the line shows zeros.
    const CTotals totals = configuration.Totals.Back().value_or(CTotals{});
    const int infected = totals.Incubating + totals.Prodromal + totals.Manifestation + totals.Chronic;
    const double elapsed = std::chrono::duration<double>(now - Started).count();
    const double remaining = cycle > 0 ? elapsed * (total - cycle) / cycle : 0.0;
    const int percent = total > 0 ? static_cast<int>(100LL * cycle / total) : 100;
    std::fprintf(stderr, "\rcycle %d/%d %3d%%  living %d  infected %d  dead %d  elapsed %s  remaining %s ", cycle,
                 total, percent, totals.LivingPopulation, infected, totals.DiseaseDead, CliText::Duration(elapsed).c_str(),
                 CliText::Duration(remaining).c_str());
    std::fflush(stderr);
}

void CCliRunHost::StatusNotice(CModelRun& run)
{
    ShowProgress(run, false);
    run.StatusShown();
}

void CCliRunHost::RunPrepared(CModelRun&) {}

void CCliRunHost::DisplayRequest(CModelRun& run)
{
    ShowProgress(run, false);
    run.DisplayDone();
}

void CCliRunHost::RunFinished(CModelRun& run)
{
    if (ProgressShown) {
        ShowProgress(run, true);
        std::fputc('\n', stderr);
    }
    if (!Opts.Snapshot) return;
    // SaveSnapshot's text is kept for SnapshotError; empty means the snapshot was saved.
    SnapshotFailure = SaveSnapshot(Doc, run.LogPath());
    if (SnapshotFailure.empty()) return;
    // Shown by the run instead of its completion message.
    run.EndWithFailure(SnapshotFailure);
    // Appended to the run's log as an error, so the log records why the run ended with a failure.
    CRunLogFile::AppendAfterRun(run.LogPath(), SnapshotFailure, LogKind::Error);
}

void CCliRunHost::ShowMessageLog(CModelRun& run)
{
    if (!Opts.Quiet) std::cerr << "Message log: " << run.LogPath() << "\n";
}


std::optional<CRunFileChoice> CCliRunHost::ChooseRunFileName(const std::string& proposedBase)
{
    // Runs started in the same second propose the same name: each takes the
    // next free one. A name given on the command line is the user's own,
    // and so are the folders it names, made when missing.
    if (!Opts.ResultsBase) return CRunFileChoice(proposedBase, RunFileReuse::NextFree);
    // A name that was given is refused when its files exist, unless --overwrite asks to replace
    // them.
    CRunFileChoice choice(*Opts.ResultsBase, Opts.Overwrite ? RunFileReuse::Replace : RunFileReuse::Refuse);
    choice.MakeFolders = true;
    return choice;
}

// The findings are in the run's log already.
bool CCliRunHost::AskRunWithFixes(const std::string& question, const std::vector<std::string>&)
{
    const char* answer = Opts.AnswerYes ? "Yes" : "No (use --yes to run anyway)";
    // Kept messages take the question through ShowMessage, so it is stored with its answer;
    // otherwise it goes to stderr unless quiet.
    if (Opts.KeepMessages) {
        ShowMessage(question + answer);
    } else if (!Opts.Quiet) {
        std::cerr << question << answer << "\n";
    }
    return Opts.AnswerYes;
}

void CCliRunHost::ShowMessage(const std::string& text)
{
    if (Opts.KeepMessages) {
        MessageText += text + "\n";
    } else {
        std::cerr << text << "\n";
    }
}
