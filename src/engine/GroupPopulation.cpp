/*
 * Sets up one group's hosts in one area, in an array that keeps each host's GroupListIndex, and
 * copies the area's fraction and rates for the group from its entry.
 */
#include "GroupPopulation.h"

#include "GroupsForAreaItem.h"

CGroupPopulation::CGroupPopulation(CAreaRun* area, const GroupsForAreaItem& entry, std::shared_ptr<CGroup> group)
    : Area(area), Group(std::move(group)), Name(entry.Name()), Hosts(&CHuman::GroupListIndex)
{
    CopyRates(entry);
}

void CGroupPopulation::CopyRates(const GroupsForAreaItem& entry)
{
    PopulationFraction = entry.GetPopulationFraction();
    RemovalRate = entry.RemovalRate;
    AdditionRate = entry.AdditionRate;
}
