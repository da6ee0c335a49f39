#pragma once
// The totals of a replayed results file as rows: for each display cycle, one
// row per area of the configuration (in the configuration's order, each area
// once) and one for all areas together. `outbrax-cli replay` prints these
// rows, the desktop program exports them, and an ensemble summarises them
// over its replicates.

#include <array>
#include <string>
#include <vector>

#include "Totals.h"

class COutbraxDoc;
class CRunConfiguration;
struct CReplayOutcome;

struct CReplayRow {
    int Cycle = 0;
    std::string Area;
    CTotals Totals;
};

class CReplayTable {
public:
    static constexpr std::size_t StageCount = 8;

    // The rows of a replay of the model in doc (which holds the replayed
    // totals); none when nothing was replayed.
    static std::vector<CReplayRow> Rows(const COutbraxDoc& doc, const CReplayOutcome& outcome);
    // The rows of the totals that a run of configuration left in doc, the
    // same as those of a replay of the run's results file.
    static std::vector<CReplayRow> RunRows(const COutbraxDoc& doc, const CRunConfiguration& configuration);
    // The stages' column names, in column order: living, incubating,
    // prodromal, manifestation, chronic, disease_dead, immune, removed.
    static const std::array<const char*, StageCount>& StageNames();
    // The counts of totals in the order of StageNames.
    static std::array<int, StageCount> StageCounts(const CTotals& totals);
};
