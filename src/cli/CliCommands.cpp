#include "CliCommands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "CliText.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "ReplayTable.h"
#include "RunLogFile.h"

namespace CliCommands {

namespace {
constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;
constexpr std::size_t RecordsPerRead = 100000;

void PrintRow(const CReplayRow& row)
{
    std::cout << row.Cycle << ',' << CliText::CsvField(row.Area);
    for (const int count : CReplayTable::StageCounts(row.Totals)) std::cout << ',' << count;
    std::cout << '\n';
}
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

int PrintLog(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << "Usage: outbrax-cli log FILE\n";
        return ExitFailure;
    }
    for (std::uint64_t first = 0;; first += RecordsPerRead) {
        const auto records = CRunLogFile::ReadCheckedRecords(args[0], first, RecordsPerRead);
        if (!records) {
            std::cerr << CliText::CannotRead("message log", args[0]) << '\n';
            return ExitFailure;
        }
        for (const std::string& text : records->Texts) std::cout << text << '\n';
        if (records->Foreign) {
            std::cout.flush();
            std::cerr << ForeignRecord(args[0], *records->Foreign) << '\n';
            return ExitFailure;
        }
        if (records->Texts.size() < RecordsPerRead) return ExitOk;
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
        std::cerr << CliText::CannotRead("results file", args[0]) << '\n';
        return ExitFailure;
    }
    if (!outcome.Configuration) {
        std::cerr << args[0] << ": names no run configuration of " << args[1] << '\n';
        return ExitFailure;
    }
    std::cout << "cycle,area";
    for (const char* stage : CReplayTable::StageNames()) std::cout << ',' << stage;
    std::cout << '\n';
    for (const CReplayRow& row : CReplayTable::Rows(doc, outcome)) PrintRow(row);
    return ExitOk;
}

} // namespace CliCommands
