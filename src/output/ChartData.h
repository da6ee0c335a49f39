#pragma once
// Everything the chart draws, copied out of a configuration and its areas so
// that drawing never reads a totals list that a run may be appending to.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Totals.h"

class CRunConfiguration;

class CChartData {
public:
    struct Panel {
        std::string Name;
        std::vector<CTotals> Totals;
    };

    // Copies the configuration's name and totals and those of each of its
    // area entries; an entry whose area is missing gets no panel.
    static CChartData FromConfiguration(const CRunConfiguration& configuration, int cyclesForRun, int cyclesPerDay,
                                        std::vector<int> recordCycles);

    // The cycle at which record i was taken: its label when there is one,
    // otherwise the i-th display cycle.
    int RecordCycle(std::size_t i) const;

    Panel Overall;
    // One per area entry, in order.
    std::vector<std::optional<Panel>> Areas;
    int CyclesForRun = 0;
    int CyclesPerDay = 0;
    int DisplayInterval = 1;
    std::vector<int> RecordCycles;
};
