#pragma once
// One value that an ensemble sweeps, from `--set KIND:NAME:KEY=v1,v2,...`:
// the key KEY of the record NAME of kind KIND (Disease, Location, Group,
// Response, Vector, Area or RunConfiguration), with the model file's key
// names. Of an area, KEY is Population, GROUP.KEY for a key of the area's
// entry of that group (Area:Northtown:children.PopulationFraction), or
// LOCATION>AREA/LOCATION for the fraction of an existing link of the area's
// entry of a transport-node location (Area:Northtown:station>Southtown/station).
// A key that a disease holds twice is named by its place: the second
// FatalProbability and RecoveryProbability are ChronicFatalProbability and
// ChronicRecoveryProbability. Other repeated keys are numbered from 1, as
// ContactFrequency1 to ContactFrequency5 of a location. Of a configuration,
// only the one that runs can be set, and only its NumberOfCyclesForRun,
// NumberOfCyclesPerDay and DisplayInterval.
//
// A value is set as the model file's reader sets it, and taken only when
// the model file can hold it: written back, it must give the same text, or
// the same number as the 32-bit real of the value given. So "0.5" is refused
// for an integer key, "1e-9" for a real (saved as 0.000000) and "2" for a
// flag. A whole key takes only a whole number within its range
// ("100.000001" and "2147483648" are refused, not cut or clamped), and no
// number key takes nan, inf or a number too large for a real.

#include <optional>
#include <string>
#include <vector>

class COutbraxDoc;

class CSweepAxis {
public:
    // Reads the text of one --set; none, with why in error, when it is not
    // of the form KIND:NAME:KEY=VALUE[,VALUE...] with no field empty.
    static std::optional<CSweepAxis> Parse(const std::string& setting, std::string& error);

    // KIND:NAME:KEY.
    std::string Label() const;
    const std::vector<std::string>& Values() const { return ValueList; }

    // Gives the record the value at valueIndex; configuration names the
    // configuration that runs. Empty when done, else why not, naming the
    // --set text and what it could not find or set.
    std::string Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t valueIndex) const;

private:
    CSweepAxis() = default;

    std::string Setting;
    std::string Kind;
    std::string Name;
    std::string Key;
    std::vector<std::string> ValueList;
};
