#pragma once
// One value that an ensemble sweeps, from `--set KIND:NAME:KEY=v1,v2,...`:
// a field of the model named as CModelFieldSetter names it, with the values
// it takes in turn.

#include <optional>
#include <string>
#include <vector>

#include "FieldPath.h"

class COutbraxDoc;

class CSweepAxis {
public:
    // Reads the text of one --set; none, with why in error, when it is not
    // of the form KIND:NAME:KEY=VALUE[,VALUE...] with no field empty.
    static std::optional<CSweepAxis> Parse(const std::string& setting, std::string& error);

    // KIND:NAME:KEY.
    std::string Label() const;
    const std::vector<std::string>& Values() const { return ValueList; }
    std::size_t Size() const { return ValueList.size(); }
    // What points.csv shows of the value at valueIndex: the value.
    std::string Cell(std::size_t valueIndex) const;

    // Gives the record the value at valueIndex; configuration names the
    // configuration that runs. Empty when done, else why not, naming the
    // --set text and what it could not find or set.
    std::string Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t valueIndex) const;

private:
    CSweepAxis() = default;

    std::string Setting;
    CFieldPath Field;
    std::vector<std::string> ValueList;
};
