#pragma once
// `outbrax-cli ensemble`: many replicates of one configuration, over the
// points of a sweep, summarised into CSV (see EnsembleRunner and
// EnsembleSummary).

#include <string>
#include <vector>

namespace EnsembleCommand {

// Runs the ensemble that args describe; returns the process exit status.
int Run(const std::vector<std::string>& args);

} // namespace EnsembleCommand
