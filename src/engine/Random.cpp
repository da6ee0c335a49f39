#include "Random.h"

#include <algorithm>

void CRandom::QueueDraws(const std::vector<int>& draws)
{
    Script.erase(Script.begin(), Script.begin() + static_cast<std::ptrdiff_t>(ScriptPosition));
    ScriptPosition = 0;
    Script.insert(Script.end(), draws.begin(), draws.end());
}

void CRandom::Skip(std::uint64_t count)
{
    Draws += count;
    const std::uint64_t queued = std::min<std::uint64_t>(count, Script.size() - ScriptPosition);
    ScriptPosition += static_cast<std::size_t>(queued);
    count -= queued;
    // The step applied `count` times is x -> multiplier * x + increment,
    // built from the step applied 1, 2, 4, ... times.
    std::uint32_t multiplier = 1u;
    std::uint32_t increment = 0u;
    std::uint32_t stepMultiplier = StepMultiplier;
    std::uint32_t stepIncrement = StepIncrement;
    for (; count > 0; count >>= 1) {
        if (count & 1u) {
            multiplier *= stepMultiplier;
            increment = increment * stepMultiplier + stepIncrement;
        }
        stepIncrement = stepIncrement * stepMultiplier + stepIncrement;
        stepMultiplier *= stepMultiplier;
    }
    State = State * multiplier + increment;
}
