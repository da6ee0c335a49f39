#pragma once
// summary.csv of an ensemble: for each point, display cycle, area (each
// area, then "All areas") and stage, how many replicates have that row and
// the mean, median, 5 % and 95 % quantiles of the count over them.
//
// Quantiles interpolate linearly between order statistics: of n sorted
// counts x[0] <= ... <= x[n-1], the p quantile is x[k] + f * (x[k+1] - x[k])
// where k + f = (n - 1) * p with k whole and 0 <= f < 1 (the definition that
// R and NumPy use by default). The median is the 0.5 quantile, so with an
// even n it is the mean of the two middle counts. Numbers are rounded to
// three decimals.
//
// The rows of a point follow its longest replicate table: a replicate that
// wrote fewer display cycles counts only in the rows it has.

#include <string>
#include <vector>

#include "ReplayTable.h"

class CEnsembleSummary {
public:
    // The p quantile (0 <= p <= 1) of sorted, ascending counts; 0 when none.
    static double Quantile(const std::vector<double>& sorted, double p);

    // The header line.
    static std::string Header();
    // The lines of one point (numbered from 1), from its replicates' tables
    // in replicate order.
    static std::string PointLines(std::size_t point, const std::vector<std::vector<CReplayRow>>& replicates);
};
