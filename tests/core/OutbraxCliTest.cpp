// outbrax-cli as a user runs it: exit codes, what it writes and what it says.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "CliRunner.h"
#include "ModelFileFixture.h"

using namespace TestSupport;
using namespace ModelFileFixture;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// True only when the text is non-empty and its one newline is the last character. So "a\n" passes,
// while "" fails, "a" fails for want of a newline, and "a\nb\n" fails because its first newline is
// at 1 rather than at size-1, which is 3.
bool IsOneLine(const std::string& text)
{
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(OutbraxCli, ResaveWritesTheLoadedModel)
{
    CScratchDir dir;
    const fs::path out = dir.Path() / "resaved.obmf";
    // The expected output is the store's own text for the loaded example, not the input bytes. The
    // resave must therefore write the model exactly as StoreToText renders it, and print nothing
    // on stderr.
    const CliResult result = RunCli({"resave", ExampleModel().string(), out.string()}, dir);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadFile(out), StoreToText(*LoadOrFail(ReadFile(ExampleModel()))));
}

TEST(OutbraxCli, ResaveFailuresExitWithTwoAndOneLine)
{
    // Each case builds its command line from the scratch folder, so any file it needs, such as the
    // cut copy, is made in that folder just before the run.
    struct Case {
        const char* What;
        std::function<std::vector<std::string>(const fs::path& dir)> Args;
        const char* InMessage;
    };
    const Case cases[] = {
        {"missing input",
         [](const fs::path& dir) {
             return std::vector<std::string>{"resave", (dir / "absent.obmf").string(), (dir / "o.obmf").string()};
         },
         "absent.obmf"},
        {"damaged input",
         [](const fs::path& dir) {
             const std::vector<std::string> lines = SplitLines(ReadFile(ExampleModel()));
             WriteFile(dir / "cut.obmf", JoinLines({lines.begin(), lines.begin() + 50}));
             return std::vector<std::string>{"resave", (dir / "cut.obmf").string(), (dir / "o.obmf").string()};
         },
         "cut.obmf, line 51"},
        {"output folder missing",
         [](const fs::path& dir) {
             // The subfolder "nowhere" is never created, so the output cannot be written there.
             return std::vector<std::string>{"resave", ExampleModel().string(), (dir / "nowhere" / "o.obmf").string()};
         },
         "nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        // Every failure must exit 2, print exactly one stderr line containing the case's text, and
        // leave no o.obmf in the scratch folder.
        const CliResult result = RunCli(c.Args(dir.Path()), dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(IsOneLine(result.Err)) << result.Err;
        EXPECT_NE(result.Err.find(c.InMessage), std::string::npos) << result.Err;
        EXPECT_FALSE(fs::exists(dir.Path() / "o.obmf"));
    }
}

TEST(OutbraxCli, HelpAndUsage)
{
    // UsageOnStdout picks the stream to search. Only an explicit --help prints usage on stdout
    // with exit 0; every refusal here, including an empty command line, must exit 2 with the usage
    // on stderr.
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        bool UsageOnStdout;
    };
    const Case cases[] = {
        {{"--help"}, 0, true},
        {{}, 2, false},
        {{"frobnicate"}, 2, false},
        {{"--verbose"}, 2, false},
        {{"resave", "only-one"}, 2, false},
        {{"resave", "a", "b", "c"}, 2, false},
    };
    for (const Case& c : cases) {
        // The trace label is the first argument, or "no arguments" for the empty case, so front()
        // is never called on an empty vector.
        SCOPED_TRACE(c.Args.empty() ? std::string("no arguments") : c.Args.front());
        CScratchDir dir;
        const CliResult result = RunCli(c.Args, dir);
        EXPECT_EQ(result.Exit, c.Exit);
        const std::string& usage = c.UsageOnStdout ? result.Out : result.Err;
        // Every case, refusals included, must print a usage that contains the resave line.
        EXPECT_NE(usage.find("resave IN OUT"), std::string::npos) << usage;
    }
}

// Every command answers --help (or -h, anywhere among its arguments) with
// its own usage on stdout, and runs nothing.
TEST(OutbraxCli, EachCommandHasItsOwnHelp)
{
    // Each pair is a command line and one line of that command's own usage. The run case shows
    // --help still wins after an otherwise complete set of options, and the ensemble case uses -h.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"resave", "--help"}, "  resave IN OUT"},
        {{"run", "model.obmf", "--config", "X", "--help"}, "  run MODEL --config NAME"},
        {{"ensemble", "-h"}, "  ensemble MODEL --config NAME --runs N"},
        {{"log", "--help"}, "  log FILE"},
        {{"replay", "--help"}, "  replay RESULTS MODEL"},
        {{"chart", "--help"}, "  chart SUMMARY.csv --png OUT"},
    };
    for (const auto& [args, usage] : cases) {
        SCOPED_TRACE(args.front());
        CScratchDir dir;
        const CliResult result = RunCli(args, dir);
        EXPECT_EQ(result.Exit, 0);
        // rfind with position 0 is a starts-with test: stdout must begin with "Usage:\n".
        EXPECT_EQ(result.Out.rfind("Usage:\n", 0), 0u) << result.Out;
        EXPECT_NE(result.Out.find(usage), std::string::npos) << result.Out;
        // For any command but resave, the resave line must be absent, so only that command's usage
        // is printed, not the general one.
        if (args.front() != "resave") {
            EXPECT_EQ(result.Out.find("  resave IN OUT"), std::string::npos) << "one command's usage";
        }
        EXPECT_TRUE(result.Err.empty()) << result.Err;
    }
    // --version is checked here as well: exit 0 and stdout beginning with "outbrax-cli ".
    const CliResult version = RunCli({"--version"}, CScratchDir());
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out.rfind("outbrax-cli ", 0), 0u) << version.Out;
}

// A command line that cannot be read is refused with exit 2 and a message
// that names the command and what is wrong with it, followed by that
// command's usage; nothing runs.
TEST(OutbraxCli, RefusalsNameTheCommandAndTheOption)
{
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
        const char* Usage;
    };
    // Each Message is matched as a prefix of stderr. Where it stops at "outbrax-cli run: " or
    // similar, the test fixes the command name but not the wording: an unknown option, a bad
    // --change value, a missing second file.
    const Case cases[] = {
        {{"run", "m.obmf"}, "outbrax-cli run: --config is required", "  run MODEL --config NAME"},
        {{"run", "m.obmf", "--config"}, "outbrax-cli run: --config", "  run MODEL --config NAME"},
        {{"run", "m.obmf", "--config", "A", "--sed", "1"}, "outbrax-cli run: ", "  run MODEL --config NAME"},
        {{"run", "m.obmf", "--config", "A", "--seed", "x"},
         "outbrax-cli run: --seed needs a whole number from 0 to 4294967295, not \"x\"", "  run MODEL"},
        {{"run", "m.obmf", "--config", "A", "--change", "3:Disease"}, "outbrax-cli run: ", "  run MODEL"},
        {{"run", "m.obmf", "--config", "A", "--threads", "0"},
         "outbrax-cli run: --threads needs a whole number above 0, not \"0\"", "  run MODEL"},
        {{"run", "m.obmf", "--config", "A", "--threads", "257"},
         "outbrax-cli run: --threads 257 is more than the 256 threads a run can use", "  run MODEL"},
        {{"ensemble", "m.obmf", "--config", "A", "--runs", "2", "--bogus"}, "outbrax-cli ensemble: ",
         "  ensemble MODEL --config NAME --runs N"},
        {{"chart", "r.rpx", "m.obmf", "--png", "o.png", "--width", "0"},
         "outbrax-cli chart: --width needs a whole number from 1 to 20000, not \"0\"", "  chart RESULTS MODEL"},
        {{"chart", "r.rpx", "--png", "o.png"}, "outbrax-cli chart: a results file needs its model", "  chart"},
        {{"chart", "s.csv", "m.obmf", "--png", "o.png"}, "outbrax-cli chart: a summary (.csv) is drawn alone",
         "  chart"},
        {{"replay", "r.rpx"}, "outbrax-cli replay: ", "  replay RESULTS MODEL"},
        {{"log"}, "outbrax-cli log: FILE is required", "  log FILE"},
        {{"frobnicate", "x"}, "outbrax-cli: unknown command or option: frobnicate", "  resave IN OUT"},
    };
    // The files named in these command lines are never created. Each refusal must exit 2, start
    // stderr with its message, show "Usage:" and the command's usage line, print nothing on stdout
    // and leave the scratch folder empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        CScratchDir dir;
        const CliResult result = RunCli(c.Args, dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_EQ(result.Err.rfind(c.Message, 0), 0u) << result.Err;
        EXPECT_NE(result.Err.find("Usage:"), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(c.Usage), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(fs::is_empty(dir.Path()));
    }
}

// An option given twice counts with its last value, as in most programs.
TEST(OutbraxCli, TheLastOfARepeatedOptionCounts)
{
    CScratchDir dir;
    const fs::path model = dir.Path() / "m.obmf";
    // The run works on a private copy of the example inside the scratch folder.
    fs::copy_file(ExampleModel(), model);
    // The first value of each repeated option would show if it were used. Configuration "Nowhere"
    // would be refused with exit 2, as in RunFailuresAndRefusals, and "first" would leave
    // first.rpx. Exit 0 with only r.rpx therefore shows the last value counts.
    const CliResult result =
        RunCli({"run", model.string(), "--config", "Nowhere", "--config", "Baseline", "--seed", "4", "--seed", "5",
                "--results", (dir.Path() / "first").string(), "--results", (dir.Path() / "r").string(), "--quiet",
                "--quiet"},
               dir);
    ASSERT_EQ(result.Exit, 0) << result.Err;
    EXPECT_TRUE(fs::exists(dir.Path() / "r.rpx"));
    EXPECT_FALSE(fs::exists(dir.Path() / "first.rpx"));
}

// The message log's texts without their time stamps.
std::vector<std::string> LogTexts(const CliResult& printed)
{
    std::vector<std::string> texts;
    // Each line is kept from " | " onward, dropping the time stamp before it. A line without " | "
    // makes find return npos, and substr then throws std::out_of_range.
    for (const std::string& line : SplitLines(printed.Out)) texts.push_back(line.substr(line.find(" | ")));
    return texts;
}

TEST(OutbraxCli, RunWritesLogResultsAndAReadOnlySnapshot)
{
    CScratchDir dir;
    const std::string modelBefore = ReadFile(ExampleModel());
    const CliResult result = RunExample(dir, "first", {"--quiet"});
    ASSERT_EQ(result.Exit, 0) << result.Err;
    const fs::path base = dir.Path() / "out" / "first";
    // With --quiet, stdout holds only the results file's path, on one line.
    EXPECT_EQ(result.Out, base.string() + ".rpx\n");
    // The log file's size is a whole multiple of 300 bytes. TheSameSeedGivesTheSameFiles relies on
    // the same figure when it counts entries as file_size / 300.
    EXPECT_EQ(fs::file_size(base.string() + ".log") % 300, 0u);
    // The results file must begin with the line "Cycle ".
    EXPECT_EQ(ReadFile(base.string() + ".rpx").rfind("Cycle \n", 0), 0u);
    const fs::perms snapshot = fs::status(base.string() + ".snap").permissions();
    // No write bit may be set for owner, group or others.
    EXPECT_EQ(snapshot & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    // The snapshot is the model as it was run; the model file is untouched.
    EXPECT_EQ(ReadFile(dir.Path() / "twotowns.obmf"), modelBefore);
    // The snapshot must equal the store's text of the unchanged model as loaded.
    EXPECT_EQ(ReadFile(base.string() + ".snap"), StoreToText(*LoadOrFail(modelBefore)));
}

TEST(OutbraxCli, TheSameSeedGivesTheSameFiles)
{
    CScratchDir dir;
    // Both runs take the same arguments apart from the name, and the log below reports seed 7. So
    // results and snapshot must match byte for byte, and the logs must match once time stamps are
    // dropped.
    ASSERT_EQ(RunExample(dir, "a", {"--quiet"}).Exit, 0);
    ASSERT_EQ(RunExample(dir, "b", {"--quiet"}).Exit, 0);
    const fs::path out = dir.Path() / "out";
    EXPECT_EQ(ReadFile(out / "a.rpx"), ReadFile(out / "b.rpx"));
    EXPECT_EQ(ReadFile(out / "a.snap"), ReadFile(out / "b.snap"));
    const CliResult logA = RunCli({"log", (out / "a.log").string()}, dir);
    const CliResult logB = RunCli({"log", (out / "b.log").string()}, dir);
    ASSERT_EQ(logA.Exit, 0);
    // The log command prints one line for each 300-byte entry in the file.
    EXPECT_EQ(SplitLines(logA.Out).size(), fs::file_size(out / "a.log") / 300);
    EXPECT_EQ(LogTexts(logA), LogTexts(logB));
    EXPECT_NE(logA.Out.find(" | Info: Random seed: 7\n"), std::string::npos);
}

TEST(OutbraxCli, ReplayPrintsTheResultsAsCsv)
{
    CScratchDir dir;
    ASSERT_EQ(RunExample(dir, "run", {"--quiet"}).Exit, 0);
    const fs::path results = dir.Path() / "out" / "run.rpx";
    const CliResult replay = RunCli({"replay", results.string(), (dir.Path() / "twotowns.obmf").string()}, dir);
    ASSERT_EQ(replay.Exit, 0) << replay.Err;
    const std::vector<std::string> rows = SplitLines(replay.Out);
    ASSERT_GE(rows.size(), 4u);
    // The header fixes the column order that WavesOfReplay below reads: cycle, area, then the
    // counts.
    EXPECT_EQ(rows[0], "cycle,area,living,incubating,prodromal,manifestation,chronic,disease_dead,immune,removed");
    // Every area line of the results file comes back as a row.
    for (const std::string& line : SplitLines(ReadFile(results))) {
        const std::size_t comma = line.find(", ");
        if (comma == std::string::npos || line.rfind("Area-Name", 0) == 0) continue;
        // If a line has no ';', find gives npos, and npos - comma - 2 is so large that substr
        // takes the rest of the line.
        std::string counts = line.substr(comma + 2, line.find(';') - comma - 2);
        for (std::size_t at; (at = counts.find(", ")) != std::string::npos;) counts.replace(at, 2, ",");
        const std::string area = line.substr(0, comma);
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return row.find("," + area + "," + counts) != std::string::npos;
        });
        EXPECT_TRUE(found) << line;
    }
}

TEST(OutbraxCli, RunFailuresAndRefusals)
{
    // Damage edits the copied model before the run, and a nullptr leaves it as it is. Extra holds
    // options added to the run. The two command-line refusals must exit 2 and write no log; the
    // two model-check failures must exit 1 and leave a log. No case may leave results or a
    // snapshot.
    struct Case {
        const char* What;
        std::function<void(const fs::path& model)> Damage;
        std::vector<std::string> Extra;
        int Exit;
        bool WritesLog;
    };
    const Case cases[] = {
        {"unknown configuration", nullptr, {"--config", "Nope"}, 2, false},
        {"fatal finding", [](const fs::path& model) { SetFirstValue(model, "ContactCloseAirborne", "1.500000"); },
         {}, 1, true},
        {"fixable finding answered No", [](const fs::path& model) { SetFirstValue(model, "DisplayInterval", "500"); },
         {}, 1, true},
        {"bad seed", nullptr, {"--seed", "-3"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path model = dir.Path() / "twotowns.obmf";
        fs::copy_file(ExampleModel(), model);
        if (c.Damage) c.Damage(model);
        // Extra is copied so that --quiet can be added for every case.
        std::vector<std::string> extra = c.Extra;
        extra.push_back("--quiet");
        const CliResult result = RunExample(dir, "run", extra);
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        EXPECT_FALSE(fs::exists(dir.Path() / "out" / "run.rpx"));
        EXPECT_FALSE(fs::exists(dir.Path() / "out" / "run.snap"));
        EXPECT_EQ(fs::exists(dir.Path() / "out" / "run.log"), c.WritesLog);
    }
}


// The numbers of one area in the outbreak example's replay: the hosts at the
// start, the most hosts infected at once (incubating, prodromal or
// manifesting), the cycle of that peak and the hosts still infected at the end.
struct AreaWave {
    // Taken from the first row of the area whose living count is non-zero, so it stays 0 only
    // while every row so far shows 0.
    int Living = 0;
    // Starts at 0, so PeakCycle is set only by a positive count. Because the comparison is strict,
    // a later equal count keeps the earlier cycle.
    int Peak = 0;
    int PeakCycle = 0;
    // Overwritten on every row, so it ends as the area's last row in the replay's order.
    int InfectedAtEnd = 0;
};

// Skips the header row, splits each row on commas and ignores rows with fewer than 6 cells.
// Infected is the sum of the incubating, prodromal and manifestation columns. For example,
// "4,Town,100,3,2,1,..." gives infected 6, and if 6 beats the peak so far, Peak becomes 6 and
// PeakCycle 4. std::stoi throws on a non-numeric cell.
std::map<std::string, AreaWave> WavesOfReplay(const std::string& csv)
{
    std::map<std::string, AreaWave> waves;
    const std::vector<std::string> rows = SplitLines(csv);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::vector<std::string> cells;
        std::stringstream row(rows[i]);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (cells.size() < 6) continue;
        AreaWave& wave = waves[cells[1]];
        const int infected = std::stoi(cells[3]) + std::stoi(cells[4]) + std::stoi(cells[5]);
        if (wave.Living == 0) wave.Living = std::stoi(cells[2]);
        if (infected > wave.Peak) {
            wave.Peak = infected;
            wave.PeakCycle = std::stoi(cells[0]);
        }
        wave.InfectedAtEnd = infected;
    }
    return waves;
}

// What `make run` shows without a display: the outbreak example passes the
// model check as it stands, and its chart shows a wave that rises and falls
// in every town, reaching the last town of the chain after the first.
TEST(OutbraxCli, TheOutbreakExampleShowsAWaveInEveryTown)
{
    CScratchDir dir;
    const fs::path model = dir.Path() / "outbreak.obmf";
    // The example is taken from the source tree and run with configuration Outbreak and seed 1, so
    // the same wave comes back each time.
    fs::copy_file(SourceDir() / "examples" / "outbreak.obmf", model);
    const fs::path base = dir.Path() / "out" / "run";
    const CliResult run = RunCli(
        {"run", model.string(), "--config", "Outbreak", "--seed", "1", "--results", base.string(), "--quiet"}, dir);
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const CliResult replay = RunCli({"replay", base.string() + ".rpx", model.string()}, dir);
    ASSERT_EQ(replay.Exit, 0) << replay.Err;

    const std::map<std::string, AreaWave> waves = WavesOfReplay(replay.Out);
    const std::vector<std::string> towns{"Westport", "Millbrook", "Midvale", "Eastfield", "Ridgeway"};
    for (const std::string& town : towns) {
        SCOPED_TRACE(town);
        ASSERT_EQ(waves.count(town), 1u);
        const AreaWave& wave = waves.at(town);
        // More than a quarter of the town must be infected at once at the peak; for example,
        // Living 1000 needs Peak 251 or more.
        EXPECT_GT(wave.Peak * 4, wave.Living);
        // The wave must have died out by the last row.
        EXPECT_EQ(wave.InfectedAtEnd, 0);
    }
    // The first town's peak must come strictly before the last town's peak, by cycle.
    EXPECT_LT(waves.at(towns.front()).PeakCycle, waves.at(towns.back()).PeakCycle);
}

} // namespace
