#pragma once
// The generator's draws read ahead of their use, for a step that makes a
// long run of whole-number draws (over ranges whose offsets are worked out
// beforehand) and nothing else with the generator meanwhile.
//
// The draws come from the generator in blocks (queued draws included),
// several generator steps at a time, rather than one call per draw.
// Finish() leaves the generator exactly where the same draws made on it one
// by one would have left it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Random.h"

class CDrawLookahead {
public:
    explicit CDrawLookahead(CRandom& random) : Random(random), Start(random.Position()) {}
    ~CDrawLookahead() { Finish(); }
    CDrawLookahead(const CDrawLookahead&) = delete;
    CDrawLookahead& operator=(const CDrawLookahead&) = delete;

    // The same value CRandom::RandomOffset(offsets) would give here.
    std::int64_t RandomOffset(const CRandom::CRangeOffsets& offsets)
    {
        if (offsets.TwoDraws()) {
            Ensure(2);
            const int first = Draws[Used % RingSize];
            const int second = Draws[(Used + 1) % RingSize];
            Used += 2;
            return offsets.ForDraws(first, second);
        }
        Ensure(1);
        return offsets.ForDraw(Draws[Used++ % RingSize]);
    }

    // Puts the generator where the draws used so far leave it; the
    // lookahead must not be used afterwards.
    void Finish();

private:
    static constexpr std::size_t RingSize = 128;
    static constexpr std::size_t Block = 64;

    // Makes the next `count` draws known.
    void Ensure(unsigned count)
    {
        if (Read < Used + count) ReadBlock();
    }
    void ReadBlock();

    CRandom& Random;
    CRandom::CPosition Start;
    bool Finished = false;
    // Draws used and draws read from the generator, counted from the start.
    std::uint64_t Used = 0;
    std::uint64_t Read = 0;
    std::array<int, RingSize> Draws{};
};
