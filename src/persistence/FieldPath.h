#pragma once
// One field of a model, named KIND:NAME:KEY: the key KEY of the record NAME
// of kind KIND (Disease, Location, Group, Response, Vector, Area or
// RunConfiguration), with the model file's key names (see
// CModelFieldSetter for how repeated keys and an area's entries are named).

#include <optional>
#include <string>

struct CFieldPath {
    std::string Kind;
    std::string Name;
    std::string Key;

    // Reads KIND:NAME:KEY, split at the first and the last colon (a name
    // may hold colons); none when a part is missing or empty.
    static std::optional<CFieldPath> Parse(const std::string& text);

    // KIND:NAME:KEY.
    std::string Label() const { return Kind + ":" + Name + ":" + Key; }
};
