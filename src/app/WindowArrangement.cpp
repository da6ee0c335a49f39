#include "WindowArrangement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

int Smallest(int wanted, int available) { return std::min(wanted, available); }

// The room on one side of the kept window, and whether a window there
// stands beside it (left or right) or over and under it.
struct Side {
    QRect Room;
    bool Beside;
};

// The screen's room on each side of the kept window, in the order tried.
std::vector<Side> SidesOf(const QRect& kept, const QRect& screen)
{
    return {
        {QRect(QPoint(kept.right() + 1, screen.top()), screen.bottomRight()), true},
        {QRect(screen.topLeft(), QPoint(kept.left() - 1, screen.bottom())), true},
        {QRect(QPoint(screen.left(), kept.bottom() + 1), screen.bottomRight()), false},
        {QRect(screen.topLeft(), QPoint(screen.right(), kept.top() - 1)), false},
    };
}

// The window's place in a room: next to the kept window, lined up with its
// top (or left) edge, moved back into the room where it would stick out.
QRect PlaceIn(const Side& side, const QRect& kept, QSize size)
{
    QRect placed(QPoint(0, 0), size);
    if (side.Beside) {
        placed.moveLeft(side.Room.left() > kept.right() ? side.Room.left() : side.Room.right() - size.width() + 1);
        placed.moveTop(std::clamp(kept.top(), side.Room.top(), side.Room.bottom() - size.height() + 1));
    } else {
        placed.moveTop(side.Room.top() > kept.bottom() ? side.Room.top() : side.Room.bottom() - size.height() + 1);
        placed.moveLeft(std::clamp(kept.left(), side.Room.left(), side.Room.right() - size.width() + 1));
    }
    return placed;
}

bool Clear(const QRect& placed, const std::vector<QRect>& taken)
{
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(placed); });
}

// A place in the room clear of the windows taken: where it lines up with
// the kept window, else just past one of the windows taken, made shorter
// (or narrower) to fit what is left of the room, down to the smallest size.
std::optional<QRect> ClearPlaceIn(const Side& side, const QRect& kept, QSize size, QSize smallest,
                                  const std::vector<QRect>& taken)
{
    const QRect first = PlaceIn(side, kept, size);
    if (Clear(first, taken)) return first;
    for (const QRect& other : taken) {
        QRect next = first;
        if (side.Beside) {
            next.moveTop(other.bottom() + 1);
            next.setBottom(std::min(next.bottom(), side.Room.bottom()));
        } else {
            next.moveLeft(other.right() + 1);
            next.setRight(std::min(next.right(), side.Room.right()));
        }
        const bool bigEnough = next.width() >= smallest.width() && next.height() >= smallest.height();
        if (bigEnough && side.Room.contains(next) && Clear(next, taken)) return next;
    }
    return std::nullopt;
}

} // namespace

std::vector<QRect> CWindowArrangement::Cascade(QSize area, const std::vector<QSize>& preferred, int step)
{
    const int minWidth = Smallest(SmallestWindow.width(), area.width());
    const int minHeight = Smallest(SmallestWindow.height(), area.height());
    std::vector<QRect> placed;
    int offset = 0;
    for (const QSize& size : preferred) {
        if (area.width() - offset < minWidth || area.height() - offset < minHeight) offset = 0;
        const int width = std::clamp(size.width(), minWidth, area.width() - offset);
        const int height = std::clamp(size.height(), minHeight, area.height() - offset);
        placed.emplace_back(offset, offset, width, height);
        offset += step;
    }
    return placed;
}

std::vector<QRect> CWindowArrangement::Tile(QSize area, std::size_t count)
{
    std::vector<QRect> placed;
    if (count == 0) return placed;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = static_cast<int>((count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    const int width = std::max(1, area.width() / columns);
    const int height = std::max(1, area.height() / rows);
    for (std::size_t i = 0; i < count; ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        placed.emplace_back(column * width, row * height, width, height);
    }
    return placed;
}

QRect CWindowArrangement::Beside(const QRect& kept, QSize preferred, QSize smallest, const QRect& screen,
                                 const std::vector<QRect>& taken)
{
    for (const Side& side : SidesOf(kept, screen)) {
        const QSize size = preferred.boundedTo(side.Room.size());
        if (size.width() < smallest.width() || size.height() < smallest.height()) continue;
        if (const std::optional<QRect> placed = ClearPlaceIn(side, kept, size, smallest, taken)) return *placed;
    }
    const QSize size = preferred.boundedTo(screen.size());
    QRect placed(QPoint(screen.right() - size.width() + 1, 0), size);
    placed.moveTop(std::clamp(kept.top(), screen.top(), screen.bottom() - size.height() + 1));
    return placed;
}
