#pragma once
// What a run gives back to Python: its seed, the paths of the files it
// wrote (none when it wrote none), its totals and its log's messages, each a
// pandas DataFrame.

#include <cstdint>
#include <optional>
#include <string>

#include <pybind11/pybind11.h>

struct CRunResult {
    std::uint32_t Seed = 0;
    std::optional<std::string> LogPath;
    std::optional<std::string> ResultsPath;
    std::optional<std::string> SnapshotPath;
    pybind11::object Totals;
    pybind11::object Messages;
};
