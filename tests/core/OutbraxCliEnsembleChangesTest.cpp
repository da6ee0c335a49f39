// Scheduled changes in `outbrax-cli ensemble`: fixed ones (--change,
// --changes) made in every replicate, swept ones (--set-change,
// --set-change-cycle) as axes of the sweep; each point runs exactly what an
// ensemble with the point's changes given as fixed ones runs, and a change
// that cannot be made is refused before anything runs.

#include <gtest/gtest.h>

#include "ChangesFile.h"
#include "CliRunner.h"
#include "Location.h"
#include "OutbraxDoc.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// Short runs of the example: fifteen cycles, five display cycles.
const std::vector<std::string> ShortRuns = {"--set", "RunConfiguration:Baseline:NumberOfCyclesForRun=15"};

// Runs an ensemble of two replicates of the example from seed 40 into
// dir/name with the options given after ShortRuns; a failure fails the
// test.
fs::path RunEnsemble(const CScratchDir& dir, const std::string& name, const std::vector<std::string>& options)
{
    const fs::path out = dir.Path() / name;
    // Every ensemble in a test uses the same seed, replicate count and job count. Folders compared
    // with each other therefore differ only in the extra options.
    std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                  "--seed", "40", "--jobs", "2", "--out", out.string()};
    args.insert(args.end(), ShortRuns.begin(), ShortRuns.end());
    args.insert(args.end(), options.begin(), options.end());
    // The output path is returned even after a failure, so the comparisons that follow fail as
    // well.
    const CliResult result = RunCli(args, dir);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    return out;
}

// The lines of a summary for one point, without the point's number.
std::vector<std::string> PointRows(const fs::path& ensemble, int point)
{
    std::vector<std::string> rows;
    // Rows begin with the point number and a comma. With the prefix "1," the rows of point 10,
    // which begin "10,", do not match point 1.
    const std::string prefix = std::to_string(point) + ",";
    for (const std::string& line : SplitLines(ReadFile(ensemble / "summary.csv"))) {
        // Stripping the number lets rows of points with different numbers, taken from different
        // ensembles, be compared directly.
        if (line.rfind(prefix, 0) == 0) rows.push_back(line.substr(prefix.size()));
    }
    return rows;
}

// Point a of ensemble left ran what point b of ensemble right ran: the
// same summary rows and results files.
void ExpectSamePoint(const fs::path& left, int a, const fs::path& right, int b)
{
    SCOPED_TRACE(::testing::Message() << left.filename() << " point " << a << ", " << right.filename() << " point "
                                      << b);
    const std::vector<std::string> rows = PointRows(left, a);
    // A point with no rows would make the equality below pass trivially.
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows, PointRows(right, b));
    // There are two files because every RunEnsemble call uses --runs 2, one results file per
    // replicate in each point's folder.
    for (const char* replicate : {"replicate-0.rpx", "replicate-1.rpx"}) {
        const std::string results = ReadFile(left / ("point-" + std::to_string(a)) / replicate);
        EXPECT_FALSE(results.empty());
        EXPECT_EQ(results, ReadFile(right / ("point-" + std::to_string(b)) / replicate)) << replicate;
    }
}

TEST(OutbraxCliEnsembleChanges, AChangeAtCycleZeroIsTheValueSetBeforeTheRun)
{
    CScratchDir dir;
    const fs::path set = RunEnsemble(dir, "set", {"--set", "Disease:Grippe:ContactCasualAirborne=0.6"});
    const fs::path changed = RunEnsemble(dir, "changed", {"--change", "0:Disease:Grippe:ContactCasualAirborne=0.6"});
    const fs::path plain = RunEnsemble(dir, "plain", {});
    // With one point and the same seed, the whole summaries must be equal, not only point 1's
    // rows.
    EXPECT_EQ(ReadFile(changed / "summary.csv"), ReadFile(set / "summary.csv"));
    ExpectSamePoint(changed, 1, set, 1);
    // The value matters: without it the runs differ.
    EXPECT_NE(ReadFile(plain / "summary.csv"), ReadFile(set / "summary.csv"));
    // Fixed changes are no column of points.csv.
    EXPECT_EQ(ReadFile(changed / "points.csv"), "point,RunConfiguration:Baseline:NumberOfCyclesForRun\n1,15\n");
}

TEST(OutbraxCliEnsembleChanges, AChangesFileGivesWhatTheSameChangeOptionsGive)
{
    CScratchDir dir;
    const fs::path file = dir.Path() / "later.changes";
    // The file holds a comment line, the header and a blank line between its two changes. It must
    // amount to exactly the two --change options below.
    WriteFile(file, "# more airborne contact, then none at home\n"
                    "cycle,kind,name,key,value\n"
                    "6,Disease,Grippe,ContactCasualAirborne,0.6\n"
                    "\n"
                    "9,Location,home,ContactFrequency1,0\n");
    const fs::path options = RunEnsemble(dir, "options", {"--change", "6:Disease:Grippe:ContactCasualAirborne=0.6",
                                                          "--change", "9:Location:home:ContactFrequency1=0"});
    const fs::path fromFile = RunEnsemble(dir, "file", {"--changes", file.string()});
    const fs::path plain = RunEnsemble(dir, "plain", {});
    EXPECT_EQ(ReadFile(fromFile / "summary.csv"), ReadFile(options / "summary.csv"));
    ExpectSamePoint(fromFile, 1, options, 1);
    // Without the changes the runs differ, so the equality above does not just compare two plain
    // runs.
    EXPECT_NE(ReadFile(plain / "summary.csv"), ReadFile(options / "summary.csv"));
}

TEST(OutbraxCliEnsembleChanges, SweptChangesArePointsOfTheirOwn)
{
    CScratchDir dir;
    const fs::path sweep =
        RunEnsemble(dir, "sweep", {"--set-change", "6:Disease:Grippe:ContactCasualAirborne=0.01,0.6",
                                   "--set-change-cycle", "3,9:Location:home:ContactFrequency1=0"});
    // The points are the cross product of the axes, with the first axis varying slowest: two
    // airborne values times two home cycles gives four points. A change column reads cycle=value.
    // The single-valued --set from ShortRuns is a column too.
    EXPECT_EQ(ReadFile(sweep / "points.csv"),
              "point,RunConfiguration:Baseline:NumberOfCyclesForRun,change:Disease:Grippe:ContactCasualAirborne,"
              "change:Location:home:ContactFrequency1\n"
              "1,15,6=0.01,3=0\n2,15,6=0.01,9=0\n3,15,6=0.6,3=0\n4,15,6=0.6,9=0\n");
    // Listed in the order of points.csv, so the counter gives each pair's point number.
    const std::pair<const char*, const char*> points[] = {{"0.01", "3"}, {"0.01", "9"}, {"0.6", "3"}, {"0.6", "9"}};
    int point = 0;
    for (const auto& [value, cycle] : points) {
        ++point;
        const fs::path single = RunEnsemble(
            dir, "single-" + std::to_string(point),
            {"--change", std::string("6:Disease:Grippe:ContactCasualAirborne=") + value, "--change",
             std::string(cycle) + ":Location:home:ContactFrequency1=0"});
        // Each single ensemble has only fixed changes and so just point 1. Its rows and results
        // must equal the matching point of the sweep.
        ExpectSamePoint(sweep, point, single, 1);
    }
    // Each axis changes the runs.
    EXPECT_NE(PointRows(sweep, 1), PointRows(sweep, 2));
    // Points 1 and 3 differ only in the airborne value, while points 1 and 2 above differ only in
    // the cycle of the home change.
    EXPECT_NE(PointRows(sweep, 1), PointRows(sweep, 3));
}

// Fixed changes come before the swept ones of the same cycle: the later one
// of a field is the one that holds.
TEST(OutbraxCliEnsembleChanges, ASweptChangeFollowsAFixedOneOfTheSameCycle)
{
    CScratchDir dir;
    // The swept change comes first on the command line, yet its 0.6 is expected to hold. The order
    // therefore follows fixed before swept, not the order of the options.
    const fs::path sweep = RunEnsemble(dir, "sweep", {"--set-change", "3:Disease:Grippe:ContactCasualAirborne=0.6",
                                                      "--change", "3:Disease:Grippe:ContactCasualAirborne=0.01"});
    const fs::path single = RunEnsemble(dir, "single", {"--change", "3:Disease:Grippe:ContactCasualAirborne=0.6"});
    ExpectSamePoint(sweep, 1, single, 1);
}

TEST(OutbraxCliEnsembleChanges, RefusesAChangeBeforeAnythingRuns)
{
    struct Case {
        std::vector<std::string> Extra; // "FILE" stands for the changes file's path
        const char* FileText;           // the changes file, when the case has one
        const char* InMessage;
    };
    // The run is 15 cycles long, so cycle 14 is the last that can take a change. With --set 30,12
    // the second point ends at 12, so a change at cycle 12 is refused even though it fits the
    // first point. A swept value list is refused when any single value is refused.
    const Case cases[] = {
        {{"--change", "3:Illness:Grippe:FatalProbability=0.1"}, nullptr, "unknown kind \"Illness\""},
        {{"--change", "3:Disease:Flu:FatalProbability=0.1"}, nullptr, "no Disease named \"Flu\""},
        {{"--change", "3:Disease:Grippe:Deadliness=0.1"}, nullptr, "no key \"Deadliness\""},
        {{"--change", "3:Disease:Grippe:FatalProbability=lots"}, nullptr, "cannot take the value \"lots\""},
        {{"--set-change", "3:Disease:Grippe:FatalProbability=0.1,1e-9"}, nullptr,
         "--set-change 3:Disease:Grippe:FatalProbability=0.1,1e-9: FatalProbability cannot take the value \"1e-9\""},
        {{"--change", "3:Location:school:CellCount=2"}, nullptr,
         "--change 3:Location:school:CellCount=2: Location:school:CellCount cannot change while a run goes on"},
        {{"--change", "3:Area:Northtown:Population=5"}, nullptr, "Area:Northtown:Population cannot change while"},
        {{"--change", "3:Group:children:RemovalRate=0.1"}, nullptr, "Group:children:RemovalRate cannot change while"},
        {{"--change", "15:Disease:Grippe:FatalProbability=0.1"}, nullptr,
         "cycle 15 is at or past the end of the run (Baseline runs cycles 0 to 14)"},
        {{"--set-change-cycle", "3,15:Disease:Grippe:FatalProbability=0.1"}, nullptr, "cycle 15 is at or past the end"},
        // The end is the point's, after its --set values.
        {{"--set", "RunConfiguration:Baseline:NumberOfCyclesForRun=30,12", "--change",
          "12:Disease:Grippe:FatalProbability=0.1"},
         nullptr, "cycle 12 is at or past the end of the run (Baseline runs cycles 0 to 11)"},
        {{"--change", "-1:Disease:Grippe:FatalProbability=0.1"}, nullptr, "the cycle \"-1\" is not a whole number"},
        {{"--set-change", "3:Disease:Grippe:FatalProbability="}, nullptr,
         "not of the form CYCLE:KIND:NAME:KEY=VALUE[,VALUE...]"},
        {{"--set-change", "3:Disease:Grippe=0.1"}, nullptr, "not of the form CYCLE:KIND:NAME:KEY"},
        {{"--set-change-cycle", "3,,9:Disease:Grippe:FatalProbability=0.1"}, nullptr,
         "not of the form C1,C2,...:KIND:NAME:KEY=VALUE"},
        {{"--set-change-cycle", "3,x:Disease:Grippe:FatalProbability=0.1"}, nullptr,
         "the cycle \"x\" is not a whole number from 0"},
        {{"--changes", "FILE"}, "# comment\ncycle,kind,name,key,value\n3,Disease,Grippe,FatalProbability,0.1\n3,Disease\n",
         "closure.changes line 4: not five fields"},
        {{"--changes", "FILE"}, "cycle,kind,name,key,value\n\n3,Location,school,HumansMaxPerCell,2\n",
         "closure.changes line 3: Location:school:HumansMaxPerCell cannot change while a run goes on"},
        {{"--changes", "FILE"}, "cycle;kind;name;key;value\n", "closure.changes line 1: the first line must be"},
        {{"--changes", "missing.changes"}, nullptr, "cannot read the changes file missing.changes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.InMessage);
        // Each case gets a fresh scratch folder, so a folder left by one case cannot hide another
        // case's output.
        CScratchDir dir;
        const fs::path file = dir.Path() / "closure.changes";
        if (c.FileText) WriteFile(file, c.FileText);
        // There is no --seed or --jobs here, because nothing is meant to run.
        std::vector<std::string> args{"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2",
                                      "--out", (dir.Path() / "e").string()};
        args.insert(args.end(), ShortRuns.begin(), ShortRuns.end());
        for (const std::string& extra : c.Extra) args.push_back(extra == "FILE" ? file.string() : extra);
        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(Contains(result.Err, c.InMessage)) << result.Err;
        // A refusal must come before any output is written, before the --out folder is made, and
        // before a Results folder appears.
        EXPECT_TRUE(result.Out.empty()) << result.Out;
        EXPECT_FALSE(fs::exists(dir.Path() / "e"));
        EXPECT_FALSE(fs::exists(dir.Path() / "Results"));
    }
}

// The example's changes close the schools of the example model and give
// them back the frequency they had.
TEST(OutbraxCliEnsembleChanges, TheSchoolClosureExampleFitsItsModel)
{
    // The closure example belongs to the outbreak model, not the two-town model used by the
    // ensembles above.
    std::unique_ptr<COutbraxDoc> doc = ModelFileFixture::LoadOrFail(ReadFile(SourceDir() / "examples" / "outbreak.obmf"));
    ASSERT_TRUE(doc);
    std::string error;
    const std::optional<std::vector<CScheduledChange>> changes =
        CChangesFile::Read((SourceDir() / "examples" / "school-closure.changes").string(), error);
    ASSERT_TRUE(changes) << error;
    // An empty string from Check means every change fits the model and its "Outbreak"
    // configuration.
    EXPECT_EQ(CScheduledChange::Check(*changes, *doc, "Outbreak"), "");
    ASSERT_EQ(changes->size(), 2u);
    // The second change must restore the school's own first contact frequency. The expected text
    // formats it with std::to_string, so the file's value has to match that formatting.
    EXPECT_EQ((*changes)[0].Text(), "Location:school:ContactFrequency1=0");
    EXPECT_EQ((*changes)[1].Text(),
              "Location:school:ContactFrequency1=" +
                  std::to_string(doc->Locations.FindByName("school")->ContactFrequency[0]));
    // Closing must be scheduled before reopening.
    EXPECT_LT((*changes)[0].Cycle, (*changes)[1].Cycle);
}

#ifdef OUTBRAX_MPIEXEC

// Every rank reads the changes and makes the same points of them.
TEST(OutbraxCliEnsembleChanges, RanksUnderMpirunRunTheSameChanges)
{
    CScratchDir dir;
    const fs::path file = dir.Path() / "later.changes";
    WriteFile(file, "cycle,kind,name,key,value\n9,Location,home,ContactFrequency1,0\n");
    const std::vector<std::string> options{"--changes", file.string(), "--set-change-cycle",
                                           "3,6:Disease:Grippe:ContactCasualAirborne=0.6"};
    const fs::path one = RunEnsemble(dir, "one", options);
    const fs::path out = dir.Path() / "np2";
    // This is the same ensemble as RunEnsemble's, but as two ranks of one job each.
    // --allow-run-as-root and --oversubscribe let mpirun start as root and start more ranks than
    // there are cores.
    std::vector<std::string> words{OUTBRAX_MPIEXEC, "--allow-run-as-root", "--oversubscribe", "-np", "2",
                                   OUTBRAX_CLI, "ensemble", ExampleCopy(dir).string(), "--config", "Baseline",
                                   "--runs", "2", "--seed", "40", "--jobs", "1", "--out", out.string()};
    words.insert(words.end(), ShortRuns.begin(), ShortRuns.end());
    words.insert(words.end(), options.begin(), options.end());
    const CliResult result = RunProgram(std::move(words), dir.Path());
    ASSERT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(ReadFile(out / "points.csv"), ReadFile(one / "points.csv"));
    EXPECT_EQ(ReadFile(out / "summary.csv"), ReadFile(one / "summary.csv"));
    // One swept axis of two cycles gives two points. Point 2 checks the rank that does not hold
    // point 1's work, if the points are split between the ranks.
    ExpectSamePoint(out, 2, one, 2);
}

// Ranks that read different changes (files of the same name that differ
// from machine to machine) refuse to run, before the folder is made. Two
// app contexts of mpirun give the two ranks different files.
TEST(OutbraxCliEnsembleChanges, RanksThatReadOtherChangesRefuse)
{
    CScratchDir dir;
    WriteFile(dir.Path() / "a.changes", "cycle,kind,name,key,value\n9,Location,home,ContactFrequency1,0\n");
    WriteFile(dir.Path() / "b.changes", "cycle,kind,name,key,value\n9,Location,home,ContactFrequency1,1\n");
    const fs::path out = dir.Path() / "e";
    std::vector<std::string> words{OUTBRAX_MPIEXEC, "--allow-run-as-root", "--oversubscribe"};
    for (const char* file : {"a.changes", "b.changes"}) {
        // ":" separates mpirun's app contexts. words starts with three entries, so the separator
        // is added only before the second file's context.
        if (words.size() > 3) words.push_back(":");
        const std::vector<std::string> rank{"-np", "1", OUTBRAX_CLI, "ensemble", ExampleCopy(dir).string(),
                                            "--config", "Baseline", "--runs", "2", "--out", out.string(),
                                            "--changes", (dir.Path() / file).string()};
        words.insert(words.end(), rank.begin(), rank.end());
    }
    const CliResult result = RunProgram(std::move(words), dir.Path());
    // A disagreement between ranks is refused with exit code 2, like the single-process refusals
    // above.
    EXPECT_EQ(result.Exit, 2) << result.Err;
    EXPECT_TRUE(Contains(result.Err, "rank 1 read other changes than rank 0")) << result.Err;
    EXPECT_FALSE(fs::exists(out));
}

#endif

} // namespace
