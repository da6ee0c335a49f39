// The division of the chart window into panels.

#include <gtest/gtest.h>

#include "ChartLayout.h"

// The configuration takes one panel besides each area's, so 4 entries make 5 panels on 3 columns
// and 2 rows. Each panel gets the window's width and height divided whole by the columns and rows.
TEST(ChartLayout, GridGrowsColumnsThenRows)
{
    struct Case {
        int AreaEntries;
        int Columns;
        int Rows;
    };
    const Case cases[] = {{0, 1, 1}, {1, 2, 1}, {2, 2, 2}, {3, 2, 2}, {4, 3, 2},
                          {5, 3, 2}, {6, 3, 3}, {9, 4, 3}, {12, 4, 4}, {16, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.AreaEntries);
        const CChartLayout layout = CChartLayout::LayOut(QRect(0, 0, 1000, 600), c.AreaEntries);
        EXPECT_EQ(layout.Panels, c.AreaEntries + 1);
        EXPECT_EQ(layout.Columns, c.Columns);
        EXPECT_EQ(layout.Rows, c.Rows);
        EXPECT_EQ(layout.PanelWidth, 1000 / c.Columns);
        EXPECT_EQ(layout.PanelHeight, 600 / c.Rows);
    }
}

TEST(ChartLayout, PanelRectangles)
{
    // Four areas: three columns of 101 pixels, two rows of 100.
    const CChartLayout layout = CChartLayout::LayOut(QRect(0, 0, 305, 201), 4);
    struct Case {
        const char* What;
        CDisplayArea Area;
        QRect Panel;
        QRect Plot;
        QRect Title;
    };
    // Rectangles by their edges: left, top, right, bottom (right and bottom
    // not included).
    const auto edges = CDisplayArea::FromEdges;
    // The configuration holds the first cell, so area n sits in cell n, counted across: area 4 is
    // in the second column of the second row. Each panel is inset by 1 pixel from its cell, the
    // plot by 2 more, and the title by 2 more, with its bottom 15 pixels below its top.
    const Case cases[] = {
        {"configuration", layout.OverallPanel(), edges(1, 1, 99, 98), edges(3, 3, 97, 96), edges(5, 5, 97, 20)},
        {"area 1", layout.AreaPanel(1), edges(102, 1, 201, 99), edges(104, 3, 199, 97), edges(106, 5, 199, 20)},
        {"area 2", layout.AreaPanel(2), edges(203, 1, 302, 99), edges(205, 3, 300, 97), edges(207, 5, 300, 20)},
        {"area 4, second row", layout.AreaPanel(4), edges(102, 101, 201, 199), edges(104, 103, 199, 197),
         edges(106, 105, 199, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Area.Panel, c.Panel);
        EXPECT_EQ(c.Area.Plot, c.Plot);
        EXPECT_EQ(c.Area.Title, c.Title);
    }
}

TEST(ChartLayout, AreaPanelsStartAtTheClientCorner)
{
    // With one area the cell is 200 / 2 = 100 wide, so area 1 starts one cell right of the client
    // rectangle's left edge plus the 1-pixel inset, and 1 pixel below its top.
    const CChartLayout layout = CChartLayout::LayOut(QRect(10, 20, 200, 100), 1);
    EXPECT_EQ(layout.AreaPanel(1).Panel.topLeft(), QPoint(10 + 100 + 1, 20 + 1));
}
