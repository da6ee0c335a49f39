#pragma once
// What outbrax-cli's commands share in reading their command lines with
// CLI11: options whose every occurrence is taken in the order given, values
// checked as they are read, and errors worded the same for every command.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace CliParse {

// Options of command added from now on may be given again, the last
// value counting, as most programs take them.
void LastGiven(CLI::App& command);
// An option that takes one value and may be given any number of times;
// take sees each occurrence as it is read, in the order of the command
// line, and may throw Refusal.
CLI::Option* AddRepeated(CLI::App& command, const std::string& name,
                         std::function<void(const std::string& value)> take);
// An option read once, by take, as it is met (it may throw Refusal).
CLI::Option* AddChecked(CLI::App& command, const std::string& name,
                        std::function<void(const std::string& value)> take);
// A seed: a whole number from 0 to 4294967295; throws Refusal for any
// other text.
std::uint32_t Seed(const std::string& option, const std::string& text);
// A count: a whole number from 1 to limit (of what); throws Refusal that
// says why for any other text.
std::size_t Count(const std::string& option, const std::string& text, std::size_t limit, const char* what);
// --threads: the threads one run may use, 1 to MaxThreads.
constexpr std::size_t MaxThreads = 256;
int Threads(const std::string& text);
// Thrown by the readers of values: the message says which option and why.
CLI::ValidationError Refusal(const std::string& message);

// Reads args (in the order given, without the command's name) into the
// options of command. Empty when they are read, else what is wrong, led by
// "outbrax-cli COMMAND: ". CLI::CallForHelp is let through.
std::string Parse(CLI::App& command, const std::vector<std::string>& args);
// The error message of a command line refused by CLI11, as Parse words it.
std::string Explain(const CLI::ParseError& error, const std::string& command);

} // namespace CliParse
