#pragma once
// The generator's draws read ahead of their use, for a step that makes a
// long run of picks and nothing else with the generator meanwhile.
//
// The draws come from the generator in blocks (queued draws included), so
// the values of picks a few places on are known before they are made: a
// caller can fetch the cells they name into cache while it works on the
// current one. The picks of one range are worked out for every draw
// position as the block arrives, since a pick can start at any of them.
// Finish() leaves the generator exactly where the same draws made on it one
// by one would have left it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Random.h"

class CDrawLookahead {
public:
    // Picks RandomInteger(0, pickLast) are worked out ahead; a negative
    // pickLast works out none.
    CDrawLookahead(CRandom& random, std::int64_t pickLast);
    ~CDrawLookahead() { Finish(); }
    CDrawLookahead(const CDrawLookahead&) = delete;
    CDrawLookahead& operator=(const CDrawLookahead&) = delete;

    // The same value CRandom::RandomInteger(low, high) would give here.
    std::int64_t RandomInteger(std::int64_t low, std::int64_t high)
    {
        if (PickLast >= 0 && low == 0 && high == PickLast) {
            Ensure(PickDraws);
            const std::int64_t pick = Picks[Used % RingSize];
            Used += static_cast<std::uint64_t>(PickDraws);
            return pick;
        }
        return low + Offset(high - low);
    }

    // The high end of the picks worked out ahead (negative: none).
    std::int64_t PickRangeLast() const { return PickLast; }

    // The furthest a hint may reach.
    static constexpr unsigned MaxAhead = 64;

    // Calls f(pick) for the picks starting at the draw positions up to
    // `reach` draws on (at most MaxAhead) that no earlier call has passed
    // over: a caller fetches what those picks will read, once each.
    template <class F>
    void ForNewPicksWithin(unsigned reach, F&& f)
    {
        if (PickLast < 0) return;
        if (reach > MaxAhead) reach = MaxAhead;
        const std::uint64_t end = Used + reach;
        if (Hinted < Used) Hinted = Used;
        if (Hinted >= end) return;
        Ensure(static_cast<int>(reach) + PickDraws);
        for (; Hinted < end; ++Hinted) f(Picks[Hinted % RingSize]);
    }

    // Puts the generator where the draws used so far leave it; the
    // lookahead must not be used afterwards.
    void Finish();

private:
    static constexpr std::size_t RingSize = 256;
    static constexpr std::size_t Block = 64;

    // RandomInteger's offset over a range from the draws starting at a
    // position, which must be in the ring.
    std::int64_t OffsetAt(std::uint64_t position, std::int64_t range) const;
    std::int64_t Offset(std::int64_t range);
    // Makes the next `count` draws (and the picks starting at them) known.
    void Ensure(int count)
    {
        while (PicksKnown < Used + static_cast<std::uint64_t>(count)) ReadBlock();
    }
    void ReadBlock();

    CRandom& Random;
    CRandom::CPosition Start;
    std::int64_t PickLast;
    int PickDraws;
    bool Finished = false;
    // Draws used, draws read from the generator, and positions whose pick
    // is known (all counted from the start).
    std::uint64_t Used = 0;
    std::uint64_t Read = 0;
    std::uint64_t PicksKnown = 0;
    std::uint64_t Hinted = 0;
    std::array<int, RingSize> Draws{};
    std::array<std::int64_t, RingSize> Picks{};
};
