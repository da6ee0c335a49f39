#include "SweepAxis.h"

#include "ModelFieldSetter.h"

std::optional<CSweepAxis> CSweepAxis::Parse(const std::string& setting, std::string& error)
{
    const std::size_t equals = setting.find('=');
    const std::string path = setting.substr(0, equals);
    error = "--set " + setting + ": not of the form KIND:NAME:KEY=VALUE[,VALUE...]";
    const std::optional<CFieldPath> field = CFieldPath::Parse(path);
    if (equals == std::string::npos || !field) return std::nullopt;
    CSweepAxis axis;
    axis.Setting = setting;
    axis.Field = *field;
    const std::string values = setting.substr(equals + 1) + ",";
    for (std::size_t from = 0, comma = 0; (comma = values.find(',', from)) != std::string::npos; from = comma + 1) {
        axis.ValueList.push_back(values.substr(from, comma - from));
        if (axis.ValueList.back().empty()) return std::nullopt;
    }
    error.clear();
    return axis;
}

std::string CSweepAxis::Label() const { return Field.Label(); }

std::string CSweepAxis::Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t valueIndex) const
{
    return CModelFieldSetter("--set " + Setting).Set(doc, Field, configuration, ValueList.at(valueIndex));
}
