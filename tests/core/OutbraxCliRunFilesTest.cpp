// outbrax-cli and the files of its runs: runs at once never share files, a
// name given is never silently replaced, every failure to create or write a
// file ends the run with the file's name and the system's reason, and names
// never make paths.

#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "CliRunner.h"
#include "RunLogFile.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// The texts of the log's records; empty when it cannot be read.
std::vector<std::string> LogRecords(const fs::path& log)
{
    // A failed read gives an empty list, so a missing or unreadable log shows up later as a count
    // of zero instead of an exception here.
    return CRunLogFile::ReadRecords(log.string(), 0, 100000).value_or(std::vector<std::string>{});
}

// Counts the records that contain part anywhere in their text; an exact count of one catches a log
// that holds the messages of two runs.
int CountContaining(const std::vector<std::string>& texts, const std::string& part)
{
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& text) { return Contains(text, part); }));
}

// Every file under dir, the model and the run's output excepted.
std::vector<fs::path> FilesOutside(const fs::path& dir, const fs::path& allowed)
{
    std::vector<fs::path> outside;
    // The walk goes into every subfolder, so a file written anywhere below dir is found.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // Folders are skipped, and so is every file named like the copied model, in whatever
        // folder it lies.
        if (!entry.is_regular_file() || entry.path().filename() == "twotowns.obmf") continue;
        // Only files directly in allowed are accepted; a file in a subfolder of allowed still
        // counts as outside.
        if (entry.path().parent_path() != allowed) outside.push_back(entry.path());
    }
    return outside;
}

TEST(OutbraxCliRunFiles, RunsStartedTogetherNeverShareFiles)
{
    constexpr int Runs = 4;
    CScratchDir dir;
    const fs::path model = ExampleCopy(dir);
    // The runs are started at once from one shell, so that they propose
    // the same name in the same second.
    std::string command;
    for (int i = 0; i < Runs; ++i) {
        const std::string out = (dir.Path() / std::to_string(i)).string();
        // Each run goes in a backgrounded subshell that keeps its own stdout and stderr and writes
        // its exit status to a .exit file. No --results is given, so each run picks its default
        // name under dir/Results.
        command += "(" + CliCommandLine({"run", model.string(), "--config", "Baseline", "--seed", "1", "--quiet"}) +
                   " >" + Quoted(out + ".out") + " 2>" + Quoted(out + ".err") + "; echo $? >" + Quoted(out + ".exit") +
                   ") & ";
    }
    // A bare wait returns zero once all the background jobs end, whatever their statuses, so the
    // runs' statuses are checked through the .exit files below.
    ASSERT_EQ(std::system((command + "wait").c_str()), 0);

    std::set<std::string> bases;
    std::string firstResults;
    for (int i = 0; i < Runs; ++i) {
        SCOPED_TRACE(i);
        const fs::path out = dir.Path() / std::to_string(i);
        EXPECT_EQ(ReadFile(out.string() + ".exit"), "0\n") << ReadFile(out.string() + ".err");
        const std::string printed = ReadFile(out.string() + ".out");
        // Stdout must be exactly the results path plus newline; dropping the last five characters
        // (".rpx\n") gives the base shared by the run's three files.
        ASSERT_TRUE(printed.size() > 5 && printed.substr(printed.size() - 5) == ".rpx\n") << printed;
        const std::string base = printed.substr(0, printed.size() - 5);
        bases.insert(base);
        EXPECT_EQ(fs::path(base).parent_path(), dir.Path() / "Results");
        // One whole run in each log, and the same results from the same seed.
        const fs::path log = base + ".log";
        // A size that is not a whole number of records would show two runs writing into one log.
        EXPECT_EQ(fs::file_size(log) % CRunLogFile::RecordSize, 0u);
        const std::vector<std::string> records = LogRecords(log);
        EXPECT_EQ(CountContaining(records, "Model Verify started"), 1);
        EXPECT_EQ(CountContaining(records, "Operational Run Cycle Completed"), 1);
        const std::string results = ReadFile(base + ".rpx");
        if (i == 0) firstResults = results;
        // All runs use seed 1, so the results of every run must match those of the first byte for
        // byte.
        EXPECT_EQ(results, firstResults);
        EXPECT_TRUE(fs::exists(base + ".snap"));
    }
    // Four distinct bases means no two runs were given the same name.
    EXPECT_EQ(bases.size(), static_cast<std::size_t>(Runs));
    // Three files per run (.log, .rpx, .snap), so 12 for 4 runs: no temporary or stray file is
    // left in Results.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "Results"), fs::directory_iterator()), 3 * Runs);
}

TEST(OutbraxCliRunFiles, FilesOfANameGivenAreReplacedOnlyWithOverwrite)
{
    struct Case {
        const char* Existing;
        bool Overwrite;
        int Exit;
    };
    // A file already present under any one of the run's names refuses the run without --overwrite;
    // the last case checks that --overwrite lets it through.
    const Case cases[] = {
        {".log", false, 2},
        {".rpx", false, 2},
        {".snap", false, 2},
        {".rpx", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Existing) + (c.Overwrite ? " with --overwrite" : ""));
        CScratchDir dir;
        const fs::path base = dir.Path() / "out" / "run";
        fs::create_directories(base.parent_path());
        const fs::path existing = base.string() + c.Existing;
        WriteFile(existing, "an earlier run's file");
        std::vector<std::string> extra{"--quiet"};
        if (c.Overwrite) extra.push_back("--overwrite");
        // The checks below expect this run's files under out/run, the name the earlier file was
        // given.
        const CliResult result = RunExample(dir, "run", extra);
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        if (c.Overwrite) {
            EXPECT_EQ(result.Out, base.string() + ".rpx\n");
            // The new results file starts with its "Cycle " header line, so the earlier text is
            // gone, not appended to.
            EXPECT_EQ(ReadFile(existing).rfind("Cycle \n", 0), 0u);
            continue;
        }
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(Contains(result.Err, existing.string())) << result.Err;
        EXPECT_TRUE(Contains(result.Err, "--overwrite")) << result.Err;
        EXPECT_EQ(ReadFile(existing), "an earlier run's file");
        // Only the earlier file is in the folder: the refusal comes before any of the run's files
        // is created.
        EXPECT_EQ(std::distance(fs::directory_iterator(base.parent_path()), fs::directory_iterator()), 1);
    }
}

// The last line of the results file is the end of a whole display cycle;
// returns the number of the last cycle line.
int LastWholeCycle(const std::string& results)
{
    const std::vector<std::string> lines = SplitLines(results);
    int last = -1;
    // A cycle line is one with a ';' but no ','; std::stoi reads the cycle number from its start.
    // Without any such line the result stays -1.
    for (const std::string& line : lines) {
        if (line.find(';') != std::string::npos && line.find(',') == std::string::npos) last = std::stoi(line);
    }
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        // A whole display cycle ends its last line with "; ".
        EXPECT_EQ(lines.back().substr(lines.back().size() - 2), "; ");
    }
    EXPECT_EQ(results.back(), '\n');
    return last;
}

// Whether the program can be run with a file of its own standing for a full
// disk: /dev/full mounted over it in a mount namespace of its own (a link
// would not do, since a run never writes through one).
bool CanMountOverFiles()
{
    // unshare -r maps the current user to root in a new user namespace and -m adds a mount
    // namespace; if running true that way fails, mounting is not possible here. The static keeps
    // the check to once per process.
    static const bool can = std::system("unshare -rm true >/dev/null 2>&1") == 0;
    return can;
}

// Runs the example as RunExample does, but with /dev/full mounted over the
// file full (which must exist) for the run alone.
CliResult RunExampleOnAFullFile(const CScratchDir& dir, const fs::path& full, const std::vector<std::string>& extra)
{
    // In the sh -c script "sh" is $0 and the run file is $1: /dev/full is bind-mounted over it,
    // shift drops $1, and exec runs the rest, the CLI and its arguments. Writes to /dev/full fail
    // with "No space left on device", and the mount vanishes with the namespace, leaving the real
    // file alone.
    std::vector<std::string> words{"/usr/bin/env", "unshare", "-rm", "/bin/sh", "-c",
                                   "mount --bind /dev/full \"$1\" && shift && exec \"$@\"", "sh", full.string(),
                                   OUTBRAX_CLI, "run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed",
                                   "7", "--results", (dir.Path() / "out" / "run").string()};
    words.insert(words.end(), extra.begin(), extra.end());
    return RunProgram(words, dir.Path());
}

TEST(OutbraxCliRunFiles, AFailedWriteEndsTheRunWithTheFileAndTheReason)
{
    struct Case {
        const char* What;
        const char* OnAFullDisk; // the run file that stands on a full disk
        std::vector<Limit> Limits;
        const char* FailedFile;
        const char* Reason;
        bool ResultsKept; // the results hold the cycles run before the failure
    };
    // The two full-disk cases need a mount namespace; the file-size case needs only a resource
    // limit on the run.
    const Case cases[] = {
        {"results on a full disk", ".rpx", {}, "results file", "No space left on device", false},
        {"log on a full disk", ".log", {}, "message log", "No space left on device", false},
        // Verification and the first cycles fit.
        {"log past a file-size limit", nullptr, {{RLIMIT_FSIZE, 50000}}, "message log", "File too large", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path base = dir.Path() / "out" / "run";
        fs::create_directories(base.parent_path());
        std::vector<std::string> extra{"--quiet"};
        // Without a mount namespace these cases are reported as skipped in gtest's style and
        // passed over, rather than failed.
        if (c.OnAFullDisk && !CanMountOverFiles()) {
            std::cout << "[ SKIPPED  ] " << c.What << ": no mount namespace to stand for a full disk\n";
            continue;
        }
        if (c.OnAFullDisk) {
            // The bind mount needs an existing file to cover, and with that file present the run
            // would be refused unless --overwrite is given.
            WriteFile(base.string() + c.OnAFullDisk, "");
            extra.push_back("--overwrite");
        }
        const CliResult result = c.OnAFullDisk ? RunExampleOnAFullFile(dir, base.string() + c.OnAFullDisk, extra)
                                               : RunExample(dir, "run", extra, c.Limits);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        // The expected path is picked from the failed file's name: the message log is .log, the
        // results file .rpx.
        const std::string failedPath = base.string() + (std::string(c.FailedFile) == "message log" ? ".log" : ".rpx");
        const std::string message = std::string(c.FailedFile) + " " + failedPath + ": " + c.Reason;
        EXPECT_TRUE(Contains(result.Err, message)) << result.Err;
        EXPECT_FALSE(Contains(result.Err, "Run completed")) << result.Err;
        if (std::string(c.FailedFile) == "results file") {
            // The log still works: it says why the run stopped, and stopped early.
            const std::vector<std::string> records = LogRecords(base.string() + ".log");
            // The results file failed but the log did not, so the log holds the error exactly
            // once.
            EXPECT_EQ(CountContaining(records, "*Error: Run stopped: cannot write the " + message), 1);
            // A run of all its 90 cycles would log this completion record; its absence shows the
            // run stopped early.
            EXPECT_EQ(CountContaining(records, "Operational Run Cycle Completed for: Baseline Total cycles: 90"), 0);
        }
        if (c.ResultsKept) {
            // The results that were written must end on a whole display cycle, strictly between
            // cycle 0 and cycle 90.
            const int last = LastWholeCycle(ReadFile(base.string() + ".rpx"));
            EXPECT_GT(last, 0);
            EXPECT_LT(last, 90);
        }
    }
}

TEST(OutbraxCliRunFiles, ASnapshotPastAFileSizeLimitFailsTheRun)
{
    // A one-cycle run logs less than its snapshot holds: a limit between
    // the two lets everything but the snapshot be written.
    CScratchDir dir;
    // One cycle with a display interval of one keeps the log small and the snapshot the larger
    // file.
    SetFirstValue(ExampleCopy(dir), "NumberOfCyclesForRun", "1");
    SetFirstValue(ExampleCopy(dir), "DisplayInterval", "1");
    // An unlimited run of the same model measures the sizes of its log and snapshot under the name
    // "measured".
    ASSERT_EQ(RunExample(dir, "measured", {"--quiet"}).Exit, 0);
    const std::uintmax_t logBytes = fs::file_size(dir.Path() / "out" / "measured.log");
    const std::uintmax_t snapshotBytes = fs::file_size(dir.Path() / "out" / "measured.snap");
    // The midpoint lies between the two sizes; with a 3000-byte log and a 20000-byte snapshot,
    // say, the limit is 11500.
    const std::uintmax_t limit = (logBytes + snapshotBytes) / 2;
    // The log takes one more record: why the snapshot is missing.
    ASSERT_LT(logBytes + CRunLogFile::RecordSize, limit);
    ASSERT_GT(snapshotBytes, limit);

    const CliResult result = RunExample(dir, "limited", {"--quiet"}, {{RLIMIT_FSIZE, limit}});
    EXPECT_EQ(result.Exit, 2) << result.Err;
    EXPECT_EQ(result.Out, "");
    const std::string snapshot = (dir.Path() / "out" / "limited.snap").string();
    const std::string message = "Cannot save the model to " + snapshot + ": File too large";
    EXPECT_TRUE(Contains(result.Err, message)) << result.Err;
    EXPECT_FALSE(Contains(result.Err + result.Out, "Run completed")) << result.Err;
    // A snapshot that could not be written whole leaves no partial file under its name.
    EXPECT_FALSE(fs::exists(snapshot));
    const std::vector<std::string> records = LogRecords(dir.Path() / "out" / "limited.log");
    ASSERT_FALSE(records.empty());
    // The error is the log's last record, written after the failed save.
    EXPECT_TRUE(Contains(records.back(), "*Error: " + message)) << records.back();
}

TEST(OutbraxCliRunFiles, ASnapshotNameThatIsAFolderFailsTheRunWithoutSayingItCompleted)
{
    CScratchDir dir;
    const fs::path snapshot = dir.Path() / "out" / "run.snap";
    // A folder stands where the snapshot would go; --overwrite gets the run past the check for
    // existing names, up to the save itself.
    fs::create_directories(snapshot);
    const CliResult result = RunExample(dir, "run", {"--quiet", "--overwrite"});
    EXPECT_EQ(result.Exit, 2) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(Contains(result.Err, "Cannot save the model to " + snapshot.string() + ": Is a directory"))
        << result.Err;
    EXPECT_FALSE(Contains(result.Err, "Run completed")) << result.Err;
    // The save did not write into the folder either.
    EXPECT_TRUE(fs::is_empty(snapshot));
    // No half-made snapshot is left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(snapshot.parent_path()), fs::directory_iterator()), 3);
}

TEST(OutbraxCliRunFiles, FilesThatCannotBeCreatedAreNamedWithTheReason)
{
    struct Case {
        const char* What;
        // Arrange prepares dir and returns the arguments it needs added to the run.
        std::function<std::vector<std::string>(const fs::path& dir)> Arrange; // extra arguments
        std::vector<std::string> InMessage;
    };
    const Case cases[] = {
        {"results file is a folder",
         [](const fs::path& dir) {
             // The results name is a folder; --overwrite takes the run past the existing-name
             // check to the creation of the file.
             fs::create_directories(dir / "out" / "run.rpx");
             return std::vector<std::string>{"--results", (dir / "out" / "run").string(), "--overwrite"};
         },
         {"Run aborted: cannot create the results file ", "/out/run.rpx: Is a directory"}},
        {"Results is a file",
         [](const fs::path& dir) {
             // A plain file named Results keeps the default results folder from being made, so the
             // default log under it fails with "Not a directory".
             WriteFile(dir / "Results", "");
             return std::vector<std::string>{};
         },
         {"Unable to open current log file: OutbraxError.log\n", "Cannot create the message log ",
          "/Results/twotowns-Baseline_GMT-", ".log: Not a directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        // No --seed or --results is passed; the second case relies on the default name under
        // Results.
        std::vector<std::string> args{"run", ExampleCopy(dir).string(), "--config", "Baseline", "--quiet"};
        const std::vector<std::string> extra = c.Arrange(dir.Path());
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        for (const std::string& part : c.InMessage) EXPECT_TRUE(Contains(result.Err, part)) << result.Err;
        EXPECT_FALSE(Contains(result.Err, "Run completed")) << result.Err;
    }
}

TEST(OutbraxCliRunFiles, ARunAbortedForWantOfMemoryNeverSaysItCompleted)
{
    CScratchDir dir;
    // Two billion hosts are far more than the memory a run can get.
    SetFirstValue(ExampleCopy(dir), "Population", "2000000000");
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer's shadow memory cannot live under a limit of address
    // space; the run's own check of the memory available stops it alike.
    const std::vector<Limit> limits;
#else
    // Half a gigabyte of address space: far less than the hosts need.
    const std::vector<Limit> limits{{RLIMIT_AS, 500'000'000}};
#endif
    // The run must refuse before writing anything, with no results path on stdout.
    const CliResult result = RunExample(dir, "run", {"--quiet"}, limits);
    EXPECT_EQ(result.Exit, 2) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(Contains(result.Err, "Run aborted: there is not enough memory")) << result.Err;
    EXPECT_FALSE(Contains(result.Err, "Run completed")) << result.Err;
}

TEST(OutbraxCliRunFiles, AFolderGivenForAFileIsNamedAsSuch)
{
    struct Case {
        const char* What;
        std::function<std::vector<std::string>(const fs::path& folder, const fs::path& dir)> Args;
    };
    // Each subcommand that reads a model or a log is given a folder and must name it as a folder.
    const Case cases[] = {
        {"log", [](const fs::path& folder, const fs::path&) { return std::vector<std::string>{"log", folder}; }},
        {"resave",
         [](const fs::path& folder, const fs::path& dir) {
             return std::vector<std::string>{"resave", folder, (dir / "o.obmf").string()};
         }},
        {"replay of a folder",
         [](const fs::path& folder, const fs::path&) {
             return std::vector<std::string>{"replay", folder, ModelFileFixture::ExampleModel().string()};
         }},
        {"run of a folder",
         [](const fs::path& folder, const fs::path&) {
             return std::vector<std::string>{"run", folder, "--config", "Baseline"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        // The folder has a model's extension, so the extension alone cannot tell it apart from a
        // file.
        const fs::path folder = dir.Path() / "a-folder.obmf";
        fs::create_directory(folder);
        const CliResult result = RunCli(c.Args(folder, dir.Path()), dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_TRUE(Contains(result.Err, folder.string() + ": it is a folder, not a file\n")) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

TEST(OutbraxCliRunFiles, ConfigurationNamesNeverMakePaths)
{
    // Names that climb folders, contain a slash, are just ".." or carry a control character.
    const char* names[] = {"../../../escaped", "a/b", "..", "bell\aname"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CScratchDir dir;
        const fs::path model = ExampleCopy(dir);
        // The Baseline configuration is renamed, and the run is then asked for it by its new name.
        WriteFile(model, ModelFileFixture::ReplaceLine(ReadFile(model), "\t\t\t<Name>Baseline</Name>",
                                                      std::string("\t\t\t<Name>") + name + "</Name>"));
        const CliResult result = RunCli({"run", model.string(), "--config", name, "--seed", "1", "--quiet"}, dir);
        ASSERT_EQ(result.Exit, 0) << result.Err;
        // result.Out ends with ".rpx\n", but the trailing newline is only in the file name, so
        // parent_path is still the folder of the results.
        EXPECT_EQ(fs::path(result.Out).parent_path(), dir.Path() / "Results") << result.Out;
        // Apart from the model, every file written lies directly in Results; no name led into
        // another folder.
        EXPECT_EQ(FilesOutside(dir.Path(), dir.Path() / "Results"), std::vector<fs::path>{});
    }
}


bool IsWritable(const fs::path& path)
{
    // Checks the owner's write bit of the file the path resolves to, so a target whose permissions
    // a run changed would show here.
    return (fs::status(path).permissions() & fs::perms::owner_write) != fs::perms::none;
}

TEST(OutbraxCliRunFiles, RunFilesAreNeverWrittenThroughLinks)
{
    struct Case {
        const char* Linked; // the run file that is a link to a file elsewhere
        bool Overwrite;
    };
    const Case cases[] = {{".log", false}, {".rpx", false}, {".snap", false},
                          {".log", true},  {".rpx", true},  {".snap", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Linked) + (c.Overwrite ? " with --overwrite" : ""));
        CScratchDir dir;
        const fs::path base = dir.Path() / "out" / "run";
        fs::create_directories(base.parent_path());
        fs::create_directories(dir.Path() / "elsewhere");
        const fs::path target = dir.Path() / "elsewhere" / "precious";
        WriteFile(target, "someone else's file");
        const fs::path link = base.string() + c.Linked;
        // The link points to a file outside the run's folder whose text must survive.
        fs::create_symlink(target, link);
        std::vector<std::string> extra{"--quiet"};
        if (c.Overwrite) extra.push_back("--overwrite");

        const CliResult result = RunExample(dir, "run", extra);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(Contains(result.Err, link.string() + " is a symbolic link")) << result.Err;
        // Neither the text of the target nor its write permission changed.
        EXPECT_EQ(ReadFile(target), "someone else's file");
        EXPECT_TRUE(IsWritable(target));
        // Nothing else was written: the link is all there is.
        EXPECT_EQ(std::distance(fs::directory_iterator(base.parent_path()), fs::directory_iterator()), 1);
    }
}

TEST(OutbraxCliRunFiles, AResultsFolderThatIsALinkIsRefused)
{
    CScratchDir dir;
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    // The default results folder is itself a link to another folder.
    fs::create_directory_symlink(elsewhere, dir.Path() / "Results");
    const CliResult result =
        RunCli({"run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed", "1", "--quiet"}, dir);
    EXPECT_EQ(result.Exit, 2) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(Contains(result.Err, (dir.Path() / "Results").string() + " is a symbolic link")) << result.Err;
    // Nothing was written through the linked folder.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(OutbraxCliRunFiles, ARunNeverWritesOverItsModel)
{
    struct Case {
        const char* ModelName; // the model, named as a file of the run would be
        bool HardLink;         // the model is run/x.snap's other name instead
        bool Overwrite;
    };
    const Case cases[] = {
        {"x.snap", false, true}, {"x.log", false, true}, {"x.rpx", false, true},
        {"x.snap", false, false}, {"model.obmf", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ModelName) + (c.HardLink ? " hard-linked" : "") +
                     (c.Overwrite ? " with --overwrite" : ""));
        CScratchDir dir;
        const fs::path model = dir.Path() / c.ModelName;
        fs::copy_file(ModelFileFixture::ExampleModel(), model);
        // x.snap and model.obmf are then two names of one file.
        if (c.HardLink) fs::create_hard_link(model, dir.Path() / "x.snap");
        const std::string before = ReadFile(model);
        std::vector<std::string> args{"run", model.string(), "--config", "Baseline", "--results",
                                      (dir.Path() / "x").string(), "--quiet"};
        // The case without --overwrite still reports the model, not just an existing file.
        if (c.Overwrite) args.push_back("--overwrite");

        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(Contains(result.Err, "is the model being run")) << result.Err;
        EXPECT_EQ(ReadFile(model), before);
        EXPECT_TRUE(IsWritable(model));
    }
}

TEST(OutbraxCliRunFiles, AResultsNameThatNamesAFolderIsRefused)
{
    // Names that end in a slash, "." or ".." name a folder, not a base for file names.
    for (const char* name : {"outdir/", "outdir/.", "outdir/..", ".", ".."}) {
        SCOPED_TRACE(name);
        CScratchDir dir;
        fs::create_directories(dir.Path() / "outdir");
        const std::string base = (dir.Path() / name).string();
        const CliResult result =
            RunCli({"run", ExampleCopy(dir).string(), "--config", "Baseline", "--results", base, "--quiet"}, dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(Contains(result.Err, "--results " + base + " names a folder")) << result.Err;
        // No hidden ".log" in the folder, no "..log" beside it.
        EXPECT_EQ(FilesOutside(dir.Path(), dir.Path() / "nowhere"), std::vector<fs::path>{});
    }
}

TEST(OutbraxCliRunFiles, ALogThatCannotBeMadeLeavesNoFolderBehind)
{
    struct Case {
        const char* What;
        std::function<std::string(const fs::path& dir)> Base; // after arranging
        const char* Reason;
    };
    const Case cases[] = {
        {"log name is a folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "b.log");
             return (dir / "b").string();
         },
         "Is a directory"},
        {"log name too long in folders to be made",
         [](const fs::path& dir) { return (dir / "new" / "sub" / std::string(300, 'n')).string(); },
         "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path model = ExampleCopy(dir);
        // The set is taken after the model is copied and again after Base arranges the folder, so
        // what Base makes is part of "before".
        std::set<fs::path> before;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) before.insert(entry.path());
        const std::string base = c.Base(dir.Path());
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) before.insert(entry.path());

        const CliResult result =
            RunCli({"run", model.string(), "--config", "Baseline", "--results", base, "--overwrite", "--quiet"}, dir);
        EXPECT_EQ(result.Exit, 2) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(Contains(result.Err, "Cannot create the message log " + base + ".log: " + c.Reason)) << result.Err;
        std::set<fs::path> after;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) after.insert(entry.path());
        // Folders made on the way to the log are not left behind after the failure.
        EXPECT_EQ(after, before);
    }
}

TEST(OutbraxCliRunFiles, ALongConfigurationNameFitsTheDefaultName)
{
    struct Case {
        const char* What;
        std::string Name;
        std::size_t LetterBytes;
    };
    std::string accents;
    for (int i = 0; i < 150; ++i) accents += "\xC3\xA9"; // é: two bytes each
    // 300 one-byte letters and 150 two-byte letters both make a 300-byte name, too long for a
    // 255-byte file name.
    const Case cases[] = {{"300 letters", std::string(300, 'c'), 1}, {"300 bytes of two-byte letters", accents, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path model = ExampleCopy(dir);
        WriteFile(model, ModelFileFixture::ReplaceLine(ReadFile(model), "\t\t\t<Name>Baseline</Name>",
                                                      "\t\t\t<Name>" + c.Name + "</Name>"));
        // Twice in a row: the second run may need a numbered name.
        for (int run = 0; run < 2; ++run) {
            // The second run may come in the same second and need a numbered name, which must
            // still fit.
            const CliResult result = RunCli({"run", model.string(), "--config", c.Name, "--seed", "1", "--quiet"}, dir);
            ASSERT_EQ(result.Exit, 0) << result.Err;
        }
        for (const auto& entry : fs::directory_iterator(dir.Path() / "Results")) {
            const std::string name = entry.path().filename().string();
            // Each file name fits 255 bytes.
            EXPECT_LE(name.size(), 255u);
            // The configuration's part is a whole number of its letters.
            const std::size_t start = std::string("twotowns-").size();
            // The configuration's part runs from after "twotowns-" to "_GMT-"; with two-byte
            // letters its length must be even so no letter is cut in half.
            const std::size_t part = name.find("_GMT-") - start;
            EXPECT_EQ(part % c.LetterBytes, 0u) << name;
            // The part is a prefix of the name, and keeping more than 150 bytes shows it was
            // shortened only as far as needed.
            EXPECT_EQ(name.substr(start, part), c.Name.substr(0, part)) << name;
            EXPECT_GT(part, 150u) << name;
        }
    }
}

} // namespace
