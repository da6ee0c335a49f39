#pragma once
// The processes an ensemble is split across. Started by an MPI launcher
// (mpirun, or srun under Slurm) in a build with MPI, each process is one rank
// of the job; otherwise there is one rank, this process. Only the thread that
// made the object calls it, and every rank must make the same calls in the
// same order (each call but Rank and Size waits for every rank).

#include <string>
#include <vector>

class CEnsembleRanks {
public:
    CEnsembleRanks();
    ~CEnsembleRanks();
    CEnsembleRanks(const CEnsembleRanks&) = delete;
    CEnsembleRanks& operator=(const CEnsembleRanks&) = delete;

    // Why this process cannot take part in the job; empty when it can.
    const std::string& Problem() const { return Why; }
    int Rank() const { return OwnRank; }
    int Size() const { return RankCount; }
    bool IsFirst() const { return OwnRank == 0; }

    // The text that rank 0 gives, on every rank.
    std::string Share(const std::string& text) const;
    // On rank 0, the text of every rank in rank order; none elsewhere, and
    // none on rank 0 either when together they are too long to send (2 GiB).
    std::vector<std::string> Gather(const std::string& text) const;
    // The highest of the values that the ranks give, on every rank.
    int Highest(int value) const;

    // How many processes the launcher that started this one started; 1 when
    // none did (or it does not say).
    static int LaunchedProcesses();

private:
    int OwnRank = 0;
    int RankCount = 1;
    bool Started = false;
    std::string Why;
};
