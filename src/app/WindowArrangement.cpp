#include "WindowArrangement.h"

#include <algorithm>
#include <cmath>

namespace {

int Smallest(int wanted, int available) { return std::min(wanted, available); }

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
