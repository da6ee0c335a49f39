/*
 * Computes a results hash per case by building or loading its model, running it whole through
 * CRunSession into the scratch folder, then feeding the results file's bytes and the log's texts
 * into one FNV-1a state. Compute folds each case's formatted hash into a running total, so the
 * total depends on the cases and on their order. Run file names come from the case name under the
 * folder, so cases need distinct names to keep their files apart.
 */
#include "ResultsSignature.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "BenchCity.h"
#include "ModelFile.h"
#include "RunSession.h"
#include "OutbraxDoc.h"
#include "RunLogFile.h"

namespace {

// 64-bit FNV-1a: small, fixed and the same on every machine.
constexpr std::uint64_t HashStart = 14695981039346656037ull;

void Mix(std::uint64_t& hash, std::string_view bytes)
{
    // Xor before multiply is the 1a order; each byte changes the whole state, so equal hashes need
    // equal bytes in equal order.
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
}

// The run files are named from a fixed start time, so that a case writes
// the same files whenever it runs.
constexpr std::time_t FixedStartTime = 1165000000;

bool ReportsMemory(std::string_view text)
{
    // "ytes" without its first letter matches both "Bytes" and "bytes" at the start of a sentence.
    return text.find("ytes allocated for group") != std::string_view::npos ||
           text.find("memory allocated for") != std::string_view::npos;
}

// The log's texts without their time stamps, a line each; false when the
// log cannot be read.
bool MixLog(std::uint64_t& hash, const std::string& path)
{
    // Records are read 16384 at a time; when the log holds an exact multiple of that, one further
    // read returns none and ends the loop.
    constexpr std::size_t chunk = 1 << 14;
    for (std::uint64_t first = 0;; first += chunk) {
        const auto texts = CRunLogFile::ReadRecords(path, first, chunk);
        if (!texts) return false;
        for (const std::string& text : *texts) {
            // Everything up to and including the first " | " is the time stamp; a record without
            // that separator is hashed whole.
            const std::size_t bar = text.find(" | ");
            const std::string_view message =
                bar == std::string::npos ? std::string_view(text) : std::string_view(text).substr(bar + 3);
            if (ReportsMemory(message)) continue;
            Mix(hash, message);
            // The line end keeps record boundaries in the hash, so "ab" then "c" differs from "a"
            // then "bc".
            Mix(hash, "\n");
        }
        if (texts->size() < chunk) return true;
    }
}

bool MixFile(std::uint64_t& hash, const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // The whole file is read as raw bytes; a file that cannot be opened fails, an empty one adds
    // nothing.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Mix(hash, bytes);
    return true;
}

std::optional<std::uint64_t> RunCase(const CResultsSignature::Case& c, const std::string& folder, int threads,
                                    std::string& error)
{
    std::unique_ptr<COutbraxDoc> doc = c.MakeModel(error);
    if (!doc) return std::nullopt;
    auto configuration = doc->Configurations.FindByName(c.Configuration);
    if (!configuration) {
        error = c.Name + ": the model has no configuration " + c.Configuration;
        return std::nullopt;
    }
    // Overwrite and AnswerYes keep the run from stopping at a question; a fixed start time and no
    // snapshot keep the files the same on every run.
    CRunSession::Setup setup;
    setup.ModelPath = folder + "/" + c.Name + ".obmf";
    setup.Seed = c.Seed;
    setup.Threads = threads;
    setup.StartTime = FixedStartTime;
    setup.ResultsBase = folder + "/" + c.Name;
    setup.Overwrite = true;
    setup.AnswerYes = true;
    setup.Snapshot = false;
    CRunSession run(*doc, configuration, setup);
    run.RunToEnd();
    // A run counts only when it completed and reported no failure; its messages go into the error
    // so the reason shows.
    if (!run.Completed() || !run.Failure().empty()) {
        error = c.Name + ": the run did not complete. " + run.Failure() + run.Messages();
        return std::nullopt;
    }
    std::uint64_t hash = HashStart;
    // The results file is mixed before the log, into the same state.
    if (!MixFile(hash, run.ResultsPath()) || !MixLog(hash, run.LogPath())) {
        error = c.Name + ": the run's files cannot be read";
        return std::nullopt;
    }
    return hash;
}

CResultsSignature::Case CityCase(const char* name, int hosts, int cycles, CBenchCity::Kind kind, std::uint32_t seed)
{
    // The lambda holds copies of its values, so every call builds a fresh city; it never sets
    // error.
    auto make = [hosts, cycles, kind](std::string&) {
        auto doc = std::make_unique<COutbraxDoc>();
        CBenchCity::Build(*doc, hosts, cycles, kind);
        return doc;
    };
    return {name, make, "Bench", seed};
}

CResultsSignature::Case ExampleCase(const std::string& path, const char* name, const char* configuration,
                                    std::uint32_t seed)
{
    // The path is copied into the lambda, and the file is read again each time the case runs.
    auto make = [path](std::string& error) {
        CModelFile::LoadResult loaded = CModelFile::Load(path);
        if (!loaded.Doc) error = path + ": " + loaded.Error;
        return std::move(loaded.Doc);
    };
    return {name, make, configuration, seed};
}

} // namespace

std::vector<CResultsSignature::Case> CResultsSignature::StandardCases(const std::string& examplesFolder)
{
    const std::string twoTowns = examplesFolder + "/twotowns.obmf";
    // Both two-town cases read the same file under the same configuration and differ only in seed
    // and name.
    return {
        CityCase("city-2000", 2000, 180, CBenchCity::Kind::Plain, 1),
        CityCase("city-100000", 100000, 90, CBenchCity::Kind::Plain, 2),
        CityCase("churn-2000", 2000, 180, CBenchCity::Kind::HighChurn, 3),
        CityCase("churn-20000", 20000, 120, CBenchCity::Kind::HighChurn, 4),
        ExampleCase(twoTowns, "twotowns-seed-5", "Baseline", 5),
        ExampleCase(twoTowns, "twotowns-seed-2026", "Baseline", 2026),
    };
}

std::optional<std::uint64_t> CResultsSignature::Compute(const std::vector<Case>& cases, const std::string& folder,
                                                       std::ostream& out, std::string& error, int threads)
{
    std::uint64_t total = HashStart;
    for (const Case& c : cases) {
        // The first failing case stops the loop; the lines of earlier cases have already been
        // printed.
        const std::optional<std::uint64_t> hash = RunCase(c, folder, threads, error);
        if (!hash) return std::nullopt;
        out << c.Name << " " << Format(*hash) << "\n" << std::flush;
        // The total mixes each case's sixteen-digit text rather than its eight bytes, so an empty
        // list of cases returns the start value.
        Mix(total, Format(*hash));
    }
    return total;
}

std::string CResultsSignature::Format(std::uint64_t hash)
{
    // Sixteen digits and the terminating zero; %016llx pads with leading zeros to a fixed width.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
