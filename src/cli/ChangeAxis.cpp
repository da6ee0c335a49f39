/*
 * Parses the two command-line options that sweep a scheduled change. --set-change takes one cycle
 * and a list of values, while --set-change-cycle takes a list of cycles and one value. Parse
 * builds one CScheduledChange per cycle and value, with the option and its setting as the source.
 * Label and Cell describe the axis and each of its changes as text.
 */
#include "ChangeAxis.h"

#include "CliText.h"

namespace {
const char* const ValuesOption = "--set-change";
const char* const CyclesOption = "--set-change-cycle";
} // namespace

bool CChangeAxis::IsAxisOption(const std::string& option) { return option == ValuesOption || option == CyclesOption; }

std::optional<CChangeAxis> CChangeAxis::Parse(const std::string& option, const std::string& setting,
                                              std::string& error)
{
    const bool cycles = option == CyclesOption;
    const std::string source = option + " " + setting;
    // The error is set first and cleared only on success, so every early return leaves a message.
    error = source + ": not of the form " +
            (cycles ? "C1,C2,...:KIND:NAME:KEY=VALUE" : "CYCLE:KIND:NAME:KEY=VALUE[,VALUE...]");
    const std::size_t colon = setting.find(':');
    // The '=' is searched for only after the first ':'; for example "5:host:beta:rate=0.1,0.2"
    // gives cycle "5", field text "host:beta:rate" and values "0.1,0.2".
    const std::size_t equals = setting.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos) return std::nullopt;
    const std::optional<CFieldPath> field = CFieldPath::Parse(setting.substr(colon + 1, equals - colon - 1));
    const std::string before = setting.substr(0, colon);
    const std::string after = setting.substr(equals + 1);
    // One side is the list that the axis sweeps, the other a single item.
    const std::optional<std::vector<std::string>> cycleTexts =
        cycles ? CliText::SplitList(before) : std::vector<std::string>{before};
    const std::optional<std::vector<std::string>> values =
        cycles ? std::vector<std::string>{after} : CliText::SplitList(after);
    if (!field || !cycleTexts || !values) return std::nullopt;
    CChangeAxis axis;
    for (const std::string& cycleText : *cycleTexts) {
        const std::optional<std::int32_t> cycle = CScheduledChange::ParseCycle(cycleText);
        if (!cycle) {
            error = source + ": the cycle \"" + cycleText + "\" is not a whole number from 0";
            return std::nullopt;
        }
        // Exactly one side is a list, so this yields one change per list item, in the list's
        // order.
        for (const std::string& value : *values) axis.ChangeList.push_back(CScheduledChange{*cycle, *field, value, source});
    }
    error.clear();
    return axis;
}

// Parse gives every change of an axis the same field, so the first change's field names the whole
// axis.
std::string CChangeAxis::Label() const { return "change:" + ChangeList.front().Field.Label(); }

std::string CChangeAxis::Cell(std::size_t index) const
{
    const CScheduledChange& change = Change(index);
    // A cell pairs a change's cycle with its value, for example "12=0.5".
    return std::to_string(change.Cycle) + "=" + change.Value;
}
