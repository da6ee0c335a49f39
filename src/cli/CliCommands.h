#pragma once
// The commands of outbrax-cli that read a run's files back: the message log
// as text and the results as CSV. Each returns the process exit status.

#include <string>
#include <vector>

namespace CliCommands {

// Prints the text of every record of a message log, one line each.
int PrintLog(const std::vector<std::string>& args);
// Reads a results file back against its model and prints the totals of each
// display cycle as CSV, one row per area and one for all areas together.
int PrintReplay(const std::vector<std::string>& args);

} // namespace CliCommands
