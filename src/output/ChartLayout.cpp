/*
 * Chooses a near-square grid and then hands out cells of one fixed size; cell 0 is the
 * configuration's, and the area entries take cells 1 onward.
 */
#include "ChartLayout.h"

#include <cmath>

CChartLayout CChartLayout::LayOut(const QRect& client, int areaEntries)
{
    CChartLayout layout;
    layout.Client = client;
    layout.Panels = areaEntries + 1;
    // The grid starts from the truncated square root. Example: 5 entries give 6 panels and a root
    // of 2.45, so 2 by 2, which is too few; the columns grow to 3, and 3 by 2 holds all six.
    layout.Columns = layout.Rows = static_cast<int>(std::sqrt(static_cast<double>(layout.Panels)));
    // Grow the columns and the rows in turn, the columns first.
    bool growColumns = true;
    while (layout.Columns * layout.Rows < layout.Panels) {
        ++(growColumns ? layout.Columns : layout.Rows);
        growColumns = !growColumns;
    }
    // Integer division leaves the remaining pixels unused at the right and the bottom.
    layout.PanelWidth = client.width() / layout.Columns;
    layout.PanelHeight = client.height() / layout.Rows;
    return layout;
}

CDisplayArea CChartLayout::OverallPanel() const
{
    CDisplayArea area;
    area.Panel = CDisplayArea::FromEdges(1, 1, PanelWidth - 2, PanelHeight - 2);
    area.Plot = area.Panel.adjusted(2, 2, -2, -2);
    const QRect& plot = area.Plot;
    area.Title = CDisplayArea::FromEdges(plot.left() + 2, plot.top() + 2, plot.left() + plot.width(), plot.top() + 17);
    return area;
}

CDisplayArea CChartLayout::AreaPanel(int k) const
{
    // Cells fill row by row, and the 1-pixel inset keeps the panel off the separator lines drawn
    // at each cell edge.
    const int left = Client.left() + (k % Columns) * PanelWidth + 1;
    const int top = Client.top() + (k / Columns) * PanelHeight + 1;
    CDisplayArea area;
    area.Panel = CDisplayArea::FromEdges(left, top, left + PanelWidth - 2, top + PanelHeight - 2);
    area.Plot = area.Panel.adjusted(2, 2, -2, -2);
    area.Title = CDisplayArea::FromEdges(left + 4, top + 4, left + PanelWidth - 2 - 2, top + 19);
    return area;
}
