#pragma once
// One point of an ensemble's summary.csv read back for drawing: for each
// area and stage, by display cycle, the median and the 5 % and 95 %
// quantiles over the replicates.

#include <optional>
#include <string>
#include <vector>

class CEnsembleBands {
public:
    struct CBand {
        std::string Area;
        std::string Stage;
        std::vector<int> Cycles;
        std::vector<double> Median;
        std::vector<double> Low;  // 5 %
        std::vector<double> High; // 95 %
    };

    // The bands of point (from 1) in summary.csv at path, areas and stages
    // in the order the file first names them; none, with the reason in
    // error, when the file cannot be read, is not a summary or has no such
    // point.
    static std::optional<std::vector<CBand>> Read(const std::string& path, int point, std::string& error);
};
