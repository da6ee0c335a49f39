/*
 * Splits one line of comma-separated values into its fields, and quotes one field for writing; a
 * doubled quote stands for one in both.
 */
#include "CsvLine.h"

namespace CsvLine {

std::optional<std::vector<std::string>> Fields(const std::string& line)
{
    // Starts with one empty field, so an empty line gives one empty field and "a," gives two.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            // A quote opens quoting anywhere in a field: ab"c,d"e reads as the single field
            // abc,de.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

std::string Field(const std::string& text)
{
    // Text holding no comma, quote or line break is written as it is.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace CsvLine
