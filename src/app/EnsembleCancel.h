#pragma once
// The Cancel button of an ensemble run from the window: once pressed, the
// replicates running stop as Stop stops a run, their files removed, and
// no new one starts; whole replicates stay.

#include <atomic>
#include <string>

#include "StopRequest.h"

class CEnsembleCancel : public CStopRequest {
public:
    // The status an ensemble cancelled gives, as one stopped by Ctrl+C.
    static constexpr int CancelledStatus = 130;

    void Cancel() { Cancelled = true; }
    int ExitStatus() const override { return Cancelled.load() ? CancelledStatus : 0; }
    std::string Reason() const override { return "the user"; }

private:
    std::atomic<bool> Cancelled{false};
};
