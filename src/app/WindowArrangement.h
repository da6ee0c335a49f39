#pragma once
// Where the Window menu's Cascade and Tile put the windows of the main
// window's area. Every window stays inside the area and keeps a size that
// can be worked with; a window whose content needs more room scrolls.

#include <QRect>
#include <QSize>
#include <vector>

class CWindowArrangement {
public:
    // The smallest size either arrangement gives a window, unless the area
    // itself is smaller.
    static constexpr QSize SmallestWindow{240, 160};

    // Windows one behind the other, each a step further right and down, at
    // their own preferred sizes as far as the area allows; when the next
    // step would leave too little room, the staircase starts again at the
    // top left.
    static std::vector<QRect> Cascade(QSize area, const std::vector<QSize>& preferred, int step);
    // The area divided into a grid of equal cells, one window per cell,
    // filled row by row.
    static std::vector<QRect> Tile(QSize area, std::size_t count);
};
