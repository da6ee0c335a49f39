/*
 * Shows a run session on the terminal. Each status notice and display request redraws the
 * throttled progress line on stderr and then acknowledges the session. The end of the run forces
 * one last line. Questions get the session's default answer.
 */
#include "CliRunDriver.h"

#include <cstdio>
#include <iostream>

#include <unistd.h>

#include "CliText.h"
#include "RunSession.h"

CCliRunDriver::CCliRunDriver(bool quiet)
    : Quiet(quiet), ProgressShown(!quiet && ::isatty(STDERR_FILENO) == 1), Started(std::chrono::steady_clock::now()),
      LastProgress(Started)
{
}

void CCliRunDriver::ShowProgress(const CRunSession& session, bool force)
{
    if (!ProgressShown) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - LastProgress < std::chrono::milliseconds(200)) return;
    LastProgress = now;
    const CRunProgress progress = session.Progress();
    const int total = progress.CyclesForRun;
    const int cycle = progress.Cycle;
    const CTotals& totals = progress.Totals;
    const int infected = totals.Incubating + totals.Prodromal + totals.Manifestation + totals.Chronic;
    const double elapsed = std::chrono::duration<double>(now - Started).count();
    // Extrapolated from the pace so far: 30 seconds at cycle 100 of 400 leaves 90 seconds, shown
    // as 0:01:30.
    const double remaining = cycle > 0 ? elapsed * (total - cycle) / cycle : 0.0;
    // 100LL keeps the product from overflowing int; a run of no cycles shows 100 %.
    const int percent = total > 0 ? static_cast<int>(100LL * cycle / total) : 100;
    std::fprintf(stderr, "\rcycle %d/%d %3d%%  living %d  infected %d  dead %d  elapsed %s  remaining %s ", cycle,
                 total, percent, totals.LivingPopulation, infected, totals.DiseaseDead, CliText::Duration(elapsed).c_str(),
                 CliText::Duration(remaining).c_str());
    std::fflush(stderr);
}

void CCliRunDriver::StatusNotice(CRunSession& session)
{
    ShowProgress(session, false);
    session.StatusShown();
}

void CCliRunDriver::DisplayRequest(CRunSession& session)
{
    ShowProgress(session, false);
    session.DisplayDone();
}

void CCliRunDriver::RunFinished(CRunSession& session)
{
    if (!ProgressShown) return;
    // Forced so that the final cycle shows despite the throttle; the newline then ends the line.
    ShowProgress(session, true);
    std::fputc('\n', stderr);
}

void CCliRunDriver::ShowMessageLog(CRunSession& session)
{
    if (!Quiet) std::cerr << "Message log: " << session.LogPath() << "\n";
}

void CCliRunDriver::ShowMessage(const std::string& text) { std::cerr << text << "\n"; }

// The findings are in the run's log already.
bool CCliRunDriver::AskRunWithFixes(CRunSession& session, const std::string& question, const std::vector<std::string>&)
{
    const bool yes = session.DefaultAnswer();
    if (!Quiet) std::cerr << question << CRunSession::AnswerText(yes) << "\n";
    return yes;
}
