/*
 * Plays the user interface when a test drives a CRunSession. Each status and display request is
 * acknowledged before returning, the run file is always given as Base with Reuse, and a fixable
 * question gets AnswerYes. Statuses, messages and display cycles are kept in lists under one
 * mutex, and calls are counted in atomic counters, so a test can read them while a run calls in. A
 * test may set OnStatus to act when a given status is shown.
 */
#pragma once
// A run driver for the tests that drive CRunSession.

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RunDriver.h"
#include "RunSession.h"

// Plays the user interface: acknowledges at once, records what it saw, and
// lets a test act when a given message is shown.
class CTestDriver : public CRunDriver {
public:
    explicit CTestDriver(std::string base) : Base(std::move(base)) {}

    void StatusNotice(CRunSession& run) override
    {
        const std::string text = run.StatusText();
        {
            std::lock_guard<std::mutex> lock(Mutex);
            // The status is recorded under the lock, but OnStatus is called outside it, so a hook
            // may call SawStatus without deadlocking on the non-recursive mutex.
            Statuses.push_back(text);
        }
        if (OnStatus) OnStatus(run, text);
        // OnStatus runs before StatusShown, so a hook acts while the status is still shown.
        run.StatusShown();
    }
    void RunPrepared(CRunSession&) override { ++Prepared; }
    void DisplayRequest(CRunSession& run) override
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Displays.push_back(run.CurrentCycle());
        }
        run.DisplayDone();
    }
    void RunFinished(CRunSession&) override { ++Finished; }
    void ShowMessageLog(CRunSession&) override { ++LogShown; }
    std::optional<CRunFileChoice> ChooseRunFileName(CRunSession&, const std::string&) override
    {
        return CRunFileChoice(Base, Reuse);
    }
    bool AskRunWithFixes(CRunSession&, const std::string&, const std::vector<std::string>& findings) override
    {
        ++Questions;
        QuestionFindings = findings;
        return AnswerYes;
    }
    void ShowMessage(const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Messages.push_back(text);
    }

    bool SawStatus(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(Mutex);
        return std::find(Statuses.begin(), Statuses.end(), text) != Statuses.end();
    }

    std::string Base;
    RunFileReuse Reuse = RunFileReuse::Replace;
    bool AnswerYes = true;
    std::function<void(CRunSession&, const std::string&)> OnStatus;
    std::mutex Mutex;
    std::vector<std::string> Statuses;
    std::vector<std::string> Messages;
    std::vector<int> Displays;
    // The findings given with the last fixable question.
    std::vector<std::string> QuestionFindings;
    std::atomic<int> Prepared{0}, Finished{0}, LogShown{0}, Questions{0};
};
