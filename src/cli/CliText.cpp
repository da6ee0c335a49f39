/*
 * Formats text for messages without regard to locale: why a file cannot be read, comma-separated
 * sweep lists, three-decimal numbers and H:MM:SS durations.
 */
#include "CliText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace CliText {

std::string CannotRead(const std::string& what, const std::string& path)
{
    std::error_code ec;
    std::string why;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder, not a file";
    } else {
        // Cleared first so that a stale errno is not reported; when the failed open leaves none,
        // the generic reason is given.
        errno = 0;
        const std::ifstream probe(path, std::ios::binary);
        why = !probe && errno != 0 ? std::strerror(errno) : "it cannot be read";
    }
    return "Cannot read the " + what + " " + path + ": " + why;
}

std::optional<std::vector<std::string>> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    // The added comma ends the last item too: "0.1,0.2" gives two items, while "", "0.1," and
    // "0.1,,0.2" each hold an empty item and give none.
    const std::string ended = text + ",";
    for (std::size_t from = 0, comma = 0; (comma = ended.find(',', from)) != std::string::npos; from = comma + 1) {
        items.push_back(ended.substr(from, comma - from));
        if (items.back().empty()) return std::nullopt;
    }
    return items;
}

std::string Decimal(double value)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 3);
    std::string text(buffer.data(), result.ptr);
    while (text.back() == '0') text.pop_back();
    // 2.500 trims to "2.5"; 2.000 trims to "2." and then to "2".
    if (text.back() == '.') text.pop_back();
    // Rounding may leave a negative zero.
    return text == "-0" ? "0" : text;
}

std::string Duration(double seconds)
{
    const long whole = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
    char text[32];
    // Hours are not wrapped: 90061.4 seconds rounds to 90061 and prints as 25:01:01.
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

} // namespace CliText
