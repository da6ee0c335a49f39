#pragma once
// One line of comma-separated values: its fields read back, and a field
// written.

#include <optional>
#include <string>
#include <vector>

namespace CsvLine {
// The fields of the line, quotes undone (a doubled quote inside a quoted
// field stands for one); none when a quoted field is not closed.
std::optional<std::vector<std::string>> Fields(const std::string& line);
// A field as written: quoted when it holds a comma, a quote or a line break
// (a quote inside doubled).
std::string Field(const std::string& text);
} // namespace CsvLine
