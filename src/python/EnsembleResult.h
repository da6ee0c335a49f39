#pragma once
// What an ensemble gives back to Python: its seed, its folder, and the
// folder's points.csv and summary.csv as pandas DataFrames.

#include <cstdint>
#include <string>

#include <pybind11/pybind11.h>

struct CEnsembleResult {
    std::uint32_t Seed = 0;
    std::string Folder;
    pybind11::object Points;
    pybind11::object Summary;
};
