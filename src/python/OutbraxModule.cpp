// The Python module `outbrax`: load, change, save and run models, and read
// their results, through the classes that the desktop program and
// `outbrax-cli` use.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "EnsembleCall.h"
#include "EnsembleResult.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "PythonChanges.h"
#include "PythonModel.h"
#include "PythonRun.h"
#include "PythonText.h"
#include "ResultsReading.h"
#include "RunResult.h"
#include "VerificationRefusal.h"

namespace py = pybind11;

namespace {

// Backs Model.run by packing the Python arguments into CPythonRun::Options and handing them to
// CPythonRun::Run. The changes are converted before Run is called, so a malformed change raises
// ValueError before the configuration is looked up or any file is made.
CRunResult RunModel(CPythonModel& model, const std::string& config, std::optional<std::uint32_t> seed,
                    std::optional<std::string> results, const py::iterable& changes, bool overwrite, bool yes)
{
    CPythonRun::Options options;
    options.Configuration = config;
    options.Seed = seed;
    // The optional is taken by value, so it is moved into the options rather than copied again.
    options.Results = std::move(results);
    options.Overwrite = overwrite;
    options.AnswerYes = yes;
    // The iterable is walked here, while Python's lock is still held and its items can safely be
    // inspected and converted to text.
    options.Changes = CPythonChanges::Read(changes);
    return CPythonRun::Run(model, options);
}

// Backs read_results. With a loaded Model, its document and path in memory are used, so unsaved
// changes to the model count. With anything else, str() of the object is taken as a file path and
// that file is loaded just for this read.
py::object ReadResults(const std::string& rpx, const py::object& model)
{
    // A pathlib.Path or any other non-Model object falls through to the str() branch below.
    if (py::isinstance<CPythonModel>(model)) {
        const CPythonModel& loaded = model.cast<const CPythonModel&>();
        return ResultsReading::Read(rpx, loaded.Document(), loaded.Path());
    }
    const std::string path = py::str(model).cast<std::string>();
    // Load raises OSError when the file cannot be read; the shared_ptr keeps the document alive
    // until Read has returned.
    const std::shared_ptr<CPythonModel> loaded = CPythonModel::Load(path);
    return ResultsReading::Read(rpx, loaded->Document(), path);
}

// Registers VerificationError as a Python exception class and a translator that turns a thrown
// CVerificationRefusal into an instance of it carrying the findings and log path.
void DefineVerificationError(py::module_& m)
{
    // Static, so the exception object outlives this function and the translator lambda can refer
    // to it without capturing anything.
    static py::exception<CVerificationRefusal> error(m, "VerificationError");
    error.doc() = "The model check refused the run.\n\n"
                  "str(error) is the message the run showed; .findings lists what the check found, each line as\n"
                  "the log shows it; .log_path is the run's log (None when it was kept in memory).";
    // The translator only catches CVerificationRefusal; any other exception leaves the lambda and
    // pybind11 tries its next translator, so ValueError, OSError and the rest pass through
    // untouched.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            // A null exception pointer has nothing to translate and is ignored.
            if (thrown) std::rethrow_exception(thrown);
        } catch (const CVerificationRefusal& refusal) {
            // The class is called with the refusal's message, so str(error) in Python gives
            // exactly that message.
            py::object instance = py::handle(error.ptr())(refusal.what());
            instance.attr("findings") = py::cast(refusal.Findings);
            // An empty LogPath means the log was kept in memory, which Python sees as None.
            instance.attr("log_path") = refusal.LogPath.empty() ? py::none() : py::cast(refusal.LogPath);
            // Raising the built instance itself, not just the class and a string, keeps the
            // findings and log_path attributes set above.
            PyErr_SetObject(error.ptr(), instance.ptr());
        }
    });
}

// Exposes CRunResult to Python as the read-only class Result; its attributes are filled by
// CPythonRun::Outcome.
void DefineResult(py::module_& m)
{
    py::class_<CRunResult>(m, "Result", "What a run gave: its seed, the files it wrote, its totals and messages.")
        .def_readonly("seed", &CRunResult::Seed, "The seed the run's random generator started from.")
        .def_readonly("log_path", &CRunResult::LogPath, "The run's message log; None when it wrote none.")
        .def_readonly("results_path", &CRunResult::ResultsPath, "The run's results file (.rpx); None when it wrote none.")
        .def_readonly("snapshot_path", &CRunResult::SnapshotPath,
                      "The snapshot of the model as it ran (.snap); None when it wrote none.")
        .def_readonly("totals", &CRunResult::Totals,
                      "A pandas DataFrame of the totals of each display cycle: columns cycle, day (the cycle over\n"
                      "the configuration's cycles a day), area, and one per stage (living, incubating, prodromal,\n"
                      "manifestation, chronic, disease_dead, immune, removed); for each cycle a row per area of the\n"
                      "configuration, then one for \"All areas\": the rows `outbrax-cli replay` prints.")
        .def_readonly("messages", &CRunResult::Messages,
                      "A pandas DataFrame of the run's log: columns time (UTC), kind (Error, Warning, Info,\n"
                      "MarkedInfo, or empty) and text, a row per record. Of a run that wrote no log file, the\n"
                      "first and the last 10000 records, with a record that says how many between them went.")
        .def("__repr__", [](const CRunResult& result) {
            // Shows only the seed and the results path; a run that kept no results file shows
            // results_path=None.
            return "<outbrax.Result seed=" + std::to_string(result.Seed) +
                   " results_path=" + (result.ResultsPath ? *result.ResultsPath : std::string("None")) + ">";
        });
}

// Binds CPythonModel as outbrax.Model; load, save, get, fields and set are forwarded to its
// methods and run goes to RunModel.
void DefineModel(py::module_& m)
{
    // The holder is shared_ptr because Load returns one, so Python and the C++ side share
    // ownership of the same model.
    py::class_<CPythonModel, std::shared_ptr<CPythonModel>>(
        m, "Model",
        "A model: its definitions of diseases, locations, groups, responses, vectors, areas and run\n"
        "configurations. Fields are named as `outbrax-cli ensemble --set` names them: KIND, the record's NAME\n"
        "and KEY (the model file's key; see docs/python.md).")
        .def_static("load", &CPythonModel::Load, py::arg("path"),
                    "Loads a model file (.obmf, or a run's .snap). Raises OSError when it cannot be read.")
        .def("save", &CPythonModel::Save, py::arg("path"),
             "Saves the model to path, which becomes the model's path. Raises OSError when it cannot be written.")
        .def("__repr__", [](const CPythonModel& model) { return "<outbrax.Model " + model.Path() + ">"; })
        .def_property_readonly("path", &CPythonModel::Path,
                               "The absolute path of the model's file (where it was loaded from or last saved).")
        .def("names", &CPythonModel::Names, py::arg("kind"),
             "The names of the records of a kind (Disease, Location, Group, Response, Vector, Area or\n"
             "RunConfiguration), in model order. Raises ValueError for another kind.")
        .def("get", &CPythonModel::Get, py::arg("kind"), py::arg("name"), py::arg("key"),
             "The value of a field as the model file writes it (a str). Raises ValueError, saying why, when the\n"
             "model has no such kind, record or key.")
        .def(
            "fields",
            [](const CPythonModel& model) {
                // The vector of label/value pairs becomes a dict; Python dicts keep insertion
                // order, so model order survives. If a label were to repeat, the later value would
                // replace the earlier one in the earlier position.
                py::dict fields;
                for (const auto& [field, value] : model.Fields()) fields[py::str(field)] = value;
                return fields;
            },
            "Every field that set() can name, as a dict from \"KIND:NAME:KEY\" to the value the model file\n"
            "writes, in model order.")
        .def(
            "set",
            [](CPythonModel& model, const std::string& kind, const std::string& name, const std::string& key,
               const py::object& value) { return model.Set(kind, name, key, PythonText::ValueText(value)); },
            py::arg("kind"), py::arg("name"), py::arg("key"), py::arg("value"),
            "Sets a field as `outbrax-cli ensemble --set` does and returns the value as the model file writes\n"
            "it. value is a str, or a number or bool (written as str() gives it; True and False as 1 and 0).\n"
            "Of a run configuration only NumberOfCyclesForRun, NumberOfCyclesPerDay and DisplayInterval can be\n"
            "set. Raises ValueError with the reason when the field is unknown or cannot hold the value.")
        .def("run", &RunModel, py::arg("config"), py::arg("seed") = py::none(), py::arg("results") = py::none(),
             py::arg("changes") = py::list(), py::kw_only(), py::arg("overwrite") = false, py::arg("yes") = false,
             "Runs the configuration named config as `outbrax-cli run` does and returns a Result.\n\n"
             "seed: the random generator's seed (default: the time, as outbrax-cli takes it).\n"
             "results: a base name BASE; the run writes BASE.log, BASE.rpx and BASE.snap (the folders are made\n"
             "when missing; existing files are replaced only with overwrite=True). Without it the run writes\n"
             "nothing that stays: the log is kept in memory and the results file is removed.\n"
             "changes: scheduled changes, each a str \"CYCLE:KIND:NAME:KEY=VALUE\" or a tuple\n"
             "(cycle, kind, name, key, value), as `outbrax-cli run --change` takes them (see read_changes).\n"
             "yes: run despite fixable findings of the model check (they are fixed in the model).\n\n"
             "Raises ValueError for an unknown configuration or a change refused, VerificationError when the\n"
             "model check refuses the run, OSError when its files cannot be written. Ctrl+C stops the run\n"
             "within its cycle; KeyboardInterrupt is raised once it has closed its files. Python's lock is\n"
             "released while the run goes. The model keeps the state it ran in (changes included).");
}

// Binds EnsembleResult and the module function ensemble; all argument checking happens in
// EnsembleCall.
void DefineEnsemble(py::module_& m)
{
    // The attributes are read-only copies of what EnsembleCall::Run filled in.
    py::class_<CEnsembleResult>(m, "EnsembleResult", "What an ensemble gave: its seed, folder, points and summary.")
        .def_readonly("seed", &CEnsembleResult::Seed, "The seed of replicate 0; replicate i ran with seed + i.")
        .def_readonly("folder", &CEnsembleResult::Folder, "The ensemble's folder.")
        .def_readonly("points", &CEnsembleResult::Points, "points.csv as a DataFrame: the values of each point.")
        .def_readonly("summary", &CEnsembleResult::Summary,
                      "summary.csv as a DataFrame: mean, median, 5 % and 95 % quantiles of each stage by point,\n"
                      "cycle and area.");
    // seed, jobs, out and sets are taken as plain Python objects, so that EnsembleCall::Arguments
    // can accept None and the alternative forms the docstring lists and convert them itself.
    m.def(
        "ensemble",
        [](const py::object& model, const std::string& config, std::size_t runs, const py::object& seed,
           const py::object& jobs, const py::object& out, const py::object& sets, const py::iterable& changes,
           bool logs, bool yes) {
            // The arguments are gathered and checked first and only then run, so a bad argument
            // fails before any replicate starts.
            return EnsembleCall::Run(
                EnsembleCall::Arguments(model, config, runs, seed, jobs, out, sets, changes, logs, yes));
        },
        py::arg("model"), py::arg("config"), py::arg("runs"), py::kw_only(), py::arg("seed") = py::none(),
        py::arg("jobs") = py::none(), py::arg("out") = py::none(), py::arg("sets") = py::none(),
        py::arg("changes") = py::list(), py::arg("logs") = false, py::arg("yes") = false,
        "Runs `outbrax-cli ensemble` (the same code) and returns an EnsembleResult.\n\n"
        "model: a Model (its file is run as last saved) or a model file's path. runs: replicates per point.\n"
        "seed, jobs, out: as --seed, --jobs, --out. sets: the swept fields, a dict from \"KIND:NAME:KEY\" to a\n"
        "list of values, or strings \"KIND:NAME:KEY=V1,V2\" as --set takes them. changes: as for Model.run,\n"
        "made in every replicate. logs, yes: as --logs, --yes.\n\n"
        "Raises RuntimeError with what the command said when it refused or failed, KeyboardInterrupt when\n"
        "Ctrl+C stopped it. Python's lock is released while it runs.");
}

} // namespace

// Registers the exception, the result classes and Model first, then binds read_results and
// read_changes directly to C++ functions.
PYBIND11_MODULE(outbrax, m)
{
    m.doc() = "Outbrax models, runs and results from Python (see docs/python.md).";
    DefineVerificationError(m);
    DefineResult(m);
    DefineModel(m);
    DefineEnsemble(m);
    // The model argument may be a Model or a path; see ReadResults for how each is handled.
    m.def("read_results", &ReadResults, py::arg("rpx"), py::arg("model"),
          "Reads a run's results file (.rpx) back against its model (a Model or a model file's path) and\n"
          "returns its totals as the DataFrame Result.totals gives (the rows `outbrax-cli replay` prints).\n"
          "Raises OSError when the file cannot be read, ValueError when it names no configuration of the model.");
    // Returns a list of tuples in exactly the shape that Model.run's changes argument accepts, so
    // a read file can be passed straight through.
    m.def("read_changes", &CPythonChanges::ReadFile, py::arg("path"),
          "Reads a changes file (CSV with the header cycle,kind,name,key,value, as `outbrax-cli run --changes`\n"
          "takes it) and returns its changes as tuples (cycle, kind, name, key, value) for Model.run.\n"
          "Raises OSError when it cannot be read, ValueError when a line is damaged.");
}
