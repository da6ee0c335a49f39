#pragma once
// How outbrax-cli spells what it prints and writes: decimal numbers and
// durations (CSV fields are CsvLine's). Independent of the process locale.

#include <optional>
#include <string>
#include <vector>

namespace CliText {

// "Cannot read the " + what + " " + path + ": " and why: that it is a
// folder, or the system's reason.
std::string CannotRead(const std::string& what, const std::string& path);
// The items of a comma-separated list, as a sweep gives its values
// ("0.1,0.2"); none when an item is empty.
std::optional<std::vector<std::string>> SplitList(const std::string& text);
// A number rounded to three decimals, without trailing zeros or a trailing
// point: 2, 2.5, 0.333, -1.25.
std::string Decimal(double value);
// Whole seconds as H:MM:SS; negative times count as 0.
std::string Duration(double seconds);

} // namespace CliText
