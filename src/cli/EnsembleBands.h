#pragma once
// One point of an ensemble's summary.csv read back for drawing: for each
// area and stage, by display cycle, the median and the 5 % and 95 %
// quantiles over the replicates.
//
// Every line of the file is checked, whatever its point: its numbers must
// be what a summary can hold (whole points, replicates and display cycles,
// finite counts of hosts from 0 to the largest 32-bit count); a line that
// breaks this refuses the whole file, naming the line, the column and the
// value. Lines may end in CR LF as well as LF.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class CEnsembleBands {
public:
    struct CBand {
        std::string Stage;
        std::vector<int> Cycles;
        std::vector<double> Median;
        std::vector<double> Low;  // 5 %
        std::vector<double> High; // 95 %
    };
    struct CArea {
        std::string Name;
        std::vector<CBand> Bands;
    };

    // The largest count of hosts a line may give: the totals of a run,
    // "All areas" included, are 32-bit counts.
    static constexpr double MaximumCount = 2147483647.0;

    // The areas of point (from 1) in summary.csv at path, areas and each
    // area's stages in the order the file first names them; none, with
    // the reason in error, when the file cannot be read, is not a summary
    // or has no such point.
    static std::optional<std::vector<CArea>> Read(const std::string& path, int point, std::string& error);
    // The same from a stream; name stands for it in the messages.
    static std::optional<std::vector<CArea>> Read(std::istream& in, const std::string& name, int point,
                                                  std::string& error);
};
