#pragma once
// Runs and ensemble points drawn in one chart: a panel per area, each stage
// in the colour of its series, each run or point in a line style of its
// own, with a legend above the panels naming each. A run is drawn by its
// counts, an ensemble point by its medians over the 5-95 % band.

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "BandChartPainter.h"
#include "EnsembleBands.h"

class CComparison {
public:
    struct CEntry {
        QString Label;
        std::vector<CEnsembleBands::CArea> Areas;
    };

    // A run, from its snapshot (the results file beside it, with the same
    // name, holds its counts); none, with why in error, when it cannot be
    // read.
    static std::optional<CEntry> FromSnapshot(const std::string& snapshot, std::string& error);
    // Point (from 1) of the ensemble whose summary.csv is in folder.
    static std::optional<CEntry> FromEnsemble(const std::string& folder, int point, const QString& label,
                                              std::string& error);

    void Add(CEntry entry) { Entries.push_back(std::move(entry)); }
    void Remove(std::size_t index);
    const std::vector<CEntry>& All() const { return Entries; }

    // The line style of the entry at index.
    static Qt::PenStyle StyleOf(std::size_t index);
    // One panel per area that any entry has, in the order they are first met.
    std::vector<CBandChartPainter::CPanel> Panels() const;
    // The legend and the panels, at size.
    QImage Render(QSize size) const;

private:
    std::vector<CEntry> Entries;
};
