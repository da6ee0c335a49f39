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
    static CChartData FromConfiguration(const CRunConfiguration& configuration, int cyclesForRun, int cyclesPerDay);

    Panel Overall;
    // One per area entry, in order.
    std::vector<std::optional<Panel>> Areas;
    int CyclesForRun = 0;
    int CyclesPerDay = 0;
    // The cycles the newest record stands for.
    int DisplayInterval = 1;
};
