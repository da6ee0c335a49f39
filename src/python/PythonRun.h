#pragma once
// One run of a model's configuration for Python, through CRunSession as
// `outbrax-cli run` runs it.
//
// With a results base name the run writes its log, results file and
// snapshot there (BASE.log, BASE.rpx, BASE.snap), as `outbrax-cli run
// --results BASE` does. Without one it writes nothing that stays: the log
// is kept in memory, no snapshot is saved, and the results file goes to a
// private temporary folder that is removed after the run; the totals come
// from the run in memory either way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RunResult.h"
#include "ScheduledChange.h"

class CPythonModel;
class CRunSession;

class CPythonRun {
public:
    struct Options {
        std::string Configuration;
        std::optional<std::uint32_t> Seed; // none: the time, as outbrax-cli takes it
        std::optional<std::string> Results;
        bool Overwrite = false;
        bool AnswerYes = false;
        std::vector<CScheduledChange> Changes;
    };

    // Called with Python's lock held. Raises ValueError for an unknown
    // configuration or a change refused, outbrax.VerificationError when the
    // model check refuses the run, OSError when its files cannot be written,
    // and the exception of a signal (KeyboardInterrupt) that stopped it.
    static CRunResult Run(CPythonModel& model, const Options& options);

private:
    static CRunResult Outcome(CRunSession& session, bool filesKept);
    static void RaiseRefusal(const CRunSession& session, const std::string& question);
};
