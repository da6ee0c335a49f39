/*
 * Formats each display cycle's area totals as results-file text and appends it to a COutputFile.
 * Create must open the file before WriteResults appends anything.
 */
#include "ResultsFile.h"

#include "AreaRun.h"
#include "RunConfiguration.h"

bool CResultsFile::Create(const std::string& path)
{
    // The path is stored even when opening fails.
    ResultsPath = path;
    return File.Open(path, COutputFile::Mode::Replace);
}

std::string CResultsFile::ResultsText(const CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems,
                                      int cycle)
{
    std::string text;
    // Only cycle 0 carries the header, so the configuration line is written once, at the top.
    if (cycle == 0) {
        text += "Cycle \n"
                "Area-Name, Living-Population, Incubating, Prodrome, Manifestation, Chronic, Disease-Dead, Immune, "
                "Removed; \n\n";
        text += std::string(60, '*') + "\n";
        text += "Configuration=" + configuration.Name + "\n";
    }
    // With no area items, even the cycle line is left out.
    if (areaItems.empty()) return text;
    text += std::to_string(cycle) + "; \n";
    for (const CAreaRun* area : areaItems) {
        if (area == nullptr) continue;
        // An area without records reports zeros.
        const CTotals totals = area->Area->Totals.Back().value_or(CTotals{});
        text += area->Name();
        for (const std::int32_t count : {totals.LivingPopulation, totals.Incubating, totals.Prodromal,
                                         totals.Manifestation, totals.Chronic, totals.DiseaseDead, totals.Immune,
                                         totals.Removed}) {
            text += ", " + std::to_string(count);
        }
        text += "; \n";
    }
    return text;
}

bool CResultsFile::WriteResults(const CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems,
                                int cycle)
{
    if (!File.IsOpen()) return false;
    // With WriteFiles off, nothing is written, yet this still counts as success, as long as the
    // file is open.
    if (!configuration.WriteFiles) return true;
    return File.Write(ResultsText(configuration, areaItems, cycle));
}
