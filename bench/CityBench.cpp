// Runs a synthetic city through the engine and reports its speed and memory.
//
//   outbrax_bench [HOSTS] [CYCLES]
//   outbrax_bench --write-model PATH HOSTS CYCLES
//   outbrax_bench --count-infections LOG
//
// The city: one area of HOSTS hosts in three groups (children, adults,
// elderly) with three-step movement cycles over multi-cell homes, schools
// and workplaces, three cycles a day, and an airborne disease seeded by a
// vector. Prints host-cycles per second over the cycle loop (by the wall
// clock, and by the processor time the program got, which a busy shared
// machine disturbs less) and the bytes per host that allocation and
// placement added to the process.
//
// --write-model saves the same city as a model file whose run configuration
// "Bench" runs it for CYCLES cycles, for timing whole runs of outbrax-cli.
// --count-infections reads the message log of such a run and prints how many
// records it holds and how many of them tell of an infection.

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "ContactType.h"
#include "ModelFile.h"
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

std::shared_ptr<CLocation> AddLocation(COutbraxDoc& doc, const char* name, int cells, int average, int bits,
                                       int frequency)
{
    auto location = std::make_shared<CLocation>(name);
    location->SetCells(cells < 1 ? 1 : cells, average, average + average / 2);
    location->ContactsBitValues = bits;
    location->ContactFrequency[0] = frequency;
    location->ContactFrequency[1] = frequency / 2;
    location->RandomGroupDrawFraction = 0.0f;
    doc.Locations.AddTail(location);
    return location;
}

void BuildCity(COutbraxDoc& doc, int hosts, int cycles)
{
    auto disease = std::make_shared<CDisease>("Influenza");
    disease->IncubationPeriodRangeDaysLow = 1;
    disease->IncubationPeriodRangeDaysHigh = 3;
    disease->ProdromalPeriodRangeDaysLow = 1;
    disease->ProdromalPeriodRangeDaysHigh = 2;
    disease->ManifestationPeriodRangeDaysLow = 3;
    disease->ManifestationPeriodRangeDaysHigh = 7;
    disease->FatalProbability = 0.01f;
    disease->RecoveryProbability = 0.95f;
    disease->ChronicPeriodRangeDaysLow = 5;
    disease->ChronicPeriodRangeDaysHigh = 10;
    disease->ChronicRecoveryProbability = 0.8f;
    disease->FractionImmunityAfterRecovery = 0.9f;
    disease->PeriodOfImmunityDecline = 120;
    disease->ImmunityType = 2;
    disease->ContactCloseAirborne = 0.04f;
    disease->ContactCasualAirborne = 0.01f;
    doc.Diseases.AddTail(disease);

    const int airborne = ContactType::Bit(ContactType::CloseAirborne) | ContactType::Bit(ContactType::CasualAirborne);
    // Cells are sized so that a typical place fills to about seven eighths of
    // its average: homes of four hold three and a half on average.
    auto home = AddLocation(doc, "home", hosts * 2 / 7, 4, airborne, 6);
    auto school = AddLocation(doc, "school", hosts / 350, 100, airborne, 8);
    auto work = AddLocation(doc, "work", hosts / 60, 40, airborne, 6);

    struct GroupPlan {
        const char* Name;
        float Fraction;
        std::shared_ptr<CLocation> Day;
    };
    const GroupPlan plans[] = {{"children", 0.25f, school}, {"adults", 0.6f, work}, {"elderly", 0.15f, home}};
    auto area = std::make_shared<CArea>("City", hosts);
    for (const GroupPlan& plan : plans) {
        auto group = std::make_shared<CGroup>(plan.Name);
        group->SetPopulationFraction(plan.Fraction);
        group->AppendMovementStep(home);
        group->AppendMovementStep(plan.Day);
        group->AppendMovementStep(home);
        doc.Groups.AddTail(group);
        area->AddGroupEntry(group);
    }
    for (const auto& location : {home, school, work}) area->AddLocationEntry(location);
    doc.Areas.AddTail(area);

    auto vector = std::make_shared<CVector>("Seed");
    vector->DiseaseName = "Influenza";
    vector->IDAR_NumberOfCyclesToOperate = 3;
    vector->AddAreaLocation("City", "home").CountInfectedPerCycle = 20;
    doc.Vectors.AddTail(vector);

    auto config = std::make_shared<CRunConfiguration>("Bench");
    config->NumberOfCyclesForRun = cycles;
    config->NumberOfCyclesPerDay = 3;
    config->DisplayInterval = 3;
    config->ConfigAreas.emplace_back("City");
    config->ConfigVectors.emplace_back("Seed");
    doc.Configurations.AddTail(config);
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
    std::fprintf(stderr, "Usage: outbrax_bench [HOSTS] [CYCLES]\n"
                         "       outbrax_bench --write-model PATH HOSTS CYCLES\n"
                         "       outbrax_bench --count-infections LOG\n");
    return 2;
}

int WriteModel(const std::string& path, int hosts, int cycles)
{
    if (hosts < 1 || cycles < 1) return Usage();
    COutbraxDoc doc;
    BuildCity(doc, hosts, cycles);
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

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--write-model") {
        if (argc != 5) return Usage();
        return WriteModel(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (first == "--count-infections") {
        if (argc != 3) return Usage();
        return CountInfections(argv[2]);
    }
    if (first.rfind("-", 0) == 0 || argc > 3) return Usage();

    const int hosts = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int cycles = argc > 2 ? std::atoi(argv[2]) : 30;

    COutbraxDoc doc;
    BuildCity(doc, hosts, cycles);
    CCountingSink sink;
    CSimulation simulation(doc, doc.Configurations.FindByName("Bench"), &sink);
    simulation.State().Random.Seed(20261212);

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
    std::printf("hosts %d, cycles %d\n", hosts, cycles);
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
