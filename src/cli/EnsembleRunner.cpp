/*
 * Runs this process's share of the replicates on worker threads and keeps their rows for the
 * summary. RunAll starts the workers, which take task indices from the shared NextTask counter.
 * OwnReplicate turns each index into a number over all points, and RunReplicate splits that into
 * point and replicate, runs it and stores its rows in Tables[point][replicate]. The first failure,
 * through NoteFailure, sets Stopping so that no worker takes another task. OwnTotals and
 * TakeTotals pack and unpack those rows for exchange between ranks.
 */
#include "EnsembleRunner.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "CliText.h"
#include "StopRequest.h"
#include "ModelFile.h"
#include "RunSession.h"
#include "OutbraxDoc.h"
#include "RunLogFile.h"
#include "SweepPlan.h"
#include "WholeFileWriter.h"

namespace {
// Statuses RunAll returns when a replicate is refused or fails; a stop's own status wins over
// both.
constexpr int ExitRefused = 1;
constexpr int ExitFailure = 2;
} // namespace

// TaskCount counts the numbers n below PointCount*Runs with n % Ranks == Rank: 3 points of 4 runs
// on 5 ranks gives rank 0 (12+4)/5 = 3 (0, 5, 10) and rank 2 (12+2)/5 = 2 (2, 7). Tables holds
// every point and replicate, including those other ranks run, so TakeTotals can fill them in.
CEnsembleRunner::CEnsembleRunner(Setup setup)
    : Set(std::move(setup)),
      TaskCount((Set.Plan->PointCount() * Set.Runs + Set.Ranks - 1 - Set.Rank) / Set.Ranks),
      Tables(Set.Plan->PointCount(), std::vector<std::vector<CReplayRow>>(Set.Runs))
{
}

int CEnsembleRunner::RunAll(const CStopRequest& stop)
{
    Started = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    // No more threads than tasks; with no tasks, none start.
    const std::size_t jobs = std::min(Set.Jobs, TaskCount);
    for (std::size_t j = 0; j < jobs; ++j) workers.emplace_back([this, &stop] { Work(stop); });
    // The main thread only reports progress, until all are done, a replicate fails or a stop is
    // asked; it then joins the workers.
    while (Set.ShowProgress && DoneTasks.load() < TaskCount && !Stopping.load() && stop.ExitStatus() == 0) {
        PrintProgress();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (std::thread& worker : workers) worker.join();
    if (Set.ShowProgress) {
        PrintProgress();
        std::fputc('\n', stderr);
    }
    if (stop.ExitStatus() != 0) {
        *Set.Errors << "outbrax-cli: stopped after " << DoneTasks.load() << " of " << TaskCount
                  << " replicates; no summary written\n";
        return stop.ExitStatus();
    }
    return FailureStatus;
}

void CEnsembleRunner::Work(const CStopRequest& stop)
{
    while (!Stopping.load() && stop.ExitStatus() == 0) {
        // fetch_add gives each index to exactly one thread, so no two workers run the same
        // replicate.
        const std::size_t task = NextTask.fetch_add(1);
        if (task >= TaskCount) return;
        const std::string failure = RunReplicate(OwnReplicate(task), stop);
        // A failed or stopped replicate is not counted as done, and its worker ends.
        if (!failure.empty()) return;
        const std::size_t done = ++DoneTasks;
        if (Set.ReplicateDone) Set.ReplicateDone(done, TaskCount);
    }
}

std::string CEnsembleRunner::RunReplicate(std::size_t task, const CStopRequest& stop)
{
    // With Runs 4, number 9 is point 2, replicate 1, written under point-3/replicate-1 since
    // points are named from 1.
    const std::size_t point = task / Set.Runs;
    const std::size_t replicate = task % Set.Runs;
    const std::string base = (std::filesystem::path(Set.Folder) / ("point-" + std::to_string(point + 1)) /
                              ("replicate-" + std::to_string(replicate)))
                                 .string();
    CModelFile::LoadResult loaded = CModelFile::Load(Set.ModelPath);
    // Each replicate loads its own document, so threads share no model state; a load error skips
    // Apply.
    const std::string error = loaded.Doc ? Set.Plan->Apply(*loaded.Doc, Set.Configuration, point) : loaded.Error;
    if (!error.empty()) {
        NoteFailure(error + "\n", ExitFailure);
        return error;
    }
    COutbraxDoc& doc = *loaded.Doc;
    // The run writes under a name that says it is not done; its files take
    // their own names only when whole.
    CRunSession::Setup setup;
    setup.ModelPath = Set.ModelPath;
    setup.StartTime = Set.StartTime;
    // The seed depends only on the replicate, so replicate i has the same seed at every point:
    // seed 100 gives 103 to replicate 3 everywhere, wrapping past the uint32 range.
    setup.Seed = Set.Seed + static_cast<std::uint32_t>(replicate);
    setup.Threads = Set.Threads;
    setup.ResultsBase = base + ".partial";
    setup.Overwrite = true;
    setup.AnswerYes = Set.AnswerYes;
    setup.Snapshot = false;
    setup.Changes = Set.Plan->Changes(point);
    // Without --logs the log is written only when the replicate fails.
    setup.LogInMemory = !Set.KeepLogs;
    CRunSession run(doc, doc.Configurations.FindByName(Set.Configuration), setup);
    stop.RunToEnd(run);
    // A run that finished every cycle before the stop still settles and counts.
    if (stop.ExitStatus() != 0 && !run.RanEveryCycle()) {
        // Stopped half way: nothing of it stays.
        RemoveFile(run.ResultsPath());
        RemoveFile(run.LogPath());
        return "stopped";
    }
    const std::string failure = RunFailure(run, base);
    if (!failure.empty()) {
        // The log of a replicate that failed stays, for what it says.
        RemoveFile(run.ResultsPath());
        NoteFailure(failure + "\n" + run.Messages() + KeepLog(run, base),
                    run.WasRefused() ? ExitRefused : ExitFailure);
        return failure;
    }
    const std::string settled = Settle(run, base);
    if (!settled.empty()) {
        NoteFailure(settled + "\n", ExitFailure);
        return settled;
    }
    // Each slot is written by the one thread that ran that replicate, so no lock guards Tables.
    Tables[point][replicate] = CReplayTable::RunRows(doc, run.Configuration());
    return std::string();
}

void CEnsembleRunner::RemoveFile(const std::string& path)
{
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove(path, ignored);
}

std::string CEnsembleRunner::Settle(const CRunSession& run, const std::string& base) const
{
    // Results move before the log; when the first move fails, the log is left under its partial
    // name.
    std::vector<std::pair<std::string, std::string>> moves{{run.ResultsPath(), base + ".rpx"}};
    if (Set.KeepLogs) moves.emplace_back(run.LogPath(), base + ".log");
    for (const auto& [from, to] : moves) {
        const std::string why = CWholeFileWriter::Settle(from, to);
        if (!why.empty()) return "outbrax-cli: cannot write " + to + ": " + why;
    }
    return std::string();
}

std::string CEnsembleRunner::KeepLog(const CRunSession& run, const std::string& base) const
{
    const std::string path = base + ".log";
    std::string why;
    if (!Set.KeepLogs) {
        // Without KeepLogs the log lived only in memory, so its bytes are written out; otherwise
        // the partial log file is renamed.
        why = CWholeFileWriter::Write(path, run.LogFile().KeptBytes());
    } else if (!run.LogPath().empty()) {
        why = CWholeFileWriter::Settle(run.LogPath(), path);
    }
    return why.empty() ? why : "outbrax-cli: cannot write " + path + ": " + why + "\n";
}

std::string CEnsembleRunner::OwnTotals() const
{
    CTotalsPacket packet;
    // The replicate variable here holds the number over all points, split into point and replicate
    // as in RunReplicate.
    for (std::size_t task = 0; task < TaskCount; ++task) {
        const std::size_t replicate = OwnReplicate(task);
        packet.Add(replicate / Set.Runs, replicate % Set.Runs, Tables[replicate / Set.Runs][replicate % Set.Runs]);
    }
    return packet.Text();
}

std::ptrdiff_t CEnsembleRunner::TakeTotals(const std::string& text) { return CTotalsPacket::Unpack(text, Tables); }

std::string CEnsembleRunner::RunFailure(const CRunSession& run, const std::string& base)
{
    if (run.WasRefused()) return base + ": the run was refused";
    if (!run.Failure().empty()) return base + ": " + run.Failure();
    if (!run.Completed()) return base + ": the run did not complete";
    return std::string();
}

void CEnsembleRunner::NoteFailure(const std::string& text, int status)
{
    const std::lock_guard<std::mutex> lock(FailureMutex);
    // Every failure stops new tasks, but only the first one's status and message are kept.
    Stopping = true;
    if (FailureStatus != 0) return;
    FailureStatus = status;
    *Set.Errors << (Set.ShowProgress ? "\n" : "") << text << std::flush;
}

void CEnsembleRunner::PrintProgress() const
{
    const std::size_t done = DoneTasks.load();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    // Remaining time scales the elapsed time by the tasks left per task done: 4 of 12 done in 10 s
    // gives 20 s; 0 before the first is done.
    const double remaining = done > 0 ? elapsed * static_cast<double>(TaskCount - done) / static_cast<double>(done) : 0.0;
    std::fprintf(stderr, "\rreplicates %zu/%zu  elapsed %s  remaining %s ", done, TaskCount,
                 CliText::Duration(elapsed).c_str(), CliText::Duration(remaining).c_str());
    std::fflush(stderr);
}
