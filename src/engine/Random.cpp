#include "Random.h"

#include <cmath>

float CRandom::RandomFraction(float low, float high)
{
    (void)high;
    return low + static_cast<float>(CountedDraw()) / static_cast<float>(MaxDraw);
}

std::int64_t CRandom::RandomInteger(std::int64_t low, std::int64_t high, double exclude)
{
    if (exclude >= 0.0) --high;
    const std::int64_t range = high - low;
    double u;
    if (range > MaxDraw) {
        const double first = CountedDraw();
        const double second = CountedDraw();
        u = (first * second) / (static_cast<double>(MaxDraw) * MaxDraw);
    } else {
        u = CountedDraw() / static_cast<double>(MaxDraw);
    }
    const double v = static_cast<double>(range) * u;
    std::int64_t r = static_cast<std::int64_t>(std::trunc(v));
    if (static_cast<float>(v - static_cast<double>(r)) > 0.5f) ++r;
    if (exclude >= 0.0 && static_cast<double>(r) >= exclude) ++r;
    return low + r;
}

void CRandom::QueueDraws(const std::vector<int>& draws)
{
    Script.erase(Script.begin(), Script.begin() + static_cast<std::ptrdiff_t>(ScriptPosition));
    ScriptPosition = 0;
    Script.insert(Script.end(), draws.begin(), draws.end());
}
