#pragma once
// The chart command of outbrax-cli: draws a saved run as the desktop program
// charts it and saves the picture as a PNG file.

#include <string>
#include <vector>

namespace ChartCommand {

// Arguments: RESULTS.rpx MODEL --png OUT.png [--width W] [--height H].
// Returns the process exit status.
int Draw(const std::vector<std::string>& args);

} // namespace ChartCommand
