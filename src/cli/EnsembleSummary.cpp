/*
 * Builds the summary CSV lines of one ensemble point. Rows follow the point's longest replicate
 * table. For each row and stage it gathers that stage's count from every replicate that has the
 * row, then writes how many there are, their mean and interpolated quantiles. Quantile expects
 * sorted values, so StatisticsLine sorts its copy first.
 */
#include "EnsembleSummary.h"

#include <algorithm>
#include <cmath>

#include "CliText.h"
#include "CsvLine.h"

double CEnsembleSummary::Quantile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty()) return 0.0;
    // With sorted {1, 2, 3, 4} and p = 0.95, position is 3 * 0.95 = 2.85, so below is 2 and the
    // result is 3 + 0.85 * (4 - 3) = 3.85.
    const double position = static_cast<double>(sorted.size() - 1) * p;
    const std::size_t below = static_cast<std::size_t>(std::floor(position));
    // At p = 1, or with one value, position falls on the last index and there is nothing above it
    // to interpolate toward.
    if (below + 1 >= sorted.size()) return sorted.back();
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

std::string CEnsembleSummary::Header()
{
    return "point,cycle,area,stage,replicates,mean,median,q05,q95\n";
}

namespace {

// One line of the summary from the counts of one stage in one row.
std::string StatisticsLine(const std::string& lead, const char* stage, std::vector<double> counts)
{
    double sum = 0.0;
    for (const double count : counts) sum += count;
    std::sort(counts.begin(), counts.end());
    const double mean = sum / static_cast<double>(counts.size());
    using CliText::Decimal;
    return lead + stage + "," + std::to_string(counts.size()) + "," + Decimal(mean) + "," +
           Decimal(CEnsembleSummary::Quantile(counts, 0.5)) + "," + Decimal(CEnsembleSummary::Quantile(counts, 0.05)) +
           "," + Decimal(CEnsembleSummary::Quantile(counts, 0.95)) + "\n";
}

} // namespace

std::string CEnsembleSummary::PointLines(std::size_t point, const std::vector<std::vector<CReplayRow>>& replicates)
{
    std::size_t rows = 0;
    const std::vector<CReplayRow>* longest = nullptr;
    for (const std::vector<CReplayRow>& table : replicates) {
        // The first table is taken even when empty; later ones replace it only when strictly
        // longer, so on a tie the earlier replicate gives each row's cycle and area.
        if (table.size() > rows || !longest) longest = &table;
        rows = std::max(rows, table.size());
    }
    std::string text;
    for (std::size_t r = 0; r < rows; ++r) {
        const CReplayRow& row = (*longest)[r];
        const std::string lead =
            std::to_string(point) + "," + std::to_string(row.Cycle) + "," + CsvLine::Field(row.Area) + ",";
        std::vector<std::array<int, CReplayTable::StageCount>> counts;
        for (const std::vector<CReplayRow>& table : replicates) {
            // A replicate shorter than r adds no counts, so that row's replicate column can be
            // smaller than the number of replicates.
            if (r < table.size()) counts.push_back(CReplayTable::StageCounts(table[r].Totals));
        }
        for (std::size_t stage = 0; stage < CReplayTable::StageCount; ++stage) {
            std::vector<double> values;
            for (const auto& replicate : counts) values.push_back(replicate[stage]);
            text += StatisticsLine(lead, CReplayTable::StageNames()[stage], std::move(values));
        }
    }
    return text;
}
