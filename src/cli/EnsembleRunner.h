#pragma once
// Runs the replicates of an ensemble, several at once on threads; when the
// ensemble is split across processes (ranks), this one runs every replicate
// whose number, counted over all points, leaves its rank as the remainder of
// division by the number of ranks. Each replicate loads its own copy of the
// model, gives it the values of its point and runs it with the point's
// scheduled changes exactly as `outbrax-cli run` would with its seed (the
// ensemble's seed plus the replicate's number, counted from 0), writing
// point-<p>/replicate-<i>.partial.rpx (and .log) in the ensemble's folder,
// renamed to replicate-<i>.rpx (and .log) once the run is whole. A
// replicate stopped by a signal leaves no file; one that failed leaves its
// log. Without KeepLogs the log is kept in memory and written only when the
// replicate fails. Its totals are taken from the run in memory (the same
// as a replay of its results file would give) and kept by point and
// replicate, so that what is summarised does not depend on
// which thread ran what, or when.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "ReplayTable.h"
#include "TotalsPacket.h"

class CStopRequest;
class CRunSession;
class CSweepPlan;

class CEnsembleRunner {
public:
    struct Setup {
        std::string ModelPath;     // absolute
        std::string Configuration; // the configuration that runs
        const CSweepPlan* Plan = nullptr;
        std::uint32_t Seed = 0;
        std::size_t Runs = 1;      // replicates per point
        std::size_t Jobs = 1;      // replicates run at once
        int Threads = 1;           // threads of each replicate
        std::string Folder;        // the ensemble's folder, which exists
        std::time_t StartTime = 0; // names nothing, given to each run as its start
        bool KeepLogs = false;
        bool AnswerYes = false;
        bool ShowProgress = false; // a progress line on stderr
        std::size_t Rank = 0;      // this process among those that share the replicates
        std::size_t Ranks = 1;
        std::ostream* Errors = &std::cerr; // what failed, and a stop
        // Called, on the thread that ran it, each time a replicate is done,
        // with the replicates done and those this process runs.
        std::function<void(std::size_t done, std::size_t total)> ReplicateDone;
    };

    explicit CEnsembleRunner(Setup setup);

    // Runs every replicate; stops starting new ones once one fails or a
    // stop is asked. The process exit status: 0 when all completed, 1 when a
    // replicate was refused by verification, 2 when one failed, or that of
    // the stop.
    int RunAll(const CStopRequest& stop);

    // The rows of every replicate of a point (counted from 0), in replicate
    // order.
    const std::vector<std::vector<CReplayRow>>& PointTables(std::size_t point) const { return Tables[point]; }
    // The rows of the replicates this process ran, to send to another.
    std::string OwnTotals() const;
    // Takes the rows of replicates that another process ran (from its
    // OwnTotals); how many replicates, or -1 when the text is damaged.
    std::ptrdiff_t TakeTotals(const std::string& text);

private:
    void Work(const CStopRequest& stop);
    // The number, over all points, of this process's task'th replicate.
    std::size_t OwnReplicate(std::size_t task) const { return Set.Rank + task * Set.Ranks; }
    // Runs one replicate; empty when it completed, else why not.
    std::string RunReplicate(std::size_t task, const CStopRequest& stop);
    // Why a run that ended did not complete; empty when it did.
    static std::string RunFailure(const CRunSession& run, const std::string& base);
    static void RemoveFile(const std::string& path);
    // Puts the files of a whole run under their own names at base; empty
    // when done, else the message.
    std::string Settle(const CRunSession& run, const std::string& base) const;
    // Writes the log of a failed run as base.log; empty when done, else the
    // message, a line.
    std::string KeepLog(const CRunSession& run, const std::string& base) const;
    void NoteFailure(const std::string& text, int status);
    void PrintProgress() const;

    Setup Set;
    std::size_t TaskCount; // the replicates this process runs
    CTotalsPacket::Tables Tables;
    std::atomic<std::size_t> NextTask{0};
    std::atomic<std::size_t> DoneTasks{0};
    std::atomic<bool> Stopping{false};
    std::mutex FailureMutex;
    int FailureStatus = 0;
    std::chrono::steady_clock::time_point Started;
};
