/*
 * Turns a Python call into the ensemble command's argument list, runs the command in process with
 * its output and errors captured, and gives back its seed and folder together with the folder's
 * two CSV files read by pandas. Arguments builds the list and Run consumes it. Run takes its
 * results only from the captured output, whose first line is read as "seed S" and whose last line
 * is taken as the folder.
 */
#include "EnsembleCall.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "EnsembleCommand.h"
#include "PythonModel.h"
#include "PythonText.h"

namespace py = pybind11;

namespace {


// Only trailing line feeds and spaces are stripped, so the last output line can be found and an
// error message ends without a blank line.
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The seed of "seed S", the first line of the output.
std::uint32_t SeedOf(const std::string& output)
{
    std::istringstream lines(output);
    std::string word;
    std::uint32_t seed = 0;
    // When the first line does not read as a word followed by a number, seed stays 0.
    lines >> word >> seed;
    return seed;
}

// The folder: the last line of the output.
std::string FolderOf(const std::string& output)
{
    const std::string text = Trimmed(output);
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

// A swept value list: the values of a list or tuple joined by commas, or
// one value.
std::string ValueList(py::handle values)
{
    // A str is neither a list nor a tuple, so "0.1,0.2" passes through whole as one value.
    if (!py::isinstance<py::list>(values) && !py::isinstance<py::tuple>(values)) return PythonText::ValueText(values);
    std::string text;
    for (const py::handle value : values) text += (text.empty() ? "" : ",") + PythonText::ValueText(value);
    return text;
}

// A change as --change takes it.
std::string ChangeText(py::handle change)
{
    if (!py::isinstance<py::tuple>(change)) return PythonText::ValueText(change);
    const py::tuple items = change.cast<py::tuple>();
    // The five items are joined as CYCLE:KIND:NAME:KEY=VALUE, each spelled by ValueText.
    if (items.size() != 5) throw py::value_error("a change is (cycle, kind, name, key, value)");
    return PythonText::ValueText(items[0]) + ":" + PythonText::ValueText(items[1]) + ":" +
           PythonText::ValueText(items[2]) + ":" + PythonText::ValueText(items[3]) + "=" +
           PythonText::ValueText(items[4]);
}

} // namespace

namespace EnsembleCall {

std::vector<std::string> Arguments(const py::object& model, const std::string& config, std::size_t runs,
                                   const py::object& seed, const py::object& jobs, const py::object& out,
                                   const py::object& sets, const py::iterable& changes, bool logs, bool yes)
{
    const std::string path = py::isinstance<CPythonModel>(model) ? model.cast<const CPythonModel&>().Path()
                                                                  : PythonText::ValueText(model);
    // The options follow in a fixed order: seed, jobs and out, then each --set and each --change,
    // then the two flags.
    std::vector<std::string> args{path, "--config", config, "--runs", std::to_string(runs)};
    const auto option = [&args](const char* name, const py::object& value) {
        // None leaves the option out of the command line entirely.
        if (value.is_none()) return;
        args.push_back(name);
        args.push_back(PythonText::ValueText(value));
    };
    option("--seed", seed);
    option("--jobs", jobs);
    option("--out", out);
    if (py::isinstance<py::dict>(sets)) {
        for (const auto& [field, values] : sets.cast<py::dict>()) {
            args.push_back("--set");
            args.push_back(PythonText::ValueText(field) + "=" + ValueList(values));
        }
    } else if (py::isinstance<py::str>(sets)) {
        args.push_back("--set");
        args.push_back(sets.cast<std::string>());
    } else if (!sets.is_none()) {
        for (const py::handle set : sets.cast<py::iterable>()) {
            args.push_back("--set");
            args.push_back(PythonText::ValueText(set));
        }
    }
    for (const py::handle change : changes) {
        args.push_back("--change");
        args.push_back(ChangeText(change));
    }
    if (logs) args.push_back("--logs");
    if (yes) args.push_back("--yes");
    return args;
}

CEnsembleResult Run(const std::vector<std::string>& args)
{
    std::ostringstream output;
    std::ostringstream errors;
    EnsembleCommand::Io io;
    io.Out = &output;
    io.Err = &errors;
    int status = 0;
    {
        // The lock is released only around the command and is taken back at the end of this block,
        // before pandas is imported or any Python error is raised.
        py::gil_scoped_release release;
        try {
            status = EnsembleCommand::Run(args, io);
        } catch (...) {
            status = -1;
            errors << "the ensemble ended with an unexpected error\n";
        }
    }
    // 128 + SIGINT is the status for a run that Ctrl+C stopped, and it becomes KeyboardInterrupt
    // rather than RuntimeError.
    if (status == 128 + SIGINT) {
        PyErr_SetNone(PyExc_KeyboardInterrupt);
        throw py::error_already_set();
    }
    if (status != 0) throw std::runtime_error(Trimmed(errors.str()));
    CEnsembleResult result;
    result.Seed = SeedOf(output.str());
    result.Folder = FolderOf(output.str());
    const py::object readCsv = py::module_::import("pandas").attr("read_csv");
    const std::filesystem::path folder(result.Folder);
    result.Points = readCsv((folder / "points.csv").string());
    result.Summary = readCsv((folder / "summary.csv").string());
    return result;
}

} // namespace EnsembleCall
