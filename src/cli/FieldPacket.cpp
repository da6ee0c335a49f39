/*
 * Packs fields as length-prefixed text and splits such text back into them.
 */
#include "FieldPacket.h"

#include <charconv>

void CFieldPacket::Add(std::string_view field)
{
    Packed += std::to_string(field.size());
    Packed += ':';
    Packed += field;
}

std::optional<std::vector<std::string>> CFieldPacket::Split(std::string_view text)
{
    std::vector<std::string> fields;
    while (!text.empty()) {
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        const std::size_t digits = static_cast<std::size_t>(end - text.data());
        // Fails when no digits lead, the number overflows, or no colon follows it; "3:abc0:"
        // splits into "abc" and "".
        if (ec != std::errc() || digits == text.size() || *end != ':') return std::nullopt;
        text.remove_prefix(digits + 1);
        if (length > text.size()) return std::nullopt;
        fields.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return fields;
}
