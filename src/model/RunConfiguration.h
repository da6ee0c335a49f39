#pragma once
// What one run includes and how it is run and shown: the number of cycles,
// the cycles per day, how often totals are taken, which series the chart
// shows, and the areas, vectors and responses that take part, by name.

#include <array>
#include <list>
#include <string>

#include "ConfigAreaItem.h"
#include "ConfigResponseItem.h"
#include "ConfigVectorItem.h"
#include "TotalsList.h"

class CAreaList;
class CVectorList;
class CResponseList;

class CRunConfiguration {
public:
    // The chart series, in the order of their flags.
    enum Series {
        ShowPopulation,
        ShowIncubation,
        ShowProdromal,
        ShowManifestation,
        ShowChronic,
        ShowImmune,
        ShowDiseaseDead,
        ShowRemoved,
        SeriesCount
    };

    explicit CRunConfiguration(std::string name);

    // The first area item of that name, or none.
    const ConfigAreaItem* FindAreaItem(const std::string& areaName) const;

    // Each drops the items whose name matches no record of the model's list
    // and returns how many it dropped.
    int CleanDeletedAreas(const CAreaList& areas);
    int CleanDeletedVectors(const CVectorList& vectors);
    int CleanDeletedResponses(const CResponseList& responses);

    // The entries the configuration editor does without when it shows the
    // configuration: every vector entry once the model has no vectors at
    // all, and the response and area entries that the model's lists, when
    // not empty, do not name. The count tells whether there are any; the
    // cleaning drops them and returns how many it dropped.
    int CountEntriesNotShown(const CAreaList& areas, const CVectorList& vectors,
                             const CResponseList& responses) const;
    int CleanEntriesNotShown(const CAreaList& areas, const CVectorList& vectors, const CResponseList& responses);

    // Links from transport nodes of the configuration's areas that lead to
    // areas outside the configuration, one per link.
    int CountLinksToExcludedAreas(const CAreaList& areas) const;

    std::string Name;
    int DisplayInterval = 1;
    int NumberOfCyclesForRun = 1000;
    int NumberOfCyclesPerDay = 3;
    bool ShowPanel = true;
    bool WriteFiles = true;
    std::array<bool, SeriesCount> ChartSeries;
    std::list<ConfigAreaItem> ConfigAreas;
    std::list<ConfigVectorItem> ConfigVectors;
    std::list<ConfigResponseItem> ConfigResponses;
    CTotalsList Totals;
};
