#pragma once
// A change of one field of the model at the top of a cycle of a run, as a
// user who paused there, changed the field in its editor and resumed would
// make it: CYCLE:KIND:NAME:KEY=VALUE, the field named as CModelFieldSetter
// names it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FieldPath.h"

class COutbraxDoc;

struct CScheduledChange {
    std::int32_t Cycle = 0;
    CFieldPath Field;
    std::string Value;
    // Where the change was given, e.g. "--change 10:Disease:Flu:FatalProbability=0.1"
    // or "closure.changes line 3", to begin its messages.
    std::string Source;

    // Reads CYCLE:KIND:NAME:KEY=VALUE (the value may hold any character);
    // none, with why in error, when it is not of that form.
    static std::optional<CScheduledChange> Parse(const std::string& text, const std::string& source,
                                                 std::string& error);
    // Reads a cycle as a change gives it: a whole number from 0; none when
    // it is not one.
    static std::optional<std::int32_t> ParseCycle(const std::string& text);

    // KIND:NAME:KEY=VALUE, with the value as given.
    std::string Text() const { return Field.Label() + "=" + Value; }

    // Why the changes cannot be made in a run of the configuration of doc:
    // an unknown kind, name or key, a value the field cannot hold, a field
    // that the run reads only when it makes its hosts, or a cycle at or past
    // the run's last. Empty when every change can be made; nothing of doc is
    // changed.
    static std::string Check(const std::vector<CScheduledChange>& changes, const COutbraxDoc& doc,
                             const std::string& configuration);
};
