#pragma once
// The usage texts of outbrax-cli: the whole of it for --help and for a
// command line that names no command, and each command's own for
// `outbrax-cli COMMAND --help` and for that command's errors. The manual
// page is made from these texts.

#include <ostream>
#include <string>

namespace CliUsage {

// Every command's usage, the general options and the exit status.
void PrintAll(std::ostream& out);
// The usage of one command and the exit status; false, printing nothing,
// for a name that is no command.
bool PrintCommand(const std::string& command, std::ostream& out);

} // namespace CliUsage
