#include "DrawLookahead.h"

#include <cassert>

CDrawLookahead::CDrawLookahead(CRandom& random, std::int64_t pickLast)
    : Random(random), Start(random.Position()), PickLast(pickLast < 0 ? -1 : pickLast),
      PickDraws(CRandom::NeedsTwoDraws(pickLast) ? 2 : 1)
{
}

std::int64_t CDrawLookahead::OffsetAt(std::uint64_t position, std::int64_t range) const
{
    const int first = Draws[position % RingSize];
    return CRandom::NeedsTwoDraws(range) ? CRandom::OffsetForDraws(range, first, Draws[(position + 1) % RingSize])
                                         : CRandom::OffsetForDraw(range, first);
}

std::int64_t CDrawLookahead::Offset(std::int64_t range)
{
    const std::uint64_t needed = CRandom::NeedsTwoDraws(range) ? 2 : 1;
    while (Read < Used + needed) ReadBlock();
    const std::int64_t offset = OffsetAt(Used, range);
    Used += needed;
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
    for (; PicksKnown < end; ++PicksKnown) Picks[PicksKnown % RingSize] = OffsetAt(PicksKnown, PickLast);
}

void CDrawLookahead::Finish()
{
    if (Finished) return;
    Finished = true;
    Random.Rewind(Start);
    Random.Skip(Used);
}
