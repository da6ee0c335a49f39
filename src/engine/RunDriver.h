#pragma once
// What a user interface does with a run it drives through CRunSession. The
// run thread calls these. Two notifications hold the run until they are
// acknowledged on the session (StatusShown, DisplayDone), so that a message
// is shown before the run goes on and the display cycle waits for the
// redraw; by default both are acknowledged at once. The questions default
// to the session's own answers (its Setup), so a driver overrides only what
// it shows or asks.

#include <optional>
#include <string>
#include <vector>

#include "RunFileChoice.h"

class CRunSession;

class CRunDriver {
public:
    virtual ~CRunDriver() = default;

    // Show session.NoticeText(), then call session.StatusShown().
    virtual void StatusNotice(CRunSession& session);
    // Whether StatusNotice is answered by another thread, so that every
    // message the run logs waits for that thread.
    virtual bool AnswersOnAnotherThread() const { return false; }
    // The population is built; a chart may prepare itself.
    virtual void RunPrepared(CRunSession&) {}
    // Redraw from the totals, then call session.DisplayDone().
    virtual void DisplayRequest(CRunSession& session);
    // The cycle loop has ended (or could not start) and the snapshot, when
    // the session keeps one, is saved (SnapshotError says if it was not).
    virtual void RunFinished(CRunSession&) {}
    // Open the message log of the run.
    virtual void ShowMessageLog(CRunSession&) {}
    // A message the run shows (OK only); the session keeps it as well.
    virtual void ShowMessage(const std::string&) {}

    // The results-file dialog: confirm or change the proposed base name
    // (without extension); none when cancelled.
    virtual std::optional<CRunFileChoice> ChooseRunFileName(CRunSession& session, const std::string& proposedBase);
    // Fixable findings were made: run anyway? The findings are the lines
    // the check logged.
    virtual bool AskRunWithFixes(CRunSession& session, const std::string& question,
                                 const std::vector<std::string>& findings);
};
