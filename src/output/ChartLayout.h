#pragma once
// The division of the chart window into a grid of panels: the first panel
// for the configuration as a whole, then one per area entry of the
// configuration in order.

#include <QRect>

#include "DisplayArea.h"

class CChartLayout {
public:
    // The grid for a window of that client rectangle and that many area
    // entries (one more panel than entries).
    static CChartLayout LayOut(const QRect& client, int areaEntries);

    // The configuration's panel.
    CDisplayArea OverallPanel() const;
    // The panel of area entry k, counted from 1.
    CDisplayArea AreaPanel(int k) const;

    QRect Client;
    int Panels = 0;
    int Columns = 0;
    int Rows = 0;
    int PanelWidth = 0;
    int PanelHeight = 0;
};
