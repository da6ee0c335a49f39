#pragma once
// The number of hosts in each cell of a multi-cell location, side by side,
// so that placing a host reads the counts of the cells it tries without
// fetching the cells themselves.
//
// The counts take one byte each for as long as every count fits one: a
// large location's counts then stay in the processor's cache while its
// hosts move. The first count to pass 255 widens them all to four bytes,
// for good.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CCellCounts {
public:
    // `cells` counts of 0, narrow.
    void Reset(std::size_t cells)
    {
        Wide.clear();
        Wide.shrink_to_fit();
        Narrow.assign(cells, 0);
        IsWide = false;
    }

    std::size_t size() const { return IsWide ? Wide.size() : Narrow.size(); }
    std::int32_t operator[](std::size_t cell) const { return IsWide ? Wide[cell] : Narrow[cell]; }

    // Adds `change` to one count, which must stay 0 or more.
    void Add(std::size_t cell, std::int32_t change)
    {
        if (!IsWide) {
            const std::int32_t count = Narrow[cell] + change;
            if (count <= NarrowMax) {
                Narrow[cell] = static_cast<std::uint8_t>(count);
                return;
            }
            Widen();
        }
        Wide[cell] += change;
    }

    // A cache hint for a caller about to change one count.
    void Prefetch(std::size_t cell) const
    {
        if (IsWide) {
            __builtin_prefetch(&Wide[cell], 1);
        } else {
            __builtin_prefetch(&Narrow[cell], 1);
        }
    }

private:
    static constexpr std::int32_t NarrowMax = std::numeric_limits<std::uint8_t>::max();

    void Widen()
    {
        Wide.assign(Narrow.begin(), Narrow.end());
        Narrow.clear();
        Narrow.shrink_to_fit();
        IsWide = true;
    }

    std::vector<std::uint8_t> Narrow;
    std::vector<std::int32_t> Wide;
    bool IsWide = false;
};
