#pragma once
// Taking the totals of a run: at each display cycle every area of the
// configuration is counted by disease stage into its own totals list, and
// the sum over the areas goes to the configuration's list.

#include <vector>

#include "Totals.h"

class CAreaList;
class CAreaRun;
class CLocationCell;
class CRunConfiguration;

// The counts of one area now: the hosts of its group populations, those in
// each counted stage, and the death and removal records kept by its
// locations and for hosts that were in no cell. The flag is clear.
CTotals CountArea(CAreaRun& area);

// Appends the counts of every area item with a resolved area (a non-null
// entry of areaItems) to that area's totals, and their sum to the
// configuration's totals; each record carries the paused flag. An area
// named by two items is counted twice. The cycle is not stored: the lists
// hold one record per display cycle, in order.
void Totalize(CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems, int cycle, bool paused);

// Empties the configuration's totals and those of its areas: the model's
// area of each item's name.
void ResetTotals(CRunConfiguration& configuration, const CAreaList& areas);
// The same, with the areas of a run (null entries are skipped).
void ResetTotals(CRunConfiguration& configuration, const std::vector<CAreaRun*>& areaItems);
