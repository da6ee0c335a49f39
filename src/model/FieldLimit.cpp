/*
 * Checks values against a field's optional declared bounds and words the refusals. A whole field's
 * admitted bounds are the declared ones held inside the int range, or that range itself when none
 * is declared. A field that is not whole admits exactly its declared bounds.
 */
#include "FieldLimit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double WholeLeast = std::numeric_limits<int>::min();
constexpr double WholeGreatest = std::numeric_limits<int>::max();

// A bound as short as it reads: "0", "1", "0.5".
std::string BoundText(double bound)
{
    std::array<char, 64> buffer{};
    // to_chars without a format gives the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bound);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

// A whole field's limits never reach past what a 32-bit integer holds.
std::optional<double> CFieldLimit::LeastAdmitted() const
{
    if (!IsWhole()) return Least;
    return Least ? std::max(*Least, WholeLeast) : WholeLeast;
}

std::optional<double> CFieldLimit::GreatestAdmitted() const
{
    if (!IsWhole()) return Greatest;
    return Greatest ? std::min(*Greatest, WholeGreatest) : WholeGreatest;
}

bool CFieldLimit::Admits(double value) const
{
    // Infinities and NaN are refused before any bound is compared.
    if (!std::isfinite(value)) return false;
    const std::optional<double> least = LeastAdmitted();
    const std::optional<double> greatest = GreatestAdmitted();
    return (!least || value >= *least) && (!greatest || value <= *greatest);
}

// The declared limits when they say what is wrong; a whole value beyond 32
// bits that they would take is told by the bound it passed.
std::string CFieldLimit::RefusalOf(double value) const
{
    const std::string name(LabelText);
    if (!std::isfinite(value)) return NotANumberText();
    // When both bounds are declared, the message names both, whichever side the value missed.
    if (Least && Greatest) return name + " must lie between " + BoundText(*Least) + " and " + BoundText(*Greatest);
    if (Least && value < *Least) return name + " must be at least " + BoundText(*Least);
    if (Greatest && value > *Greatest) return name + " must not exceed " + BoundText(*Greatest);
    // Past the declared bounds: a whole field with Least 0 and no Greatest refuses 3e9 as must not
    // exceed 2147483647.
    const std::optional<double> least = LeastAdmitted();
    if (least && value < *least) return name + " must be at least " + BoundText(*least);
    // value_or(value) only comes into play for a field with no upper bound at all.
    return name + " must not exceed " + BoundText(GreatestAdmitted().value_or(value));
}

std::string CFieldLimit::NotANumberText() const
{
    return std::string(LabelText) + (IsWhole() ? " must be a whole number" : " must be a number");
}

std::string CFieldLimit::NotAboveText(const CFieldLimit& upper) const
{
    return std::string(LabelText) + " must not exceed " + std::string(upper.LabelText);
}

std::string CFieldLimit::RangeText() const
{
    const std::string kind = IsWhole() ? "whole number" : "number";
    if (Least && Greatest) return BoundText(*Least) + " to " + BoundText(*Greatest);
    if (Least) return kind + ", at least " + BoundText(*Least);
    if (Greatest) return kind + ", at most " + BoundText(*Greatest);
    return "any " + kind;
}
