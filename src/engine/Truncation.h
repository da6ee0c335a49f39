#pragma once
// Real numbers of hosts or contacts made whole by cutting towards zero.
// Absurd inputs (a rate of 1e30, an infinite fraction) must not make the
// conversion undefined, so the result is held to a range the steps can count
// to; a value that is not a number counts as 0.

#include <cmath>
#include <cstdint>

inline std::int64_t TruncateCount(double value)
{
    constexpr double limit = 4.0e18;
    if (std::isnan(value)) return 0;
    if (value > limit) return static_cast<std::int64_t>(limit);
    if (value < -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::trunc(value));
}

inline int TruncateToInt(double value)
{
    const std::int64_t whole = TruncateCount(value);
    if (whole > INT32_MAX) return INT32_MAX;
    if (whole < INT32_MIN) return INT32_MIN;
    return static_cast<int>(whole);
}
