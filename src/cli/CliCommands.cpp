#include "CliCommands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "CliText.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayCsv.h"
#include "ReplayReader.h"
#include "ReplayTable.h"
#include "RunLogFile.h"

namespace CliCommands {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
constexpr std::size_t RecordsPerRead = 100000;

// What a file that fails the log's record check is. A log is a series of
// records of 300 bytes, each a line that begins with its time stamp
// ("GMT: ") followed by zero bytes; a file whose first record is not one
// is no log at all, and a log with a later one is damaged.
std::string ForeignRecord(const std::string& path, std::uint64_t record)
{
    const std::string start = "Cannot read the message log " + path + ": ";
    if (record == 0) {
        return start + "it is not a message log (no record of " + std::to_string(CRunLogFile::RecordSize) +
               " bytes beginning \"GMT: \")";
    }
    return start + "record " + std::to_string(record + 1) + " is not a message log record; the file is damaged";
}

} // namespace

int PrintLog(const std::string& path)
{
    for (std::uint64_t first = 0;; first += RecordsPerRead) {
        const auto records = CRunLogFile::ReadCheckedRecords(path, first, RecordsPerRead);
        if (!records) {
            std::cerr << CliText::CannotRead("message log", path) << '\n';
            return ExitFailure;
        }
        for (const std::string& text : records->Texts) std::cout << text << '\n';
        if (records->Foreign) {
            std::cout.flush();
            std::cerr << ForeignRecord(path, *records->Foreign) << '\n';
            return ExitFailure;
        }
        if (records->Texts.size() < RecordsPerRead) return ExitOk;
    }
}

int PrintReplay(const std::string& results, const std::string& model)
{
    CModelFile::LoadResult loaded = CModelFile::Load(model);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const COutbraxDoc& doc = *loaded.Doc;
    const CReplayOutcome outcome = ReplayResultsFile(doc, results);
    if (!outcome.Opened) {
        std::cerr << CliText::CannotRead("results file", results) << '\n';
        return ExitFailure;
    }
    if (!outcome.Configuration) {
        std::cerr << results << ": names no run configuration of " << model << '\n';
        return ExitFailure;
    }
    CReplayCsv::Write(std::cout, CReplayTable::Rows(doc, outcome));
    return ExitOk;
}

int Resave(const std::string& in, const std::string& out)
{
    CModelFile::LoadResult loaded = CModelFile::Load(in);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const std::string error = CModelFile::Save(*loaded.Doc, out);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace CliCommands
