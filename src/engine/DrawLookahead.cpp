#include "DrawLookahead.h"

#include <cassert>

CDrawLookahead::CDrawLookahead(CRandom& random, std::int64_t pickLast)
    : Random(random), Start(random.Position()), PickLast(pickLast < 0 ? -1 : pickLast),
      PickDraws(CRandom::NeedsTwoDraws(pickLast) ? 2 : 1)
{
}

std::int64_t CDrawLookahead::Offset(std::int64_t range)
{
    const int needed = CRandom::NeedsTwoDraws(range) ? 2 : 1;
    while (Read < Used + static_cast<std::uint64_t>(needed)) ReadBlock();
    const int first = Draws[Used % RingSize];
    const std::int64_t offset = needed == 2 ? CRandom::OffsetForDraws(range, first, Draws[(Used + 1) % RingSize])
                                            : CRandom::OffsetForDraw(range, first);
    Used += static_cast<std::uint64_t>(needed);
    return offset;
}

void CDrawLookahead::ReadBlock()
{
    // Draws still to be used stay in the ring: at most RingSize - Block of
    // them are ever waiting when a block is read.
    assert(Read + Block - Used <= RingSize);
    static_assert(RingSize % Block == 0);
    Random.DrawMany(&Draws[Read % RingSize], Block);
    Read += Block;
    if (PickLast < 0) {
        PicksKnown = Read;
        return;
    }
    // A pick needs its draw and, over a wide range, the one after it.
    const std::uint64_t end = Read - static_cast<std::uint64_t>(PickDraws - 1);
    for (; PicksKnown < end; ++PicksKnown) {
        const int first = Draws[PicksKnown % RingSize];
        Picks[PicksKnown % RingSize] = PickDraws == 2 ? CRandom::OffsetForDraws(PickLast, first,
                                                                              Draws[(PicksKnown + 1) % RingSize])
                                                      : CRandom::OffsetForDraw(PickLast, first);
    }
}

void CDrawLookahead::Finish()
{
    if (Finished) return;
    Finished = true;
    Random.Rewind(Start);
    Random.Skip(Used);
}
