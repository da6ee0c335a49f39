#pragma once
// One line of comma-separated values.

#include <optional>
#include <string>
#include <vector>

namespace CsvLine {
// The fields of the line, quotes undone (a doubled quote inside a quoted
// field stands for one); none when a quoted field is not closed.
std::optional<std::vector<std::string>> Fields(const std::string& line);
} // namespace CsvLine
