#include "DrawLookahead.h"

#include <cassert>

void CDrawLookahead::ReadBlock()
{
    // Draws still to be used stay in the ring: fewer than two of them are
    // waiting when a block is read.
    assert(Read - Used < RingSize - Block);
    static_assert(RingSize % Block == 0);
    Random.DrawMany(&Draws[Read % RingSize], Block);
    Read += Block;
}

void CDrawLookahead::Finish()
{
    if (Finished) return;
    Finished = true;
    Random.Rewind(Start);
    Random.Skip(Used);
}
