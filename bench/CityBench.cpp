// Runs a synthetic city through the engine and reports its speed and memory.
//
//   outbrax_bench [HOSTS] [CYCLES]
//   outbrax_bench --write-model PATH HOSTS CYCLES [--churn]
//   outbrax_bench --count-infections LOG
//   outbrax_bench --signature [--expect HASH] [EXAMPLES-FOLDER]
//
// The city: one area of HOSTS hosts in three groups (children, adults,
// elderly) with three-step movement cycles over multi-cell homes, schools
// and workplaces, three cycles a day, and an airborne disease seeded by a
// vector. Prints host-cycles per second over the cycle loop (by the wall
// clock, and by the processor time the program got, which a busy shared
// machine disturbs less) and the bytes per host that allocation and
// placement added to the process.
//
// --write-model saves the same city (or its high-churn variant, see
// BenchCity.h) as a model file whose run configuration
// "Bench" runs it for CYCLES cycles, for timing whole runs of outbrax-cli.
// --count-infections reads the message log of such a run and prints how many
// records it holds and how many of them tell of an infection.
// --signature runs a fixed set of whole runs and prints one hash over their
// results files and logs (see ResultsSignature.h); with --expect it exits 1
// when the hash differs from the one given.

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "BenchCity.h"
#include "ModelFile.h"
#include "ResultsSignature.h"
#include "OutbraxDoc.h"
#include "RunLogFile.h"
#include "Simulation.h"

namespace {

long ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
    }
    return 0;
}

// Heap bytes of the run's own structures, by kind, per host.
void PrintMemoryBreakdown(CSimulation& simulation, int hosts)
{
    std::size_t cellObjects = 0, cellSlots = 0, groupSlots = 0;
    for (CAreaRun* area : simulation.AreaItems()) {
        for (const auto& group : area->Groups) groupSlots += group->Hosts.MemoryBytes();
        for (const auto& location : area->Locations) {
            cellObjects += sizeof(CLocationCell);
            cellSlots += location->Hosts.MemoryBytes();
            for (CLocationCell* cell : location->Cells()) {
                cellObjects += sizeof(CLocationCell);
                cellSlots += cell->Hosts.MemoryBytes();
            }
        }
    }
    const double n = hosts;
    std::printf("  hosts %.1f, group arrays %.1f, cells %.1f, cell arrays %.1f bytes per host\n",
                simulation.State().Hosts.MemoryBytes() / n, groupSlots / n, cellObjects / n, cellSlots / n);
}

class CCountingSink : public CMessageSink {
public:
    void LogMessage(const std::string&, LogKind) override { ++Count; }
    long Count = 0;
};

int Usage()
{
    std::fprintf(stderr, "Usage: outbrax_bench [HOSTS] [CYCLES] [THREADS]\n"
                         "       outbrax_bench --write-model PATH HOSTS CYCLES [--churn]\n"
                         "       outbrax_bench --count-infections LOG\n"
                         "       outbrax_bench --signature [--expect HASH] [--threads N] [EXAMPLES-FOLDER]\n");
    return 2;
}

int WriteModel(const std::string& path, int hosts, int cycles, CBenchCity::Kind kind)
{
    if (hosts < 1 || cycles < 1) return Usage();
    COutbraxDoc doc;
    CBenchCity::Build(doc, hosts, cycles, kind);
    const std::string error = CModelFile::Save(doc, path);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return 0;
}

// The records that tell of a host being infected: by another host in a cell,
// or by a vector's random choice.
bool TellsOfInfection(std::string_view text)
{
    return text.find("Infected a host") != std::string_view::npos ||
           text.find("Random choice host infected") != std::string_view::npos;
}

int CountInfections(const std::string& path)
{
    constexpr std::size_t chunk = 1 << 16;
    std::uint64_t records = 0;
    std::uint64_t infections = 0;
    for (;;) {
        const auto texts = CRunLogFile::ReadRecords(path, records, chunk);
        if (!texts) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            return 2;
        }
        for (const std::string& text : *texts) infections += TellsOfInfection(text) ? 1 : 0;
        records += texts->size();
        if (texts->size() < chunk) break;
    }
    std::printf("records %llu, infections %llu\n", static_cast<unsigned long long>(records),
                static_cast<unsigned long long>(infections));
    return 0;
}

int Signature(int argc, char** argv)
{
    std::string expected;
    int threads = 1;
    std::string examples = OUTBRAX_SOURCE_DIR "/examples";
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--expect" && i + 1 < argc) expected = argv[++i];
        else if (argument == "--threads" && i + 1 < argc) threads = std::atoi(argv[++i]);
        else if (argument.rfind("-", 0) == 0) return Usage();
        else examples = argument;
    }
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "outbrax-signature.XXXXXX").string();
    if (ec || ::mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "outbrax_bench: no scratch folder can be made in %s\n", folder.c_str());
        return 2;
    }
    std::string error;
    const auto hash = CResultsSignature::Compute(CResultsSignature::StandardCases(examples), folder, std::cout, error, threads);
    std::filesystem::remove_all(folder, ec);
    if (!hash) {
        std::fprintf(stderr, "outbrax_bench: %s\n", error.c_str());
        return 2;
    }
    const std::string text = CResultsSignature::Format(*hash);
    std::printf("signature %s\n", text.c_str());
    if (expected.empty() || expected == text) return 0;
    std::fprintf(stderr, "outbrax_bench: the signature %s differs from the expected %s: a result has changed\n",
                 text.c_str(), expected.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--write-model") {
        const bool churn = argc == 6 && std::string_view(argv[5]) == "--churn";
        if (argc != 5 && !churn) return Usage();
        return WriteModel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                          churn ? CBenchCity::Kind::HighChurn : CBenchCity::Kind::Plain);
    }
    if (first == "--signature") return Signature(argc, argv);
    if (first == "--count-infections") {
        if (argc != 3) return Usage();
        return CountInfections(argv[2]);
    }
    if (first.rfind("-", 0) == 0 || argc > 4) return Usage();

    const int hosts = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 30;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;

    COutbraxDoc doc;
    CBenchCity::Build(doc, hosts, cycles);
    CCountingSink sink;
    CSimulation simulation(doc, doc.Configurations.FindByName("Bench"), &sink);
    simulation.State().Random.Seed(20261212);
    simulation.State().Threads = threads;

    const long before = ResidentBytes();
    const auto setupStart = std::chrono::steady_clock::now();
    simulation.ResolveAndPrepareAreas();
    simulation.AllocateAll();
    simulation.PlaceAll();
    simulation.ResolveVectorsAndResponses();
    const auto setupEnd = std::chrono::steady_clock::now();
    const long after = ResidentBytes();

    const std::clock_t processorStart = std::clock();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        simulation.State().CurrentCycle = cycle;
        simulation.RunCycle();
    }
    const std::clock_t processorEnd = std::clock();
    const auto runEnd = std::chrono::steady_clock::now();
    const long afterRun = ResidentBytes();

    const double setupSeconds = std::chrono::duration<double>(setupEnd - setupStart).count();
    const double runSeconds = std::chrono::duration<double>(runEnd - setupEnd).count();
    const double hostCycles = static_cast<double>(hosts) * cycles;
    std::printf("hosts %d, cycles %d, threads %d\n", hosts, cycles, threads);
    std::printf("setup %.2f s, cycles %.2f s\n", setupSeconds, runSeconds);
    const double processorSeconds = static_cast<double>(processorEnd - processorStart) / CLOCKS_PER_SEC;
    std::printf("host-cycles per second %.3g\n", hostCycles / runSeconds);
    std::printf("host-cycles per processor second %.3g\n", hostCycles / processorSeconds);
    std::printf("bytes per host %.1f (host record %zu bytes)\n", static_cast<double>(after - before) / hosts,
                sizeof(CHuman));
    std::printf("bytes per host after the cycles %.1f\n", static_cast<double>(afterRun - before) / hosts);
    PrintMemoryBreakdown(simulation, hosts);
    std::printf("messages logged %ld, random state %u\n", sink.Count, simulation.State().Random.GetState());
    return 0;
}
