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

    // Where a tool window goes so that it hides nothing of the window kept
    // in view (the chart): to its right, else to its left, else below,
    // else above it, inside the screen and clear of the windows already
    // taken. It opens at its preferred size where the room allows, and
    // narrower or lower, down to its smallest size, where the room beside
    // is less. When no side has room, it goes to the right edge of the
    // screen, over as little of the kept window as its size allows.
    static QRect Beside(const QRect& kept, QSize preferred, QSize smallest, const QRect& screen,
                        const std::vector<QRect>& taken);
};
