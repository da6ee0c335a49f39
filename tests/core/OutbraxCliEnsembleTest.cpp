// `outbrax-cli ensemble` as a user runs it: what it writes does not depend
// on how many replicates run at once, each replicate is the run that
// `outbrax-cli run` gives for its seed, and what cannot run is refused
// before anything does.

#include <gtest/gtest.h>

#include "CliRunner.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// Two --set options: the first gives two values and so two points, the second one value shared by
// both. This yields the two rows of points.csv and the folders point-1 and point-2.
const std::vector<std::string> Sweep = {"--set", "Disease:Grippe:ContactCasualAirborne=0.01,0.6", "--set",
                                        "RunConfiguration:Baseline:NumberOfCyclesForRun=15"};

// Builds an ensemble of three replicates from seed 40 with the given job count and output folder,
// then appends the sweep. Replicate r of each point runs with seed 40 + r, as the single runs in
// the first test show.
std::vector<std::string> EnsembleArguments(const CScratchDir& dir, const fs::path& out, const std::string& jobs)
{
    std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "3",
                                  "--seed", "40", "--jobs", jobs, "--out", out.string()};
    args.insert(args.end(), Sweep.begin(), Sweep.end());
    return args;
}

// Runs the ensemble from the scratch folder and returns its exit code, standard output and
// standard error.
CliResult RunEnsemble(const CScratchDir& dir, const fs::path& out, const std::string& jobs)
{
    return RunCli(EnsembleArguments(dir, out, jobs), dir);
}

// A --set of key with count values, all the same.
std::vector<std::string> ManyValues(const std::string& key, std::size_t count)
{
    // A count of 3 gives "0.5,0.5,0.5". A count of 0 still gives the single value "0.5", since the
    // loop only appends.
    std::string values = "0.5";
    for (std::size_t i = 1; i < count; ++i) values += ",0.5";
    return {"--set", "Disease:Grippe:" + key + "=" + values};
}

// The names in a folder and the folders below it, relative to it, sorted.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    // The recursive iterator yields folders as well as files, so a subfolder such as "point-1" is
    // listed beside "point-1/replicate-0.rpx".
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    // Sorting makes comparisons against expected vectors independent of the order in which the
    // file system lists entries.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether any file below folder has a name that ends with ending.
bool AnyFileEndsWith(const fs::path& folder, const std::string& ending)
{
    for (const std::string& name : FilesBelow(folder)) {
        // The size check comes first so that name.size() - ending.size() cannot wrap below zero
        // for a name shorter than the ending.
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            return true;
        }
    }
    return false;
}

// Whether a name below folder holds part.
bool AnyNameHolds(const fs::path& folder, const std::string& part)
{
    for (const std::string& name : FilesBelow(folder)) {
        if (Contains(name, part)) return true;
    }
    return false;
}

// Runs the same ensemble with one job and with three, then checks that both folders match byte for
// byte. It also checks that each replicate of point 2 equals a lone `run` of a model saved with
// point 2's values.
TEST(OutbraxCliEnsemble, SummaryIsTheSameWhateverTheJobsAndReplicatesAreSingleRuns)
{
    CScratchDir dir;
    const fs::path one = dir.Path() / "one";
    const fs::path three = dir.Path() / "three";
    const CliResult first = RunEnsemble(dir, one, "1");
    ASSERT_EQ(first.Exit, 0) << first.Err;
    // Standard output is exactly two lines, the seed and then the folder, with nothing else
    // printed.
    EXPECT_EQ(first.Out, "seed 40\n" + one.string() + "\n");
    const CliResult second = RunEnsemble(dir, three, "3");
    ASSERT_EQ(second.Exit, 0) << second.Err;

    // The header names the swept keys in the order they were given, and each row is a point number
    // followed by that point's values.
    EXPECT_EQ(ReadFile(one / "points.csv"),
              "point,Disease:Grippe:ContactCasualAirborne,RunConfiguration:Baseline:NumberOfCyclesForRun\n"
              "1,0.01,15\n2,0.6,15\n");
    EXPECT_EQ(ReadFile(three / "points.csv"), ReadFile(one / "points.csv"));
    const std::string summary = ReadFile(one / "summary.csv");
    EXPECT_EQ(ReadFile(three / "summary.csv"), summary);
    // Two points, five display cycles (0 to 12), two areas and all areas,
    // eight stages, and the header.
    EXPECT_EQ(SplitLines(summary).size(), 1u + 2 * 5 * 3 * 8);
    // Picks one row, for point 2 at cycle 12 over all areas and the living stage, whose next field
    // begins with 3. Both the sweep and the cycle count are therefore reflected in the summary.
    EXPECT_TRUE(Contains(summary, "\n2,12,All areas,living,3,")) << summary;
    // No --logs was given, so no replicate's log is kept.
    EXPECT_FALSE(fs::exists(one / "point-1" / "replicate-0.log"));

    // The second point's model, saved with its values, run on its own.
    const fs::path model = dir.Path() / "point2.obmf";
    // The copy is edited rather than swept, so the lone runs read the same values that point 2
    // received from --set.
    fs::copy_file(ExampleCopy(dir), model);
    SetFirstValue(model, "ContactCasualAirborne", "0.6");
    SetFirstValue(model, "NumberOfCyclesForRun", "15");
    for (int replicate = 0; replicate < 3; ++replicate) {
        SCOPED_TRACE(replicate);
        const fs::path base = dir.Path() / ("single-" + std::to_string(replicate));
        // Replicate r is run alone with seed 40 + r, so replicates 0, 1 and 2 use seeds 40, 41 and
        // 42.
        const CliResult single = RunCli({"run", model.string(), "--config", "Baseline", "--seed",
                                         std::to_string(40 + replicate), "--results", base.string(), "--quiet"},
                                        dir);
        ASSERT_EQ(single.Exit, 0) << single.Err;
        const std::string name = "replicate-" + std::to_string(replicate) + ".rpx";
        // Both the one-job and the three-job ensembles must hold exactly the results file of the
        // lone run.
        EXPECT_EQ(ReadFile(one / "point-2" / name), ReadFile(base.string() + ".rpx"));
        EXPECT_EQ(ReadFile(three / "point-2" / name), ReadFile(base.string() + ".rpx"));
    }
    // The sweep changes the runs: the points differ.
    EXPECT_NE(ReadFile(one / "point-1" / "replicate-0.rpx"), ReadFile(one / "point-2" / "replicate-0.rpx"));
}

// With --logs, each replicate's log is kept beside its results. A --set with one value still makes
// one point, which points.csv lists with only that key.
TEST(OutbraxCliEnsemble, LogsAreKeptWhenAskedFor)
{
    CScratchDir dir;
    // No --seed or --jobs is given here, so the command chooses them itself. Two runs give
    // replicates 0 and 1.
    const CliResult result = RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                     "--out", (dir.Path() / "e").string(), "--logs", "--set",
                                     "RunConfiguration:Baseline:NumberOfCyclesForRun=6"},
                                    dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    EXPECT_TRUE(fs::exists(dir.Path() / "e" / "point-1" / "replicate-1.log"));
    EXPECT_TRUE(fs::exists(dir.Path() / "e" / "point-1" / "replicate-1.rpx"));
    EXPECT_EQ(ReadFile(dir.Path() / "e" / "points.csv"), "point,RunConfiguration:Baseline:NumberOfCyclesForRun\n1,6\n");
}

// Without --out, the ensemble makes a folder under Results beside the model. The first line of
// output names the seed chosen, since none was given.
TEST(OutbraxCliEnsemble, DefaultFolderIsBesideTheModelAndTheSeedIsPrinted)
{
    CScratchDir dir;
    const std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "1",
                                        "--set", "RunConfiguration:Baseline:NumberOfCyclesForRun=3"};
    const CliResult first = RunCli(args, dir);
    const CliResult second = RunCli(args, dir);
    ASSERT_EQ(first.Exit, 0) << first.Err;
    ASSERT_EQ(second.Exit, 0) << second.Err;
    const std::vector<std::string> lines = SplitLines(first.Out);
    ASSERT_EQ(lines.size(), 2u) << first.Out;
    // rfind with position 0 can only match at the start, so this tests that the line begins with
    // "seed ".
    EXPECT_EQ(lines[0].rfind("seed ", 0), 0u) << lines[0];
    // Only the prefix is fixed, because the rest of the folder's name follows from when it was
    // made.
    const std::string prefix = (dir.Path() / "Results" / "twotowns-Baseline-ensemble_GMT-").string();
    EXPECT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    EXPECT_TRUE(fs::exists(fs::path(lines[1]) / "summary.csv"));
    // A second ensemble never writes into the first one's folder.
    EXPECT_NE(SplitLines(second.Out).back(), lines[1]);
}

// Each case adds arguments to a valid three-replicate command, and each must be refused with exit
// code 2 and its message before anything is written. Where a case repeats --runs, --seed, --jobs
// or --config, the message names the later value, so the later option is the one checked.
TEST(OutbraxCliEnsemble, RefusesBeforeAnythingRuns)
{
    struct Case {
        std::vector<std::string> Extra;
        const char* InMessage;
    };
    // Worked numbers for the last cases: 600000 runs at 2 points is 1200000, above 1000000. Seed
    // 4294967295 with 2 runs gives 4294967296 as the last seed. Seed 4294967000 with 297 runs ends
    // at 4294967296, so the largest seed allowed is 4294967295 - 296 = 4294966999.
    const Case cases[] = {
        {{"--set", "Disease:Grippe"}, "Disease:Grippe: not of the form"},
        {{"--set", "Disease:Grippe:FatalProbability="}, "not of the form"},
        {{"--set", "Disease:Grippe:FatalProbability=0.1,,0.2"}, "not of the form"},
        {{"--set", "Disease::FatalProbability=0.1"}, "not of the form"},
        {{"--set", "Illness:Grippe:FatalProbability=0.1"}, "unknown kind \"Illness\""},
        {{"--set", "Disease:Flu:FatalProbability=0.1"}, "no Disease named \"Flu\""},
        {{"--set", "Disease:Grippe:Deadliness=0.1"}, "no key \"Deadliness\""},
        {{"--set", "Disease:Grippe:FatalProbability=0.1,lots"}, "cannot take the value \"lots\""},
        {{"--set", "Disease:Grippe:FatalProbability=1e-9"}, "cannot take the value \"1e-9\""},
        {{"--set", "Disease:Grippe:IncubationPeriodRangeDaysLow=1.5"}, "cannot take the value \"1.5\""},
        {{"--set", "Location:station:InterAreaTransport=2"}, "cannot take the value \"2\""},
        {{"--set", "Group:children:PopulationFraction=1.5"}, "cannot take the value \"1.5\""},
        {{"--set", "Location:home:ContactFrequency=3"}, "no key \"ContactFrequency\""},
        {{"--set", "Area:Westtown:Population=5"}, "no Area named \"Westtown\""},
        {{"--set", "Area:Northtown:Size=5"}, "no key \"Size\""},
        {{"--set", "Area:Northtown:Population=5.5"}, "cannot take the value \"5.5\""},
        {{"--set", "Area:Northtown:kids.RemovalRate=0.1"}, "no entry of a group named \"kids\""},
        {{"--set", "Area:Northtown:children.Deadliness=0.1"}, "no key \"Deadliness\""},
        {{"--set", "Area:Northtown:station>Southtown=0.1"}, "a link is named LOCATION>AREA/LOCATION"},
        {{"--set", "Area:Northtown:depot>Southtown/station=0.1"}, "no entry of a location named \"depot\""},
        {{"--set", "Area:Northtown:home>Southtown/station=0.1"}, "the entry of \"home\" has no link"},
        {{"--set", "Area:Northtown:station>Southtown/station=1.5"}, "a link cannot take the value \"1.5\""},
        {{"--set", "Area:Northtown:station>Southtown/station=1e-9"}, "cannot take the value \"1e-9\""},
        {{"--set", "RunConfiguration:Other:NumberOfCyclesForRun=5"}, "only the configuration that runs"},
        {{"--set", "RunConfiguration:Baseline:WriteFiles=0"}, "no key \"WriteFiles\" that can be set"},
        {{"--runs", "0"}, "--runs needs a whole number above 0"},
        {{"--jobs", "0"}, "--jobs needs a whole number above 0"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--config", "Nightly"}, "no run configuration named \"Nightly\""},
        // Counts too large to size anything by, refused before they do.
        {{"--runs", "18446744073709551615"},
         "--runs 18446744073709551615 is more than the 1000000 replicates an ensemble can run"},
        {{"--runs", "1000000000000"}, "--runs 1000000000000 is more than the 1000000 replicates"},
        {{"--runs", "99999999999999999999999"}, "--runs 99999999999999999999999 is more than the 1000000"},
        {{"--jobs", "18446744073709551615"}, "--jobs 18446744073709551615 is more than the 1024 replicates that"},
        {{"--jobs", "1025"}, "--jobs 1025 is more than the 1024"},
        {{"--threads", "two"}, "--threads needs a whole number above 0, not \"two\""},
        {{"--runs", "600000", "--set", "Disease:Grippe:FatalProbability=0.1,0.2"},
         "--runs 600000 at each of 2 points is more than the 1000000 replicates"},
        // Seeds that would wrap past the largest.
        {{"--seed", "4294967295"}, "--runs 2 from seed 4294967295 would give the last replicate the seed 4294967296"},
        {{"--seed", "4294967000", "--runs", "297"}, "give a --seed of at most 4294966999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.InMessage);
        // A fresh scratch folder per case keeps one case's leftovers from hiding another's.
        CScratchDir dir;
        std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                      "--out", (dir.Path() / "e").string()};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(Contains(result.Err, c.InMessage)) << result.Err;
        // Neither the named folder nor a default Results folder may exist, so the refusal came
        // before any folder was made.
        EXPECT_FALSE(fs::exists(dir.Path() / "e"));
        EXPECT_FALSE(fs::exists(dir.Path() / "Results"));
    }
}

// Points beyond any count: refused before a single one is tried.
TEST(OutbraxCliEnsemble, RefusesMorePointsThanCanBeCounted)
{
    CScratchDir dir;
    std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "1",
                                  "--out", (dir.Path() / "e").string()};
    // Each key adds its own --set to the same argument list, so the counts multiply rather than
    // replace one another.
    for (const char* key : {"FatalProbability", "RecoveryProbability", "ContactCasualAirborne",
                            "ContactCloseAirborne", "ChronicFatalProbability"}) {
        const std::vector<std::string> set = ManyValues(key, 10000);
        args.insert(args.end(), set.begin(), set.end());
    }
    const CliResult result = RunCli(args, dir);
    EXPECT_EQ(result.Exit, 2);
    EXPECT_TRUE(Contains(result.Err, "--runs 1 at each of more points than can be counted is more than the 1000000"))
        << result.Err;
    EXPECT_FALSE(fs::exists(dir.Path() / "e"));
}

// Seeds up to the largest are the ensemble's own; none wraps.
TEST(OutbraxCliEnsemble, TheLastReplicateMayHaveTheLargestSeed)
{
    // Seed 4294967294 with two runs gives replicate 1 the seed 4294967295, the largest 32-bit
    // unsigned value. The test checks that this replicate is the lone run with that seed, not a
    // run with a wrapped seed.
    CScratchDir dir;
    const fs::path model = ExampleCopy(dir);
    // The cycle count is written into the model itself so that the ensemble and the lone run read
    // the same file.
    SetFirstValue(model, "NumberOfCyclesForRun", "3");
    const CliResult result = RunCli({"ensemble", model.string(), "--config", "Baseline", "--runs", "2", "--seed",
                                     "4294967294", "--out", (dir.Path() / "e").string()},
                                    dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    const fs::path single = dir.Path() / "single";
    const CliResult run = RunCli({"run", model.string(), "--config", "Baseline", "--seed", "4294967295", "--results",
                                  single.string(), "--quiet"},
                                 dir);
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(ReadFile(dir.Path() / "e" / "point-1" / "replicate-1.rpx"), ReadFile(single.string() + ".rpx"));
}

// Replicates go through the same model check as `run`. A value the check refuses stops the
// ensemble even with --yes. A value that only raises a question stops it when the answer is No and
// runs when --yes answers it.
TEST(OutbraxCliEnsemble, ReplicatesFollowTheModelCheck)
{
    struct Case {
        const char* Set;
        bool AnswerYes;
        int Exit;
        const char* InMessage;
    };
    // In the last case an empty message is contained in any text, so that case checks only the
    // exit code and the files.
    const Case cases[] = {
        {"Disease:Grippe:ContactCloseAirborne=1.5", false, 1, "replicate-0: the run was refused"},
        {"Disease:Grippe:ContactCloseAirborne=1.5", true, 1, "replicate-0: the run was refused"},
        {"RunConfiguration:Baseline:DisplayInterval=500", false, 1, "No (use --yes to run anyway)"},
        {"RunConfiguration:Baseline:DisplayInterval=500", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Set << (c.AnswerYes ? " --yes" : ""));
        CScratchDir dir;
        // --jobs 1 runs the replicates one after another, so a refused ensemble stops at replicate
        // 0 before replicate 1 is started.
        std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                      "--jobs", "1", "--out", (dir.Path() / "e").string(), "--set", c.Set,
                                      "--set", "RunConfiguration:Baseline:NumberOfCyclesForRun=6"};
        if (c.AnswerYes) args.push_back("--yes");
        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        EXPECT_TRUE(Contains(result.Err, c.InMessage)) << result.Err;
        EXPECT_EQ(fs::exists(dir.Path() / "e" / "summary.csv"), c.Exit == 0);
        // A refused ensemble stops at its first replicate, whose log stays.
        EXPECT_EQ(fs::exists(dir.Path() / "e" / "point-1" / "replicate-1.rpx"), c.Exit == 0);
        EXPECT_EQ(fs::exists(dir.Path() / "e" / "point-1" / "replicate-0.log"), c.Exit != 0);
    }
}

// Four unusable output folders: one below a plain file, a plain file itself, a folder that already
// holds a file, and a folder holding only a claim file. Each is refused with exit code 2, nothing
// on standard output, and nothing touched.
TEST(OutbraxCliEnsemble, RefusesAFolderItCannotUse)
{
    CScratchDir dir;
    WriteFile(dir.Path() / "plain", "a file, not a folder\n");
    fs::create_directories(dir.Path() / "full");
    WriteFile(dir.Path() / "full" / "summary.csv", "earlier\n");
    // The array holds only paths, so making the claimed folder after it still comes before any
    // case runs.
    const std::pair<fs::path, const char*> cases[] = {
        {dir.Path() / "plain" / "e", "cannot create the folder"},
        {dir.Path() / "plain", "exists and is not a folder"},
        {dir.Path() / "full", "exists and is not empty"},
        {dir.Path() / "claimed", "is claimed by another ensemble"},
    };
    // An ensemble that claimed this folder has not written into it yet.
    fs::create_directories(dir.Path() / "claimed");
    WriteFile(dir.Path() / "claimed" / ".ensemble-claim", "");
    for (const auto& [out, inMessage] : cases) {
        SCOPED_TRACE(out.string());
        const CliResult result = RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "1",
                                         "--out", out.string()},
                                        dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(Contains(result.Err, inMessage)) << result.Err;
        // Empty standard output shows that the refusal comes before the seed line is printed.
        EXPECT_TRUE(result.Out.empty()) << result.Out;
    }
    // The earlier file keeps its contents, and the full and claimed folders gain nothing, not even
    // a claim of the ensemble's own.
    EXPECT_EQ(ReadFile(dir.Path() / "full" / "summary.csv"), "earlier\n");
    EXPECT_EQ(FilesBelow(dir.Path() / "full"), std::vector<std::string>{"summary.csv"});
    EXPECT_EQ(FilesBelow(dir.Path() / "claimed"), std::vector<std::string>{".ensemble-claim"});
    EXPECT_FALSE(fs::exists(dir.Path() / "Results"));
}

// Any byte in the folder's name is the name's own: a newline neither ends
// it nor starts the seed.
TEST(OutbraxCliEnsemble, AFolderNamedWithANewlineIsThatFolder)
{
    // The folder "v" already holds a summary, so writing into "v" instead of "v\n7" would show up
    // as a changed or extra file there.
    CScratchDir dir;
    fs::create_directories(dir.Path() / "v");
    WriteFile(dir.Path() / "v" / "summary.csv", "someone else's\n");
    const fs::path out = dir.Path() / "v\n7";
    const CliResult result = RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                     "--seed", "40", "--out", out.string(), "--set",
                                     "RunConfiguration:Baseline:NumberOfCyclesForRun=3"},
                                    dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    // The printed folder name contains the newline as is, so standard output has three lines.
    EXPECT_EQ(result.Out, "seed 40\n" + out.string() + "\n");
    EXPECT_EQ(FilesBelow(dir.Path() / "v"), std::vector<std::string>{"summary.csv"});
    EXPECT_EQ(ReadFile(dir.Path() / "v" / "summary.csv"), "someone else's\n");
    // Only the out folder holds the two replicates, point-1's folder, points.csv and summary.csv.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"point-1", "point-1/replicate-0.rpx",
                                                         "point-1/replicate-1.rpx", "points.csv", "summary.csv"}));
}

// A file that cannot be written whole is not there at all, and the message
// gives the system's reason.
TEST(OutbraxCliEnsemble, ACsvFileThatCannotBeWrittenIsNotLeftHalf)
{
    // Each case limits the size of any file the process writes. A file that outgrows the limit
    // must be refused with the system's reason and must leave neither the file nor a temporary
    // file behind.
    struct Case {
        std::size_t Values;
        rlim_t Limit;
        const char* File;
    };
    // With a thousand values of one more key, points.csv takes some 40 kB;
    // without, the results of a replicate 602 bytes and the summary 8.9 kB.
    // The limit holds for what is printed too.
    const Case cases[] = {{1000, 2000, "points.csv"}, {0, 6000, "summary.csv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        CScratchDir dir;
        const fs::path out = dir.Path() / "e";
        std::vector<std::string> args = EnsembleArguments(dir, out, "1");
        if (c.Values > 0) {
            const std::vector<std::string> more = ManyValues("FatalProbability", c.Values);
            args.insert(args.end(), more.begin(), more.end());
        }
        // The third argument sets RLIMIT_FSIZE for the program started. Writing past it fails with
        // EFBIG, whose message is "File too large".
        const CliResult result = RunCli(args, dir, {{RLIMIT_FSIZE, c.Limit}});
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(Contains(result.Err, "outbrax-cli: cannot write " + (out / c.File).string() + ": File too large"))
            << result.Err;
        EXPECT_FALSE(fs::exists(out / c.File));
        // Names holding ".saving-" or ".partial" would be files of an unfinished write, and none
        // may remain.
        EXPECT_FALSE(AnyNameHolds(out, ".saving-"));
        EXPECT_FALSE(AnyNameHolds(out, ".partial"));
    }
}

// Without --logs no replicate's log reaches the disk: a file-size limit
// that the results fit under but the log would not is no hindrance.
TEST(OutbraxCliEnsemble, WithoutLogsNoLogIsWritten)
{
    // The same limit is tried with and without --logs. With logs it must fail because a log
    // outgrows it; without logs the whole ensemble must succeed.
    CScratchDir dir;
    const fs::path out = dir.Path() / "e";
    // The logs of the second point take 25 to 30 kB each.
    const std::vector<Limit> limits{{RLIMIT_FSIZE, 20000}};
    // The logged run uses its own folder so that the unlogged run below starts in an unused one.
    std::vector<std::string> withLogs = EnsembleArguments(dir, dir.Path() / "logs", "2");
    withLogs.push_back("--logs");
    const CliResult logged = RunCli(withLogs, dir, limits);
    EXPECT_EQ(logged.Exit, 2);
    EXPECT_TRUE(Contains(logged.Err, "cannot write the message log")) << logged.Err;

    // Two jobs are used here too, so that no log file is written from any job.
    const CliResult result = RunCli(EnsembleArguments(dir, out, "2"), dir, limits);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    EXPECT_FALSE(AnyFileEndsWith(out, ".log"));
    EXPECT_FALSE(AnyNameHolds(out, ".partial"));
    EXPECT_TRUE(fs::exists(out / "summary.csv"));
    // Point 2's replicate 2 is among the last results, so its presence shows the run finished.
    EXPECT_TRUE(fs::exists(out / "point-2" / "replicate-2.rpx"));
}

// Ctrl+C stops an ensemble: what it counts as done is what it leaves, each
// a whole replicate under its own name, and nothing else.
TEST(OutbraxCliEnsemble, AStoppedEnsembleLeavesOnlyWholeReplicates)
{
    // Starts a two-job, forty-replicate ensemble under a shell, interrupts it once at least two
    // results files exist, then checks that every file left is a whole replicate equal to its lone
    // run.
    CScratchDir dir;
    const fs::path out = dir.Path() / "e";
    const std::string ensemble = CliCommandLine({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline",
                                                 "--runs", "40", "--seed", "40", "--jobs", "2", "--out", out.string()});
    // Interrupted once two replicates are whole (or when it ended first).
    const std::string script = ensemble + " & pid=$!\n"
                               "while kill -0 $pid 2>/dev/null && [ $(ls " + Quoted((out / "point-1").string()) +
                               " 2>/dev/null | grep -c '^replicate-[0-9]*\\.rpx$') -lt 2 ]; do sleep 0.02; done\n"
                               "kill -INT $pid; wait $pid";
    const CliResult result = RunProgram({"/bin/sh", "-c", script}, dir.Path());
    // 130 is 128 plus 2, the number of SIGINT.
    ASSERT_EQ(result.Exit, 130) << result.Err;
    std::vector<std::string> whole;
    // Every name is collected, not just results files, so a leftover of any other name fails the
    // checks below.
    for (const std::string& name : FilesBelow(out / "point-1")) whole.push_back(name);
    // The count in the message must equal the number of files left, so what the ensemble reports
    // as done is exactly what it kept.
    const std::string counted = "stopped after " + std::to_string(whole.size()) + " of 40 replicates";
    EXPECT_TRUE(Contains(result.Err, counted)) << result.Err;
    EXPECT_GE(whole.size(), 2u);
    for (const std::string& name : whole) {
        SCOPED_TRACE(name);
        ASSERT_EQ(name.rfind("replicate-", 0), 0u);
        ASSERT_EQ(name.substr(name.size() - 4), ".rpx");
        // "replicate-" is ten characters long, and stoi stops at the dot, so "replicate-12.rpx"
        // gives 12.
        const int replicate = std::stoi(name.substr(10));
        EXPECT_EQ(ReadFile(out / "point-1" / name),
                  ResultsOfRun(ExampleCopy(dir), "Baseline", 40 + replicate, dir.Path() / "single", dir.Path()));
        // The lone run's files at the base "single" are removed so that the next replicate's run
        // starts without them.
        fs::remove(dir.Path() / "single.rpx");
        fs::remove(dir.Path() / "single.log");
        fs::remove(dir.Path() / "single.snap");
    }
    // A stopped ensemble writes no summary.
    EXPECT_FALSE(fs::exists(out / "summary.csv"));
}

#ifdef OUTBRAX_MPIEXEC

// Runs outbrax-cli with args as that many processes started by mpirun.
CliResult RunUnderMpirun(const std::string& processes, const std::vector<std::string>& args, const CScratchDir& dir)
{
    // The Open MPI options allow running as root and starting more processes than there are cores.
    // OUTBRAX_CLI is the program each process runs.
    std::vector<std::string> words{OUTBRAX_MPIEXEC, "--allow-run-as-root", "--oversubscribe", "-np", processes,
                                   OUTBRAX_CLI};
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram(std::move(words), dir.Path());
}

// Runs the ensemble with one process, then under mpirun with two processes and one job, and with
// three processes and two jobs. Every file written must match the single-process files byte for
// byte.
TEST(OutbraxCliEnsemble, RanksUnderMpirunWriteWhatOneProcessWrites)
{
    CScratchDir dir;
    const fs::path one = dir.Path() / "one";
    ASSERT_EQ(RunEnsemble(dir, one, "1").Exit, 0);
    const std::pair<const char*, const char*> launches[] = {{"2", "1"}, {"3", "2"}};
    for (const auto& [processes, jobs] : launches) {
        SCOPED_TRACE(std::string("-np ") + processes + " --jobs " + jobs);
        const fs::path out = dir.Path() / (std::string("np") + processes);
        const CliResult result = RunUnderMpirun(processes, EnsembleArguments(dir, out, jobs), dir);
        ASSERT_EQ(result.Exit, 0) << result.Err;
        // Only the first rank prints.
        EXPECT_EQ(result.Out, "seed 40\n" + out.string() + "\n");
        EXPECT_EQ(ReadFile(out / "summary.csv"), ReadFile(one / "summary.csv"));
        EXPECT_EQ(ReadFile(out / "points.csv"), ReadFile(one / "points.csv"));
        for (const char* point : {"point-1", "point-2"}) {
            for (const char* replicate : {"replicate-0.rpx", "replicate-1.rpx", "replicate-2.rpx"}) {
                EXPECT_EQ(ReadFile(out / point / replicate), ReadFile(one / point / replicate)) << point << replicate;
            }
        }
    }
}

// The folder travels to every rank whole, whatever bytes its name holds.
TEST(OutbraxCliEnsemble, RanksShareAFolderNamedWithANewline)
{
    CScratchDir dir;
    fs::create_directories(dir.Path() / "v");
    const fs::path out = dir.Path() / "v\n7";
    // Two ranks share a folder whose name contains a newline. "v" must stay empty, so no rank
    // writes into the name cut at the newline.
    const CliResult result = RunUnderMpirun("2", EnsembleArguments(dir, out, "1"), dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Out, "seed 40\n" + out.string() + "\n");
    EXPECT_TRUE(fs::is_empty(dir.Path() / "v"));
    EXPECT_TRUE(fs::exists(out / "summary.csv"));
    EXPECT_TRUE(fs::exists(out / "point-2" / "replicate-1.rpx"));
}

// Each case must fail on two ranks with its message in standard error exactly once. This covers a
// --set refusal, a --runs refusal and a replicate refused by the model check.
TEST(OutbraxCliEnsemble, RanksRefuseTogetherAndSayWhyOnce)
{
    struct Case {
        std::vector<std::string> Extra;
        int Exit;
        const char* Message;
    };
    const Case cases[] = {
        {{"--set", "Disease:Flu:FatalProbability=0.1"}, 2, "no Disease named \"Flu\""},
        {{"--runs", "0"}, 2, "--runs needs a whole number above 0"},
        {{"--set", "Disease:Grippe:ContactCloseAirborne=1.5", "--jobs", "1"}, 1, "replicate-0: the run was refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        CScratchDir dir;
        std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                      "--out", (dir.Path() / "e").string()};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliResult result = RunUnderMpirun("2", args, dir);
        EXPECT_NE(result.Exit, 0);
        const std::size_t first = result.Err.find(c.Message);
        ASSERT_NE(first, std::string::npos) << result.Err;
        // A second search starting just after the first match must find nothing, so the message
        // appears only once.
        EXPECT_EQ(result.Err.find(c.Message, first + 1), std::string::npos) << result.Err;
        EXPECT_FALSE(fs::exists(dir.Path() / "e" / "summary.csv"));
    }
}

#else

// OMPI_COMM_WORLD_SIZE, set as Open MPI sets it for its processes, makes this build believe it is
// one of four. Without MPI it must refuse with exit code 2 before making the folder.
TEST(OutbraxCliEnsemble, ABuildWithoutMpiRefusesToBeOneOfManyProcesses)
{
    CScratchDir dir;
    const CliResult result =
        RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2", "--out",
                (dir.Path() / "e").string()},
               dir, {}, {{"OMPI_COMM_WORLD_SIZE", "4"}});
    EXPECT_EQ(result.Exit, 2);
    EXPECT_TRUE(Contains(result.Err, "started as one of 4 MPI processes, but this outbrax-cli was built without MPI"))
        << result.Err;
    EXPECT_FALSE(fs::exists(dir.Path() / "e"));
}

#endif

} // namespace
