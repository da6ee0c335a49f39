#pragma once
// The run's random draws: a linear congruential generator of 15-bit values
// and the two helpers every step of a run uses. A run is a deterministic
// function of the model, the configuration and the seed, so every draw is
// made exactly where the simulation calls for it.
//
// Tests may queue chosen draws; they are returned before the generator's own.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace RandomJumps {
// The generator's step applied n times is again a multiply and an add.
struct Jump {
    std::uint32_t Multiplier;
    std::uint32_t Increment;
};
constexpr unsigned Count = 64;
constexpr std::array<Jump, Count> Make()
{
    std::array<Jump, Count> jumps{};
    jumps[0] = {1u, 0u};
    for (unsigned n = 1; n < Count; ++n) {
        jumps[n] = {jumps[n - 1].Multiplier * 214013u, jumps[n - 1].Increment * 214013u + 2531011u};
    }
    return jumps;
}
inline constexpr std::array<Jump, Count> Table = Make();
} // namespace RandomJumps

class CRandom {
public:
    static constexpr int MaxDraw = 32767;

    explicit CRandom(std::uint32_t seed = 1) : State(seed) {}

    void Seed(std::uint32_t seed) { State = seed; }
    std::uint32_t GetState() const { return State; }

    // One value from 0 to 32767.
    int Draw()
    {
        if (ScriptPosition < Script.size()) return Script[ScriptPosition++];
        State = State * 214013u + 2531011u;
        return static_cast<int>((State >> 16) & 0x7fffu);
    }

    // low + draw / 32767 in single precision; callers pass 0 and 1.
    float RandomFraction(float low = 0.0f, float high = 1.0f)
    {
        (void)high;
        return low + static_cast<float>(CountedDraw()) / static_cast<float>(MaxDraw);
    }

    // A whole number from low to high inclusive, rounded to nearest so that
    // each end is half as likely as an inner value. With exclude 0 or more
    // the offset exclude (from low) is never returned. Inline: every step of
    // a cycle calls it for nearly every host.
    std::int64_t RandomInteger(std::int64_t low, std::int64_t high, double exclude = -1.0)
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

    // The value the draw `ahead` places further on will have (1 is the next
    // draw), ignoring queued draws; for cache hints only.
    int PeekDraw(unsigned ahead) const
    {
        const RandomJumps::Jump& jump = RandomJumps::Table[ahead < RandomJumps::Count ? ahead : RandomJumps::Count - 1];
        const std::uint32_t state = State * jump.Multiplier + jump.Increment;
        return static_cast<int>((state >> 16) & 0x7fffu);
    }
    // The result RandomInteger(low, high) would give if its draws started
    // `ahead` draws further on; for cache hints only.
    std::int64_t PeekInteger(std::int64_t low, std::int64_t high, unsigned ahead) const
    {
        const std::int64_t range = high - low;
        const double u = range > MaxDraw
                             ? static_cast<double>(PeekDraw(ahead)) * PeekDraw(ahead + 1) / MaxDrawSquared
                             : PeekDraw(ahead) / static_cast<double>(MaxDraw);
        return low + RoundedOffset(range, u);
    }

    // Queues draws to be returned, in order, before the generator's own.
    void QueueDraws(const std::vector<int>& draws);
    std::size_t QueuedDrawsLeft() const { return Script.size() - ScriptPosition; }
    // Draws made since the counter was last reset (queued ones included).
    std::uint64_t DrawCount() const { return Draws; }

private:
    static constexpr double MaxDrawSquared = static_cast<double>(MaxDraw) * MaxDraw;

    // The offset from low that a uniform u in 0..1 gives over a range,
    // rounded to nearest with ties going down (the fraction judged in single
    // precision).
    static std::int64_t RoundedOffset(std::int64_t range, double u)
    {
        const double v = static_cast<double>(range) * u;
        std::int64_t r = static_cast<std::int64_t>(std::trunc(v));
        if (static_cast<float>(v - static_cast<double>(r)) > 0.5f) ++r;
        return r;
    }

    int CountedDraw()
    {
        ++Draws;
        return Draw();
    }

    std::uint32_t State;
    std::vector<int> Script;
    std::size_t ScriptPosition = 0;
    std::uint64_t Draws = 0;
};
