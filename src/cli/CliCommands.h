#pragma once
// The commands of outbrax-cli that read files back: the message log as
// text, the results as CSV, and a model saved again. Each returns the
// process exit status.

#include <string>

namespace CliCommands {

// Prints the text of every record of a message log, one line each.
int PrintLog(const std::string& path);
// Reads a results file back against its model and prints the totals of each
// display cycle as CSV, one row per area and one for all areas together.
int PrintReplay(const std::string& results, const std::string& model);
// Loads the model file in and saves it as out.
int Resave(const std::string& in, const std::string& out);

} // namespace CliCommands
