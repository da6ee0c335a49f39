/*
 * Turns model values to and from their written text. Escaping replaces each of six characters with
 * its entity, and unescaping reverses it. Integers, reals and flags are printed by the standard
 * library without the locale. Parsing reads the leading number of a text the way the C conversions
 * do, with its own blank test and sign handling. The parsers share SkipBlanks and
 * LeadingWholeNumber, so ParseInteger and ParseIntegerInRange read the same digits and differ only
 * in what they do with a value outside int.
 */
#include "ModelText.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ModelText {

namespace {
struct Entity {
    char Plain;
    std::string_view Coded;
};
// Escaping order matters: "&" first, so that no entity is escaped twice.
constexpr std::array<Entity, 6> Entities = {{
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'#', "&#35;"},
    {'"', "&quot;"},
    {'\'', "&apos;"},
}};

// These are the six characters isspace accepts in the C locale, tested directly so that the
// process locale has no effect.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}
} // namespace

std::string EscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        bool coded = false;
        for (const Entity& entity : Entities) {
            if (c == entity.Plain) {
                out += entity.Coded;
                coded = true;
                break;
            }
        }
        if (!coded) out += c;
    }
    return out;
}

std::string UnescapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const Entity& entity : Entities) {
                // An '&' that begins none of the six entities is kept as a plain character, so
                // "&x" stays "&x".
                if (text.substr(i, entity.Coded.size()) == entity.Coded) {
                    out += entity.Plain;
                    i += entity.Coded.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (decoded) continue;
        if (text[i] != '\t' && text[i] != '\n') out += text[i];
        ++i;
    }
    return out;
}

std::string FormatInteger(int value) { return std::to_string(value); }

std::string FormatReal(float value)
{
    std::array<char, 400> buffer{};
    const double widened = static_cast<double>(value);
    // 0.1f widens to 0.100000001490116..., which is printed as "0.100000"; the buffer holds the 39
    // digits of FLT_MAX plus the decimals.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), widened, std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFlag(bool value) { return value ? "1" : "0"; }

namespace {
// The whole number at the start of text, as far as a 64-bit integer goes:
// digits past 2^31 are not added, but the value stays beyond the range of
// an int, so that it clamps or is refused.
std::int64_t LeadingWholeNumber(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Digits stop being added once the value passes 2^31, so it stays at most about ten times
        // that and never overflows 64 bits; "99999999999" stops at 9999999999, which ParseInteger
        // clamps to INT_MAX.
        if (value <= limit) value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool FitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}
} // namespace

int ParseInteger(std::string_view text)
{
    const std::int64_t value = LeadingWholeNumber(text);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ParseIntegerInRange(std::string_view text)
{
    const std::int64_t value = LeadingWholeNumber(text);
    // The text in the exception has its leading blanks skipped but keeps everything after the
    // number.
    if (!FitsInt(value)) throw CIntegerOutOfRange{std::string(SkipBlanks(text))};
    return static_cast<int>(value);
}

float ParseReal(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    // The sign is taken here because std::from_chars accepts no leading '+'.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A second sign, or a sign before blanks, is not a number.
    if (text.empty() || text[0] == '+' || text[0] == '-') return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0f;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small becomes zero, as strtod does.
        const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : HUGE_VAL;
    }
    if (negative) value = -value;
    // A value that fits a double but not a float, such as "1e39", also becomes infinite instead of
    // going through an out-of-range conversion.
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Any nonzero leading number is true: "2" gives true and "abc" gives false.
bool ParseFlag(std::string_view text) { return ParseInteger(text) != 0; }

} // namespace ModelText
