#include "Random.h"

#include <cmath>

float CRandom::RandomFraction(float low, float high)
{
    (void)high;
    return low + static_cast<float>(CountedDraw()) / static_cast<float>(MaxDraw);
}

namespace {
// The offset from low that a uniform u in 0..1 gives over a range, rounded
// to nearest with ties going down (the fraction judged in single precision).
std::int64_t RoundedOffset(std::int64_t range, double u)
{
    const double v = static_cast<double>(range) * u;
    std::int64_t r = static_cast<std::int64_t>(std::trunc(v));
    if (static_cast<float>(v - static_cast<double>(r)) > 0.5f) ++r;
    return r;
}

constexpr double MaxDrawSquared = static_cast<double>(CRandom::MaxDraw) * CRandom::MaxDraw;
} // namespace

std::int64_t CRandom::RandomInteger(std::int64_t low, std::int64_t high, double exclude)
{
    if (exclude >= 0.0) --high;
    const std::int64_t range = high - low;
    double u;
    if (range > MaxDraw) {
        const double first = CountedDraw();
        const double second = CountedDraw();
        u = (first * second) / MaxDrawSquared;
    } else {
        u = CountedDraw() / static_cast<double>(MaxDraw);
    }
    std::int64_t r = RoundedOffset(range, u);
    if (exclude >= 0.0 && static_cast<double>(r) >= exclude) ++r;
    return low + r;
}

std::int64_t CRandom::PeekInteger(std::int64_t low, std::int64_t high, unsigned ahead) const
{
    const std::int64_t range = high - low;
    const double u = range > MaxDraw
                         ? static_cast<double>(PeekDraw(ahead)) * PeekDraw(ahead + 1) / MaxDrawSquared
                         : PeekDraw(ahead) / static_cast<double>(MaxDraw);
    return low + RoundedOffset(range, u);
}

void CRandom::QueueDraws(const std::vector<int>& draws)
{
    Script.erase(Script.begin(), Script.begin() + static_cast<std::ptrdiff_t>(ScriptPosition));
    ScriptPosition = 0;
    Script.insert(Script.end(), draws.begin(), draws.end());
}
