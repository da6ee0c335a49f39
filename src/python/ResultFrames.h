#pragma once
// The pandas DataFrames of a run's results: its totals as `outbrax-cli
// replay` prints them, with the day of each cycle, and its log's messages.

#include <vector>

#include <pybind11/pybind11.h>

#include "LogMessages.h"
#include "ReplayTable.h"

class CResultFrames {
public:
    // Columns cycle, day (the cycle over cyclesPerDay), area and one per
    // stage (living, incubating, prodromal, manifestation, chronic,
    // disease_dead, immune, removed), a row per row given.
    static pybind11::object Totals(const std::vector<CReplayRow>& rows, int cyclesPerDay);
    // Columns time (UTC), kind and text, a row per message.
    static pybind11::object Messages(const std::vector<CLogMessage>& messages);
};
