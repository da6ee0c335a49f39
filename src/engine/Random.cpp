/*
 * Implements the generator's bulk paths: queued draws, many values drawn from one state a stretch
 * at a time, skipping by composing steps, and the scale behind CRangeOffsets.
 */
#include "Random.h"

#include <algorithm>

void CRandom::QueueDraws(const std::vector<int>& draws)
{
    // Used draws are dropped so the queue does not keep growing; positions taken before no longer
    // match.
    Script.erase(Script.begin(), Script.begin() + static_cast<std::ptrdiff_t>(ScriptPosition));
    ScriptPosition = 0;
    Script.insert(Script.end(), draws.begin(), draws.end());
}

void CRandom::DrawMany(int* values, std::size_t count)
{
    std::size_t i = 0;
    // Queued draws are used first; like Draw, nothing here adds to the draw count.
    for (; i < count && ScriptPosition < Script.size(); ++i) values[i] = Script[ScriptPosition++];
    // The step applied k times is again a multiply and an add, so a
    // stretch of states all come from the one before the stretch,
    // without waiting on each other.
    constexpr CSteps steps = RepeatedSteps();
    std::uint32_t state = State;
    for (; i + Stretch <= count; i += Stretch) {
        for (std::size_t k = 0; k < Stretch; ++k) {
            values[i + k] = ValueOf(state * steps.Multiplier[k] + steps.Increment[k]);
        }
        // Index Stretch - 1 is the step applied 16 times: the state after the whole stretch.
        state = state * steps.Multiplier[Stretch - 1] + steps.Increment[Stretch - 1];
    }
    for (; i < count; ++i) {
        state = state * StepMultiplier + StepIncrement;
        values[i] = ValueOf(state);
    }
    State = state;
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
    // For count 5 (binary 101), bit 0 adds the single step, and bit 2 adds the step applied four
    // times; powers of one step commute, so the order of composing does not matter.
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

std::int64_t CRandom::RandomOffset(const CRangeOffsets& offsets)
{
    if (offsets.TwoDraws()) {
        // Held in a local, so the first draw is surely made before the second whatever order the
        // arguments are evaluated in.
        const int first = CountedDraw();
        return offsets.ForDraws(first, CountedDraw());
    }
    return offsets.ForDraw(CountedDraw());
}

CRandom::CRangeOffsets::CRangeOffsets(std::int64_t range) : RangeValue(range)
{
    // Scale stays 0 here, so Whole gives -1 and the double-precision path decides; for 32767 the
    // scale would be exactly 2^64.
    if (range < 1 || range > (std::int64_t{1} << 24) || range == MaxDraw) return;
    const unsigned __int128 span = TwoDraws() ? std::uint64_t{MaxDraw} * MaxDraw : std::uint64_t{MaxDraw};
    Scale = static_cast<std::uint64_t>((static_cast<unsigned __int128>(range) << 64) / span);
}
