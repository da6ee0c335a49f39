/*
 * Converts changes given from Python into CScheduledChange values. Strings go through
 * CScheduledChange::Parse; tuples are checked for length and cycle, and their items are turned
 * into text by ValueText; anything else raises ValueError. ReadFile works the other way: it reads
 * a CSV through CChangesFile and returns tuples of the same shape that FromTuple accepts.
 */
#include "PythonChanges.h"

#include <filesystem>
#include <optional>

#include "ChangesFile.h"
#include "PythonErrors.h"
#include "PythonText.h"

namespace py = pybind11;

std::vector<CScheduledChange> CPythonChanges::Read(const py::iterable& changes)
{
    std::vector<CScheduledChange> read;
    // The given order is kept, and the first bad item raises, so no partial list is ever returned.
    for (const py::handle change : changes) {
        if (py::isinstance<py::str>(change)) {
            read.push_back(FromText(change.cast<std::string>()));
        } else if (py::isinstance<py::tuple>(change)) {
            read.push_back(FromTuple(change.cast<py::tuple>()));
        } else {
            PythonErrors::RaiseValueError("a change is a string CYCLE:KIND:NAME:KEY=VALUE or a tuple "
                                          "(cycle, kind, name, key, value), not " +
                                          py::repr(change).cast<std::string>());
        }
    }
    return read;
}

CScheduledChange CPythonChanges::FromText(const std::string& text)
{
    std::string error;
    // The source label is "change " plus the text, and Parse puts it into its error message.
    std::optional<CScheduledChange> change = CScheduledChange::Parse(text, "change " + text, error);
    if (!change) PythonErrors::RaiseValueError(error);
    return std::move(*change);
}

CScheduledChange CPythonChanges::FromTuple(const py::tuple& items)
{
    // The repr of the tuple becomes the change's source, so a refusal quotes the tuple as the
    // caller wrote it.
    const std::string source = "change " + py::repr(items).cast<std::string>();
    if (items.size() != 5) PythonErrors::RaiseValueError(source + ": a change is (cycle, kind, name, key, value)");
    // The cycle is read as text, so 3 and "3" give the same cycle, and True, written as "1", gives
    // cycle 1.
    const std::optional<std::int32_t> cycle = CScheduledChange::ParseCycle(PythonText::ValueText(items[0]));
    if (!cycle) PythonErrors::RaiseValueError(source + ": the cycle is not a whole number from 0");
    CScheduledChange change;
    change.Cycle = *cycle;
    // Kind, name and key are not checked here; a run checks them later through CheckChanges.
    change.Field = {PythonText::ValueText(items[1]), PythonText::ValueText(items[2]), PythonText::ValueText(items[3])};
    change.Value = PythonText::ValueText(items[4]);
    change.Source = source;
    return change;
}

py::list CPythonChanges::ReadFile(const std::string& path)
{
    std::string error;
    const std::optional<std::vector<CScheduledChange>> read = CChangesFile::Read(path, error);
    if (!read) {
        // A file that cannot be opened is the system's matter; a damaged
        // line is a value.
        std::error_code ec;
        // A path that is not an existing regular file raises OSError; any other failure is taken
        // to be a damaged line and raises ValueError, both with the reader's message.
        if (!std::filesystem::is_regular_file(path, ec)) PythonErrors::RaiseOSError(error);
        PythonErrors::RaiseValueError(error);
    }
    py::list changes;
    for (const CScheduledChange& change : *read) {
        // The cycle is returned as an int and the other four items as str.
        changes.append(py::make_tuple(change.Cycle, change.Field.Kind, change.Field.Name, change.Field.Key,
                                      change.Value));
    }
    return changes;
}
