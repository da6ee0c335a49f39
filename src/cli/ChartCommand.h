#pragma once
// The chart command of outbrax-cli: draws a saved run as the desktop program
// charts it, or an ensemble's summary as bands, and saves the picture as a
// PNG file.

#include "ChartArguments.h"

namespace ChartCommand {

// Returns the process exit status.
int Draw(const Arguments& parsed);

} // namespace ChartCommand
