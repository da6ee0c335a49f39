#include "EnsembleRanks.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#ifdef OUTBRAX_WITH_MPI
#include <mpi.h>
#endif

namespace {

// The whole number in the environment variable name; 0 when unset or not one.
int EnvironmentNumber(const char* name)
{
    const char* text = std::getenv(name);
    int value = 0;
    if (!text || std::from_chars(text, text + std::strlen(text), value).ec != std::errc()) return 0;
    return value;
}

} // namespace

int CEnsembleRanks::LaunchedProcesses()
{
    // Open MPI's mpirun, then launchers speaking PMI (MPICH's, Slurm's srun).
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE"}) {
        if (EnvironmentNumber(name) > 0) return EnvironmentNumber(name);
    }
    // srun with PMIx says how many tasks it started in Slurm's own variable.
    if (std::getenv("PMIX_RANK") && EnvironmentNumber("SLURM_STEP_NUM_TASKS") > 0) {
        return EnvironmentNumber("SLURM_STEP_NUM_TASKS");
    }
    return 1;
}

#ifdef OUTBRAX_WITH_MPI

CEnsembleRanks::CEnsembleRanks()
{
    // Only a process that a launcher started joins a job: a plain start stays
    // a plain process, with nothing of MPI set up.
    if (LaunchedProcesses() <= 1 && !std::getenv("PMIX_RANK")) return;
    int provided = 0;
    if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) {
        Why = "outbrax-cli: MPI could not be started";
        return;
    }
    Started = true;
    MPI_Comm_rank(MPI_COMM_WORLD, &OwnRank);
    MPI_Comm_size(MPI_COMM_WORLD, &RankCount);
}

CEnsembleRanks::~CEnsembleRanks()
{
    if (Started) MPI_Finalize();
}

std::string CEnsembleRanks::Share(const std::string& text) const
{
    if (!Started) return text;
    unsigned long long size = text.size();
    MPI_Bcast(&size, 1, MPI_UNSIGNED_LONG_LONG, 0, MPI_COMM_WORLD);
    std::string shared = OwnRank == 0 ? text : std::string(size, '\0');
    if (size > 0) MPI_Bcast(shared.data(), static_cast<int>(size), MPI_CHAR, 0, MPI_COMM_WORLD);
    return shared;
}

std::vector<std::string> CEnsembleRanks::Gather(const std::string& text) const
{
    if (!Started) return {text};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    std::vector<int> sizes(OwnRank == 0 ? RankCount : 0);
    MPI_Gather(&size, 1, MPI_INT, sizes.data(), 1, MPI_INT, 0, MPI_COMM_WORLD);
    std::vector<int> offsets(sizes.size());
    long long total = 0;
    for (std::size_t r = 0; r < sizes.size(); ++r) {
        offsets[r] = static_cast<int>(std::min<long long>(total, INT_MAX));
        total += sizes[r];
    }
    // MPI counts in ints: texts that do not fit are not sent at all.
    if (Highest(text.size() >= static_cast<std::size_t>(INT_MAX) || total >= INT_MAX ? 1 : 0) != 0) return {};
    std::string all(static_cast<std::size_t>(total), '\0');
    MPI_Gatherv(text.data(), size, MPI_CHAR, all.data(), sizes.data(), offsets.data(), MPI_CHAR, 0, MPI_COMM_WORLD);
    std::vector<std::string> texts;
    for (std::size_t r = 0; r < sizes.size(); ++r) texts.push_back(all.substr(offsets[r], sizes[r]));
    return texts;
}

int CEnsembleRanks::Highest(int value) const
{
    if (!Started) return value;
    int highest = value;
    MPI_Allreduce(&value, &highest, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
    return highest;
}

#else

CEnsembleRanks::CEnsembleRanks()
{
    const int processes = LaunchedProcesses();
    if (processes > 1) {
        Why = "outbrax-cli: started as one of " + std::to_string(processes) +
              " MPI processes, but this outbrax-cli was built without MPI; run it without a launcher (it then "
              "uses --jobs on this machine), or build it where Open MPI is installed";
    }
}

CEnsembleRanks::~CEnsembleRanks() = default;

std::string CEnsembleRanks::Share(const std::string& text) const { return text; }

std::vector<std::string> CEnsembleRanks::Gather(const std::string& text) const { return {text}; }

int CEnsembleRanks::Highest(int value) const { return value; }

#endif
