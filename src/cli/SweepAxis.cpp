/*
 * Reads one --set text into a field path and its list of values, and sets the field in a document
 * to one of those values through CModelFieldSetter.
 */
#include "SweepAxis.h"

#include "CliText.h"
#include "ModelFieldSetter.h"

std::optional<CSweepAxis> CSweepAxis::Parse(const std::string& setting, std::string& error)
{
    const std::size_t equals = setting.find('=');
    const std::string path = setting.substr(0, equals);
    // error is set before any check so each failing return carries it; it is cleared only on
    // success.
    error = "--set " + setting + ": not of the form KIND:NAME:KEY=VALUE[,VALUE...]";
    const std::optional<CFieldPath> field = CFieldPath::Parse(path);
    // Without '=', substr(0, npos) takes the whole text as the path, so the field may parse and
    // the axis is still refused.
    if (equals == std::string::npos || !field) return std::nullopt;
    std::optional<std::vector<std::string>> values = CliText::SplitList(setting.substr(equals + 1));
    if (!values) return std::nullopt;
    CSweepAxis axis;
    axis.Setting = setting;
    axis.Field = *field;
    axis.ValueList = std::move(*values);
    error.clear();
    return axis;
}

std::string CSweepAxis::Label() const { return Field.Label(); }

std::string CSweepAxis::Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t valueIndex) const
{
    return CModelFieldSetter("--set " + Setting).Set(doc, Field, configuration, ValueList.at(valueIndex));
}

// at throws std::out_of_range for an index past the values.
std::string CSweepAxis::Cell(std::size_t valueIndex) const { return ValueList.at(valueIndex); }
