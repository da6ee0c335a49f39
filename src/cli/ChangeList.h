#pragma once
// The scheduled changes given on a command line, in the order given:
// `--change CYCLE:KIND:NAME:KEY=VALUE` (repeatable) and `--changes FILE`
// (a changes file, read when the option is met).

#include <string>
#include <vector>

#include "ScheduledChange.h"

class CChangeList {
public:
    // Whether option is --change or --changes.
    static bool IsChangeOption(const std::string& option);
    // Takes the option's value; false, with why in error, when it cannot.
    bool Add(const std::string& option, const std::string& value, std::string& error);

    const std::vector<CScheduledChange>& Changes() const { return List; }

private:
    std::vector<CScheduledChange> List;
};
