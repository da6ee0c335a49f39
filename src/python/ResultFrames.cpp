/*
 * Builds pandas DataFrames from run data. Totals fills one numpy array per column from the replay
 * rows; Messages collects Python lists and parses the times with pandas.to_datetime. pandas is
 * imported at each call, so a missing pandas fails only when a frame is built.
 */
#include "ResultFrames.h"

#include <array>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

namespace py = pybind11;

py::object CResultFrames::Totals(const std::vector<CReplayRow>& rows, int cyclesPerDay)
{
    const auto count = static_cast<py::ssize_t>(rows.size());
    py::array_t<int> cycles(count);
    py::array_t<double> days(count);
    py::list areas;
    // One int array per stage, in the order of StageCounts and StageNames.
    std::array<py::array_t<int>, CReplayTable::StageCount> stages;
    for (auto& stage : stages) stage = py::array_t<int>(count);
    auto cycle = cycles.mutable_unchecked<1>();
    auto day = days.mutable_unchecked<1>();
    // A configuration without a sensible number of cycles a day counts its
    // days as its cycles, as a run would not start with it anyway.
    const double perDay = cyclesPerDay >= 1 ? cyclesPerDay : 1;
    for (py::ssize_t i = 0; i < count; ++i) {
        const CReplayRow& row = rows[static_cast<std::size_t>(i)];
        cycle(i) = row.Cycle;
        day(i) = row.Cycle / perDay;
        areas.append(row.Area);
        // counts is indexed the same way as stages, so counts[s] goes to the column named
        // StageNames()[s].
        const auto counts = CReplayTable::StageCounts(row.Totals);
        for (std::size_t s = 0; s < stages.size(); ++s) stages[s].mutable_at(i) = counts[s];
    }
    py::dict columns;
    columns["cycle"] = cycles;
    columns["day"] = days;
    columns["area"] = areas;
    for (std::size_t s = 0; s < stages.size(); ++s) columns[CReplayTable::StageNames()[s]] = stages[s];
    // The dict's insertion order sets the column order: cycle, day, area, then the stages.
    return py::module_::import("pandas").attr("DataFrame")(columns);
}

py::object CResultFrames::Messages(const std::vector<CLogMessage>& messages)
{
    py::list times, kinds, texts;
    for (const CLogMessage& message : messages) {
        times.append(message.Time);
        kinds.append(message.Kind);
        // Records are cut at a byte count, which may fall inside a character.
        texts.append(py::reinterpret_steal<py::object>(
            PyUnicode_DecodeUTF8(message.Text.data(), static_cast<py::ssize_t>(message.Text.size()), "replace")));
    }
    const py::module_ pandas = py::module_::import("pandas");
    py::dict columns;
    // errors="coerce" turns an unparseable time into NaT instead of raising.
    columns["time"] = pandas.attr("to_datetime")(times, py::arg("utc") = true, py::arg("errors") = "coerce");
    columns["kind"] = kinds;
    columns["text"] = texts;
    // Naming the columns keeps the three columns, in this order, even when there are no messages
    // at all.
    return pandas.attr("DataFrame")(columns, py::arg("columns") = py::make_tuple("time", "kind", "text"));
}
