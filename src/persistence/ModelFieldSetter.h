#pragma once
// Reads and sets one field of a model by its KIND:NAME:KEY path, the way
// `ensemble --set`, scheduled changes and the record of a pause's edits
// name fields.
//
// Of an area, KEY is Population, GROUP.KEY for a key of the area's entry of
// that group (Area:Northtown:children.PopulationFraction), or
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

#include <string>
#include <utility>
#include <vector>

#include "FieldPath.h"

class COutbraxDoc;

class CModelFieldSetter {
public:
    // context names what asked for the value in every message, e.g.
    // "--set Disease:Flu:FatalProbability=0.1,0.2".
    explicit CModelFieldSetter(std::string context) : Context(std::move(context)) {}

    // Gives the field the value; configuration names the configuration that
    // runs. Empty when done, else why not. On success, written (when given)
    // receives the value as the model file writes it.
    std::string Set(COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                    const std::string& value, std::string* written = nullptr) const;
    // As Set, but on a copy of the record: the model is left as it was. A
    // value outside the range the record's form accepts is refused too.
    std::string Try(const COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                    const std::string& value) const;

    // Why a run that has made its hosts and cells cannot take a change of
    // the field; empty when it can.
    static std::string CreationTimeReason(const CFieldPath& path);

    // Every field that Set can name, in model order, with what the model
    // file writes for it.
    static std::vector<std::pair<std::string, std::string>> Listing(const COutbraxDoc& doc,
                                                                    const std::string& configuration);

private:
    std::string Change(COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                       const std::string& value, std::string* written, bool onCopy) const;

    std::string Context;
};
