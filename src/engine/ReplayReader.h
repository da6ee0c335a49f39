#pragma once
// Reading a run's results file back into totals, so that a saved run can be
// drawn again without simulating it.
//
// The configuration is named on a "Configuration=" line within the first
// seven lines. After it, each cycle line ("25; ") appends a record to the
// configuration's totals, and each area line that follows a cycle line
// appends the counts it holds to the totals of the model's area of that
// name and adds them to the configuration's newest record. Reading stops at
// an empty line or at the end of the file.
//
// A damaged file replays what it can: lines that are neither cycle nor area
// lines, area lines of unknown areas, area lines before the first cycle line
// and area lines with fewer than eight values are skipped; a line cut short
// at the end of the file loses its semicolon and is skipped with them.

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAreaList;
class COutbraxDoc;
class CRunConfiguration;
class CRunConfigurationList;

class CReplayReader {
public:
    // A reader of the given stream (which must outlive the reader).
    explicit CReplayReader(std::istream& in) : In(&in) {}
    // A reader of nothing until Open() succeeds.
    CReplayReader() = default;
    CReplayReader(const CReplayReader&) = delete;
    CReplayReader& operator=(const CReplayReader&) = delete;

    // Opens a results file; false when it cannot be read or is a folder.
    bool Open(const std::string& path);

    // Reads at most seven lines, up to the first that contains
    // "Configuration="; the text after the line's first "=" names the
    // configuration. None when there is no such line, when the "=" is the
    // line's first character, or when no configuration has that name.
    std::shared_ptr<CRunConfiguration> ReadConfiguration(const CRunConfigurationList& configurations);

    // Empties the totals of the configuration and of its areas, then reads
    // the remaining lines into them. Returns the number of each cycle line
    // read, in order (one per record appended to the configuration's totals).
    std::vector<int> ReadTotals(CRunConfiguration& configuration, const CAreaList& areas);

private:
    // The next line without its line end (a carriage return before the line
    // feed goes too); false at the end of the file.
    bool NextLine(std::string& line);

    std::ifstream File;
    std::istream* In = nullptr;
};

struct CReplayOutcome {
    // Whether the results file could be opened.
    bool Opened = false;
    // The configuration named by the file; none when nothing was replayed.
    std::shared_ptr<CRunConfiguration> Configuration;
    // The number of each cycle line read, in order.
    std::vector<int> Cycles;

    // The number of the last cycle line read; none when there was none.
    std::optional<int> LastCycle() const
    {
        if (Cycles.empty()) return std::nullopt;
        return Cycles.back();
    }
};

// Both steps at once, for the model in doc.
CReplayOutcome ReplayResults(const COutbraxDoc& doc, std::istream& in);
CReplayOutcome ReplayResultsFile(const COutbraxDoc& doc, const std::string& path);
