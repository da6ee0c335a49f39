#pragma once
// The command line of `outbrax-cli chart`: a results file and its model, or
// an ensemble's summary, and the picture to draw them into.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace ChartCommand {

struct Arguments {
    // The results file or the summary, and the model of a results file.
    std::vector<std::string> Inputs;
    std::string Png;
    int Width = 1200;
    int Height = 800;
    // Of an ensemble's summary.
    int Point = 1;

    // Whether the input is an ensemble's summary rather than a results file.
    bool IsSummary() const;
    const std::string& Results() const { return Inputs.front(); }
    // Empty for a summary.
    std::string Model() const { return Inputs.size() > 1 ? Inputs[1] : std::string(); }
};

// The command's options, read into parsed; sides and the point are checked
// as they are read, and a results file needs its model where a summary
// stands alone.
void Define(CLI::App& command, Arguments& parsed);

} // namespace ChartCommand
