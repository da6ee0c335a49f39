/*
 * Reads scheduled changes from their text and checks them against a document without changing it.
 * Parse splits CYCLE:KIND:NAME:KEY=VALUE at the first colon and at the first '=' after it. Check
 * tries each change through CModelFieldSetter in the order given.
 */
#include "ScheduledChange.h"

#include <charconv>

#include "ModelFieldSetter.h"
#include "OutbraxDoc.h"
#include "RunConfiguration.h"

std::optional<std::int32_t> CScheduledChange::ParseCycle(const std::string& text)
{
    std::int32_t cycle = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), cycle);
    // from_chars takes a leading '-', so negative cycles are refused here, as are trailing
    // characters such as "10x" and a cycle beyond 32 bits.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || cycle < 0) {
        return std::nullopt;
    }
    return cycle;
}

std::optional<CScheduledChange> CScheduledChange::Parse(const std::string& text, const std::string& source,
                                                        std::string& error)
{
    // The message is set first so that every early return carries it; a field path that
    // CFieldPath::Parse refuses keeps this general message, and success clears it.
    error = source + ": not of the form CYCLE:KIND:NAME:KEY=VALUE";
    const std::size_t colon = text.find(':');
    const std::size_t equals = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos) return std::nullopt;
    const std::optional<std::int32_t> cycle = ParseCycle(text.substr(0, colon));
    if (!cycle) {
        error = source + ": the cycle \"" + text.substr(0, colon) + "\" is not a whole number from 0";
        return std::nullopt;
    }
    const std::optional<CFieldPath> field = CFieldPath::Parse(text.substr(colon + 1, equals - colon - 1));
    if (!field) return std::nullopt;
    error.clear();
    return CScheduledChange{*cycle, *field, text.substr(equals + 1), source};
}

std::string CScheduledChange::Check(const std::vector<CScheduledChange>& changes, const COutbraxDoc& doc,
                                    const std::string& configuration)
{
    const auto running = doc.Configurations.FindByName(configuration);
    // Only the first problem is returned. A creation-time field is refused before its value is
    // tried, and the cycle is checked last, only when the configuration is found; with 100 cycles
    // for the run, cycle 99 passes and cycle 100 is refused.
    for (const CScheduledChange& change : changes) {
        const std::string creationTime = CModelFieldSetter::CreationTimeReason(change.Field);
        if (!creationTime.empty()) {
            return change.Source + ": " + change.Field.Label() + " cannot change while a run goes on (" +
                   creationTime + ")";
        }
        const std::string refusal = CModelFieldSetter(change.Source).Try(doc, change.Field, configuration, change.Value);
        if (!refusal.empty()) return refusal;
        if (running && change.Cycle >= running->NumberOfCyclesForRun) {
            return change.Source + ": cycle " + std::to_string(change.Cycle) + " is at or past the end of the run (" +
                   configuration + " runs cycles 0 to " + std::to_string(running->NumberOfCyclesForRun - 1) + ")";
        }
    }
    return std::string();
}
