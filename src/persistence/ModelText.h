#pragma once
// How values are spelled in a model file: text escaping, "%d" integers,
// "%f" reals widened to double, flags as 0/1, and the lenient reading of
// numbers by their leading number. Independent of the process locale.

#include <string>
#include <string_view>

namespace ModelText {

std::string EscapeText(std::string_view text);
// Decodes the six entities left to right in one pass, so that "&amp;lt;"
// gives back "&lt;" as it was written; then drops every tab and line feed.
std::string UnescapeText(std::string_view text);

std::string FormatInteger(int value);
// Fixed notation with six decimals of the value widened to double.
std::string FormatReal(float value);
std::string FormatFlag(bool value);

// Leading blanks, an optional sign and the digits up to the first other
// character; no digits gives 0; values beyond 32 bits are clamped.
int ParseInteger(std::string_view text);
// A whole number of a model file that no 32-bit integer holds.
struct CIntegerOutOfRange {
    std::string Text;
};
// As ParseInteger, but throws CIntegerOutOfRange instead of clamping, so
// that the reader can refuse the value instead of reading another.
int ParseIntegerInRange(std::string_view text);
// Leading blanks, then a decimal number with optional sign, fraction and
// exponent, read in double precision and stored as a 32-bit real; no number
// gives 0.
float ParseReal(std::string_view text);
bool ParseFlag(std::string_view text);

} // namespace ModelText
