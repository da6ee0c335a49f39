#include "SweepPlan.h"

#include <limits>

#include "CliText.h"

std::size_t CSweepPlan::PointCount() const
{
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    std::size_t count = 1;
    for (const CSweepAxis& axis : Axes) {
        const std::size_t size = axis.Values().size();
        if (size != 0 && count > most / size) return most;
        count *= size;
    }
    return count;
}

std::vector<std::size_t> CSweepPlan::ValueIndices(std::size_t point) const
{
    std::vector<std::size_t> indices(Axes.size());
    for (std::size_t i = Axes.size(); i-- > 0;) {
        const std::size_t size = Axes[i].Values().size();
        indices[i] = point % size;
        point /= size;
    }
    return indices;
}

std::string CSweepPlan::Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t point) const
{
    const std::vector<std::size_t> indices = ValueIndices(point);
    for (std::size_t i = 0; i < Axes.size(); ++i) {
        std::string error = Axes[i].Apply(doc, configuration, indices[i]);
        if (!error.empty()) return error;
    }
    return std::string();
}

std::string CSweepPlan::Check(COutbraxDoc& doc, const std::string& configuration) const
{
    for (std::size_t point = 0; point < PointCount(); ++point) {
        std::string error = Apply(doc, configuration, point);
        if (!error.empty()) return error;
    }
    return std::string();
}

std::string CSweepPlan::PointsCsv() const
{
    std::string text = "point";
    for (const CSweepAxis& axis : Axes) text += "," + CliText::CsvField(axis.Label());
    text += "\n";
    for (std::size_t point = 0; point < PointCount(); ++point) {
        const std::vector<std::size_t> indices = ValueIndices(point);
        text += std::to_string(point + 1);
        for (std::size_t i = 0; i < Axes.size(); ++i) text += "," + CliText::CsvField(Axes[i].Values()[indices[i]]);
        text += "\n";
    }
    return text;
}
