#include "CliCommands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "RunLogFile.h"

namespace CliCommands {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
constexpr std::size_t RecordsPerRead = 100000;

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void PrintRow(int cycle, const std::string& area, const CTotals& t)
{
    std::cout << cycle << ',' << CsvField(area) << ',' << t.LivingPopulation << ',' << t.Incubating << ','
              << t.Prodromal << ',' << t.Manifestation << ',' << t.Chronic << ',' << t.DiseaseDead << ','
              << t.Immune << ',' << t.Removed << '\n';
}
} // namespace

std::string CannotRead(const std::string& what, const std::string& path)
{
    std::error_code ec;
    std::string why;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder, not a file";
    } else {
        errno = 0;
        const std::ifstream probe(path, std::ios::binary);
        why = !probe && errno != 0 ? std::strerror(errno) : "it cannot be read";
    }
    return "Cannot read the " + what + " " + path + ": " + why;
}

int PrintLog(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << "Usage: outbrax-cli log FILE\n";
        return ExitFailure;
    }
    for (std::uint64_t first = 0;; first += RecordsPerRead) {
        const auto records = CRunLogFile::ReadRecords(args[0], first, RecordsPerRead);
        if (!records) {
            std::cerr << CannotRead("message log", args[0]) << '\n';
            return ExitFailure;
        }
        for (const std::string& text : *records) std::cout << text << '\n';
        if (records->size() < RecordsPerRead) return ExitOk;
    }
}

int PrintReplay(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        std::cerr << "Usage: outbrax-cli replay RESULTS.rpx MODEL\n";
        return ExitFailure;
    }
    CModelFile::LoadResult loaded = CModelFile::Load(args[1]);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const COutbraxDoc& doc = *loaded.Doc;
    const CReplayOutcome outcome = ReplayResultsFile(doc, args[0]);
    if (!outcome.Opened) {
        std::cerr << CannotRead("results file", args[0]) << '\n';
        return ExitFailure;
    }
    if (!outcome.Configuration) {
        std::cerr << args[0] << ": names no run configuration of " << args[1] << '\n';
        return ExitFailure;
    }
    std::cout << "cycle,area,living,incubating,prodromal,manifestation,chronic,disease_dead,immune,removed\n";
    // Each area's totals hold one record per cycle line in which it appeared.
    std::vector<std::pair<std::string, std::vector<CTotals>>> areas;
    std::set<std::string> seen;
    for (const ConfigAreaItem& item : outcome.Configuration->ConfigAreas) {
        const std::shared_ptr<CArea> area = doc.Areas.FindByName(item.Name);
        if (area && seen.insert(item.Name).second) areas.emplace_back(item.Name, area->Totals.Copy());
    }
    const std::vector<CTotals> sums = outcome.Configuration->Totals.Copy();
    for (std::size_t i = 0; i < outcome.Cycles.size(); ++i) {
        for (const auto& [name, totals] : areas) {
            if (i < totals.size()) PrintRow(outcome.Cycles[i], name, totals[i]);
        }
        if (i < sums.size()) PrintRow(outcome.Cycles[i], "All areas", sums[i]);
    }
    return ExitOk;
}

} // namespace CliCommands
