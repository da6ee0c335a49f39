#pragma once
// What a run (CModelRun) calls on whoever drives it. CRunSession is the one
// implementation: it answers from its setup and passes what a user
// interface shows on to its CRunDriver. The notifications correspond to the
// messages a run posts, and two of them must be acknowledged on the run
// object (StatusShown, DisplayDone) before the run goes on.

#include <optional>
#include <string>
#include <vector>

#include "RunFileChoice.h"

class CModelRun;

class CRunHost {
public:
    virtual ~CRunHost() = default;

    // Show run.StatusText(), then call run.StatusShown().
    virtual void StatusNotice(CModelRun& run) = 0;
    // The population is built; the chart may prepare itself.
    virtual void RunPrepared(CModelRun& run) = 0;
    // Redraw the chart from the totals, then call run.DisplayDone().
    virtual void DisplayRequest(CModelRun& run) = 0;
    // The cycle loop has ended (or could not start); save the snapshot.
    virtual void RunFinished(CModelRun& run) = 0;
    // Open the message log of the run.
    virtual void ShowMessageLog(CModelRun& run) = 0;

    // The results-file dialog: confirm or change the proposed base name
    // (without extension), and say what becomes of files of that name that
    // exist already; none when cancelled.
    virtual std::optional<CRunFileChoice> ChooseRunFileName(const std::string& proposedBase) = 0;
    // Fixable findings were made: run anyway? The findings are the lines
    // the check logged, as the log shows them.
    virtual bool AskRunWithFixes(const std::string& question, const std::vector<std::string>& findings) = 0;
    // A message box shown by the run thread (OK only).
    virtual void ShowMessage(const std::string& text) = 0;
};
