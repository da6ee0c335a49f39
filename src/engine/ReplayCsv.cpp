/*
 * Writes replay rows as CSV, with a header row of cycle, area and the stage names, then one line
 * per row.
 */
#include "ReplayCsv.h"

#include <sstream>

#include "CsvLine.h"

void CReplayCsv::Write(std::ostream& out, const std::vector<CReplayRow>& rows)
{
    out << "cycle,area";
    // StageNames and StageCounts share one order, so each count falls under its own header.
    for (const char* stage : CReplayTable::StageNames()) out << ',' << stage;
    out << '\n';
    for (const CReplayRow& row : rows) {
        out << row.Cycle << ',' << CsvLine::Field(row.Area);
        for (const int count : CReplayTable::StageCounts(row.Totals)) out << ',' << count;
        out << '\n';
    }
}

std::string CReplayCsv::Text(const std::vector<CReplayRow>& rows)
{
    std::ostringstream text;
    Write(text, rows);
    return text.str();
}
