#pragma once
// The totals of a run as CSV, as `outbrax-cli replay` prints them and the
// desktop program exports them: a header "cycle,area," and the stages'
// names, then one line per row of the replay table.

#include <ostream>
#include <string>
#include <vector>

#include "ReplayTable.h"

class CReplayCsv {
public:
    static void Write(std::ostream& out, const std::vector<CReplayRow>& rows);
    // What Write writes, as one text.
    static std::string Text(const std::vector<CReplayRow>& rows);
};
