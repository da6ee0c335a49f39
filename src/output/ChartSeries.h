#pragma once
// The eight series of the run chart, listed once: the flag each one has in
// a configuration and in the chart, the label the Display Options dialog
// and the run-configuration editor show beside it, and the ids of its
// colour swatch and of its "Show" box (the same id in both forms).

#include <array>

#include "RunConfiguration.h"

struct CChartSeries {
    CRunConfiguration::Series Series;
    // The label in the Display Options dialog.
    const char* DisplayLabel;
    // The label in the run-configuration editor.
    const char* ConfigurationLabel;
    int SwatchId;
    int ShowId;
};

// In the order both forms list them.
inline constexpr std::array<CChartSeries, CRunConfiguration::SeriesCount> ChartSeriesList{{
    {CRunConfiguration::ShowPopulation, "Population", "Population", 1168, 1176},
    {CRunConfiguration::ShowIncubation, "Incubation", "Incubation", 1169, 1177},
    {CRunConfiguration::ShowProdromal, "Prodromal", "Prodromal", 1170, 1178},
    {CRunConfiguration::ShowManifestation, "Manifestation", "Manifestation", 1171, 1179},
    {CRunConfiguration::ShowChronic, "Chronic", "Chronic", 1175, 1183},
    {CRunConfiguration::ShowImmune, "Immune", "Immune", 1172, 1180},
    {CRunConfiguration::ShowDiseaseDead, "Disease deaths", "Died from Disease", 1173, 1181},
    {CRunConfiguration::ShowRemoved, "Removed", "Removed", 1174, 1182},
}};

// The id of the series' "Show" box.
constexpr int ShowIdOf(CRunConfiguration::Series series)
{
    for (const CChartSeries& item : ChartSeriesList) {
        if (item.Series == series) return item.ShowId;
    }
    return 0;
}
