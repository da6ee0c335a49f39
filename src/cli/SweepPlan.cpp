/*
 * Holds an ensemble's axes and fixed changes and maps a point number to one value index per axis.
 * From those indices Apply sets the point's field values in a document and Changes lists its
 * scheduled changes. Check, PointsCsv and Text each walk points 0 to PointCount() - 1 through the
 * same mapping.
 */
#include "SweepPlan.h"

#include <limits>

#include "CsvLine.h"

namespace {

std::size_t AxisSize(const CSweepPlan::Axis& axis)
{
    return std::visit([](const auto& a) { return a.Size(); }, axis);
}

} // namespace

void CSweepPlan::AddFixed(const std::vector<CScheduledChange>& changes)
{
    Fixed.insert(Fixed.end(), changes.begin(), changes.end());
}

std::size_t CSweepPlan::PointCount() const
{
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    std::size_t count = 1;
    for (const Axis& axis : Axes) {
        const std::size_t size = AxisSize(axis);
        // Stops before the product overflows: sizes 3 and 4 give 1, 3, 12, and a product past the
        // largest std::size_t returns that value. An axis with no values makes the count 0.
        if (size != 0 && count > most / size) return most;
        count *= size;
    }
    return count;
}

std::vector<std::size_t> CSweepPlan::ValueIndices(std::size_t point) const
{
    std::vector<std::size_t> indices(Axes.size());
    // Decoded from the last axis, which turns fastest: with sizes 3 and 4, point 7 gives 7 % 4 = 3
    // for the last axis, then 7 / 4 = 1 for the first, so indices {1, 3}.
    for (std::size_t i = Axes.size(); i-- > 0;) {
        const std::size_t size = AxisSize(Axes[i]);
        indices[i] = point % size;
        point /= size;
    }
    return indices;
}

std::string CSweepPlan::Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t point) const
{
    const std::vector<std::size_t> indices = ValueIndices(point);
    for (std::size_t i = 0; i < Axes.size(); ++i) {
        // Change axes give no error here; their values come through Changes.
        const CSweepAxis* field = std::get_if<CSweepAxis>(&Axes[i]);
        std::string error = field ? field->Apply(doc, configuration, indices[i]) : std::string();
        if (!error.empty()) return error;
    }
    return std::string();
}

std::vector<CScheduledChange> CSweepPlan::Changes(std::size_t point) const
{
    std::vector<CScheduledChange> changes = Fixed;
    const std::vector<std::size_t> indices = ValueIndices(point);
    for (std::size_t i = 0; i < Axes.size(); ++i) {
        if (const CChangeAxis* change = std::get_if<CChangeAxis>(&Axes[i])) changes.push_back(change->Change(indices[i]));
    }
    return changes;
}

std::string CSweepPlan::Check(COutbraxDoc& doc, const std::string& configuration) const
{
    // Each point's Apply changes doc in turn, so doc ends with the last point's values.
    for (std::size_t point = 0; point < PointCount(); ++point) {
        std::string error = Apply(doc, configuration, point);
        // A point's changes are checked only after its fields are set, against the doc that
        // setting produced.
        if (error.empty()) error = CScheduledChange::Check(Changes(point), doc, configuration);
        if (!error.empty()) return error;
    }
    return std::string();
}

std::string CSweepPlan::PointsCsv() const
{
    std::string text = "point";
    for (const Axis& axis : Axes) {
        text += "," + CsvLine::Field(std::visit([](const auto& a) { return a.Label(); }, axis));
    }
    text += "\n";
    for (std::size_t point = 0; point < PointCount(); ++point) {
        const std::vector<std::size_t> indices = ValueIndices(point);
        text += std::to_string(point + 1);
        for (std::size_t i = 0; i < Axes.size(); ++i) {
            const std::size_t index = indices[i];
            text += "," + CsvLine::Field(std::visit([index](const auto& a) { return a.Cell(index); }, Axes[i]));
        }
        text += "\n";
    }
    return text;
}

std::string CSweepPlan::Text() const
{
    std::string text = PointsCsv();
    // The fixed changes follow the points, one per line as CYCLE:text.
    for (const CScheduledChange& change : Fixed) text += std::to_string(change.Cycle) + ":" + change.Text() + "\n";
    return text;
}
