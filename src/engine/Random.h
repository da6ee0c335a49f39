#pragma once
// The run's random draws: a linear congruential generator of 15-bit values
// and the two helpers every step of a run uses. A run is a deterministic
// function of the model, the configuration and the seed, so every draw is
// made exactly where the simulation calls for it.
//
// Tests may queue chosen draws; they are returned before the generator's own.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class CRandom {
public:
    static constexpr int MaxDraw = 32767;
    // One step of the generator: state -> state * StepMultiplier + StepIncrement.
    static constexpr std::uint32_t StepMultiplier = 214013u;
    static constexpr std::uint32_t StepIncrement = 2531011u;

    explicit CRandom(std::uint32_t seed = 1) : State(seed) {}

    void Seed(std::uint32_t seed) { State = seed; }
    std::uint32_t GetState() const { return State; }

    // One value from 0 to 32767.
    int Draw()
    {
        if (ScriptPosition < Script.size()) return Script[ScriptPosition++];
        State = State * StepMultiplier + StepIncrement;
        return ValueOf(State);
    }

    // `count` values as Draw() would give them one by one, into `values`.
    void DrawMany(int* values, std::size_t count);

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
        std::int64_t r;
        if (NeedsTwoDraws(range)) {
            const int first = CountedDraw();
            r = OffsetForDraws(range, first, CountedDraw());
        } else {
            r = OffsetForDraw(range, CountedDraw());
        }
        if (exclude >= 0.0 && static_cast<double>(r) >= exclude) ++r;
        return low + r;
    }

    class CRangeOffsets;
    // RandomInteger(low, low + offsets.Range()) - low.
    std::int64_t RandomOffset(const CRangeOffsets& offsets);

    // How RandomInteger turns draws into an offset from low over a range
    // (high - low): one draw while the range is within one draw's values,
    // otherwise the product of two.
    static bool NeedsTwoDraws(std::int64_t range) { return range > MaxDraw; }
    static std::int64_t OffsetForDraw(std::int64_t range, int draw)
    {
        if (IsDraw(draw)) {
            const std::int64_t offset = WholeNumberOffset<MaxDraw>(range, static_cast<std::uint64_t>(draw));
            if (offset >= 0) return offset;
        }
        return RoundedOffset(range, draw / static_cast<double>(MaxDraw));
    }
    static std::int64_t OffsetForDraws(std::int64_t range, int first, int second)
    {
        if (IsDraw(first) && IsDraw(second)) {
            const std::int64_t offset = WholeNumberOffset<std::uint64_t{MaxDraw} * MaxDraw>(
                range, static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(second));
            if (offset >= 0) return offset;
        }
        return RoundedOffset(range, (static_cast<double>(first) * static_cast<double>(second)) / MaxDrawSquared);
    }

    // RoundedOffset(range, numerator / Denominator) in whole numbers, which
    // is several times quicker; -1 where it cannot be sure of giving the
    // same result.
    //
    // RoundedOffset computes v = range * u in double precision, u itself
    // rounded, so v is within range * 2^-52 of the exact range * numerator /
    // Denominator; up to 2^24 that is within 2^-28. v's whole part and the
    // test of its fraction (above 0.5 once rounded to single precision, that
    // is above 0.5 + 2^-25) therefore agree with the exact value's, unless
    // the exact fraction lies within 2^-28 of 0, 1 or 0.5 + 2^-25. Within
    // 2^-22 of those (a few in a million) the answer is left to RoundedOffset.
    template <std::uint64_t Denominator>
    static std::int64_t WholeNumberOffset(std::int64_t range, std::uint64_t numerator)
    {
        static_assert(Denominator <= (std::uint64_t{1} << 30));
        if (range <= 0 || range > (std::int64_t{1} << 24)) return -1;
        const std::uint64_t scaled = static_cast<std::uint64_t>(range) * numerator;
        const std::uint64_t whole = scaled / Denominator;
        // The fraction in units of 2^-30 of the denominator.
        const std::uint64_t fraction = (scaled - whole * Denominator) << 30;
        constexpr std::uint64_t one = Denominator << 30;
        constexpr std::uint64_t margin = Denominator << 8;
        constexpr std::uint64_t cut = (Denominator << 29) + (Denominator << 5);
        if (fraction < margin || fraction + margin > one) return -1;
        if (fraction + margin > cut && fraction < cut + margin) return -1;
        return static_cast<std::int64_t>(whole) + (fraction > cut ? 1 : 0);
    }

    // Where the generator stands: its state, the queued draws used and the
    // draw count.
    struct CPosition {
        std::uint32_t State;
        std::size_t ScriptPosition;
        std::uint64_t Draws;
    };
    CPosition Position() const { return {State, ScriptPosition, Draws}; }
    // Goes back to a position taken earlier (the queue must not have been
    // changed since).
    void Rewind(const CPosition& position)
    {
        State = position.State;
        ScriptPosition = position.ScriptPosition;
        Draws = position.Draws;
    }
    // Counted draws whose values are not needed: the same as calling Draw()
    // `count` times, in time logarithmic in the count once the queue is used up.
    void Skip(std::uint64_t count);

    // Queues draws to be returned, in order, before the generator's own.
    void QueueDraws(const std::vector<int>& draws);
    std::size_t QueuedDrawsLeft() const { return Script.size() - ScriptPosition; }
    // Draws made since the counter was last reset (queued ones included).
    std::uint64_t DrawCount() const { return Draws; }

private:
    // The step applied 1 to Stretch times: state -> state * Multiplier[k] +
    // Increment[k] for k + 1 steps.
    static constexpr std::size_t Stretch = 16;
    struct CSteps {
        std::uint32_t Multiplier[Stretch];
        std::uint32_t Increment[Stretch];
    };
    static constexpr CSteps RepeatedSteps()
    {
        CSteps steps{};
        std::uint32_t multiplier = StepMultiplier;
        std::uint32_t increment = StepIncrement;
        for (std::size_t k = 0; k < Stretch; ++k) {
            steps.Multiplier[k] = multiplier;
            steps.Increment[k] = increment;
            increment = increment * StepMultiplier + StepIncrement;
            multiplier *= StepMultiplier;
        }
        return steps;
    }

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

    static int ValueOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7fffu); }
    static bool IsDraw(int value) { return value >= 0 && value <= MaxDraw; }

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

// RandomInteger's offsets over one range, for a caller that makes many draws
// over it. The division by the draws' span (32767, or 32767^2 for two draws)
// is worked out once, as a scale with 64 bits after the point, so that an
// offset takes one multiplication: the scaled value lies within 2^-34 below
// the exact range * numerator / span, well inside the margins within which
// WholeNumberOffset leaves the answer to double precision, and the same
// margins are kept here.
class CRandom::CRangeOffsets {
public:
    CRangeOffsets() = default;
    explicit CRangeOffsets(std::int64_t range);

    std::int64_t Range() const { return RangeValue; }
    bool TwoDraws() const { return NeedsTwoDraws(RangeValue); }

    std::int64_t ForDraw(int draw) const
    {
        if (IsDraw(draw)) {
            const std::int64_t offset = Whole(static_cast<std::uint64_t>(draw));
            if (offset >= 0) return offset;
        }
        return OffsetForDraw(RangeValue, draw);
    }
    std::int64_t ForDraws(int first, int second) const
    {
        if (IsDraw(first) && IsDraw(second)) {
            const std::int64_t offset = Whole(static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(second));
            if (offset >= 0) return offset;
        }
        return OffsetForDraws(RangeValue, first, second);
    }

    // The offset for a numerator over the span, or -1 where the scaled
    // value cannot be sure of the double-precision answer.
    std::int64_t Whole(std::uint64_t numerator) const
    {
        if (Scale == 0) return -1;
        const unsigned __int128 product = static_cast<unsigned __int128>(numerator) * Scale;
        const auto whole = static_cast<std::int64_t>(product >> 64);
        const auto fraction = static_cast<std::uint64_t>(product);
        // Margins of 2^-22 around 0 (and 1), and around 0.5 + 2^-25, where
        // the single-precision test of the fraction turns. Below the margin
        // the subtraction wraps round to a large value.
        constexpr std::uint64_t margin = std::uint64_t{1} << 42;
        constexpr std::uint64_t cut = (std::uint64_t{1} << 63) + (std::uint64_t{1} << 39);
        if (fraction - margin > std::uint64_t{0} - 2 * margin) return -1;
        if (fraction - (cut - margin + 1) < 2 * margin - 1) return -1;
        return whole + (fraction > cut ? 1 : 0);
    }

private:
    std::int64_t RangeValue = 0;
    // floor(range * 2^64 / span); 0 where the range is outside 1 to 2^24,
    // or is 32767 itself (whose scale would need a 65th bit).
    std::uint64_t Scale = 0;
};
