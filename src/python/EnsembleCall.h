#pragma once
// `outbrax-cli ensemble` from Python: the same command, given the arguments
// its command line would hold, with Python's lock released while it runs.
// What it prints is taken instead of shown: the seed and the folder from
// its output, the reason from its errors. Ctrl+C stops it as it stops the
// command (its replicates within their cycles), and raises
// KeyboardInterrupt.

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "EnsembleResult.h"

namespace EnsembleCall {

// The command line of an ensemble of model (a Model, whose file is run as
// saved, or a model file's path): --set for each item of sets (a string
// "KIND:NAME:KEY=V1,V2", or a dict from "KIND:NAME:KEY" to a value or a
// list of values) and --change for each change (a string or a tuple, as
// Model.run takes them).
std::vector<std::string> Arguments(const pybind11::object& model, const std::string& config, std::size_t runs,
                                   const pybind11::object& seed, const pybind11::object& jobs,
                                   const pybind11::object& out, const pybind11::object& sets,
                                   const pybind11::iterable& changes, bool logs, bool yes);

// Runs the ensemble; raises RuntimeError with what the command said when it
// failed or was refused.
CEnsembleResult Run(const std::vector<std::string>& args);

} // namespace EnsembleCall
