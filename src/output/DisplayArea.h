#pragma once
// The rectangles of one chart panel in window pixels: the whole panel, the
// plot inside it and the title strip. Each rectangle runs from its left and
// top edges up to, but not including, its right and bottom edges, so its
// width is right - left.

#include <QRect>

class CDisplayArea {
public:
    // A rectangle given by its four edges.
    static QRect FromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

    QRect Panel;
    QRect Plot;
    QRect Title;
};
