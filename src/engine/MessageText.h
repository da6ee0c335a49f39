#pragma once
// Builds a message from parts joined without separators: texts as they are,
// whole numbers in decimal and reals with six decimals.

#include <string>
#include <string_view>
#include <type_traits>

namespace MessageText {

std::string Real(double value);

inline void Append(std::string& out, std::string_view part) { out += part; }
inline void Append(std::string& out, const char* part) { out += part; }
inline void Append(std::string& out, const std::string& part) { out += part; }

template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
void Append(std::string& out, Number value)
{
    if constexpr (std::is_floating_point_v<Number>) {
        out += Real(value);
    } else {
        out += std::to_string(value);
    }
}

template <class... Parts>
std::string Join(const Parts&... parts)
{
    std::string out;
    (Append(out, parts), ...);
    return out;
}

} // namespace MessageText
