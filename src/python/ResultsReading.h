#pragma once
// Reads a run's results file (.rpx) back against its model, as `outbrax-cli
// replay` does, into the totals DataFrame that a run gives.

#include <string>

#include <pybind11/pybind11.h>

class COutbraxDoc;

namespace ResultsReading {

// The rows of the replay; OSError when the file cannot be read, ValueError
// when it names no configuration of the model (modelName says which model).
// The model's totals lists hold the replayed totals afterwards.
pybind11::object Read(const std::string& rpx, const COutbraxDoc& doc, const std::string& modelName);

} // namespace ResultsReading
