/*
 * Formats a real in fixed notation with six decimals, so 2.5 becomes "2.500000".
 */
#include "MessageText.h"

#include <array>
#include <charconv>

namespace MessageText {

std::string Real(double value)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

} // namespace MessageText
