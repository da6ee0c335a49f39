#pragma once
// One scheduled change that an ensemble sweeps: its value, from
// `--set-change CYCLE:KIND:NAME:KEY=V1,V2,...`, or its cycle, from
// `--set-change-cycle C1,C2,...:KIND:NAME:KEY=VALUE`. Each point of the
// sweep makes the change with one of the values (or at one of the cycles)
// in every replicate.

#include <optional>
#include <string>
#include <vector>

#include "ScheduledChange.h"

class CChangeAxis {
public:
    // Whether option is --set-change or --set-change-cycle.
    static bool IsAxisOption(const std::string& option);
    // Reads the text of one such option; none, with why in error, when it is
    // not of the option's form with no field empty.
    static std::optional<CChangeAxis> Parse(const std::string& option, const std::string& setting, std::string& error);

    // change:KIND:NAME:KEY.
    std::string Label() const;
    std::size_t Size() const { return ChangeList.size(); }
    // What points.csv shows of the change at index: CYCLE=VALUE.
    std::string Cell(std::size_t index) const;
    const CScheduledChange& Change(std::size_t index) const { return ChangeList.at(index); }

private:
    CChangeAxis() = default;

    std::vector<CScheduledChange> ChangeList;
};
