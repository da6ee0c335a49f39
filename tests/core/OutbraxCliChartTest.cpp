// outbrax-cli chart and the files it is given: the picture never replaces
// an input, however its path is spelt; it is written whole or not at all,
// and a failure says why; a hostile summary is refused by line, column and
// value, and the extremes a summary can hold are drawn.

#include <gtest/gtest.h>

#include <set>

#include "CliRunner.h"
#include "EnsembleSummary.h"

#ifdef OUTBRAX_CLI_CHART

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// The chart is drawn without a display whatever the tests run under.
const std::vector<Variable> Offscreen{{"QT_QPA_PLATFORM", "offscreen"}};

// Puts "chart" in front of the arguments and runs the program in dir, with any resource limits
// given and the offscreen platform variable set.
CliResult Chart(const std::vector<std::string>& args, const CScratchDir& dir, const std::vector<Limit>& limits = {})
{
    std::vector<std::string> words{"chart"};
    words.insert(words.end(), args.begin(), args.end());
    return RunCli(words, dir, limits, Offscreen);
}

// A summary of one area and "All areas", one stage over cycles 0 to 3.
std::string SmallSummary(const std::string& lineEnd = "\n")
{
    // The header comes from the same class the program reads with, so the test follows its
    // columns. Its last character is replaced by lineEnd, which makes a CR LF summary use CR LF on
    // the header as well.
    std::string text = CEnsembleSummary::Header();
    text.replace(text.size() - 1, 1, lineEnd);
    for (const char* area : {"North", "All areas"}) {
        for (int cycle = 0; cycle <= 3; ++cycle) {
            text += "1," + std::to_string(cycle) + "," + area + ",immune,5,40,40,10,80" + lineEnd;
        }
    }
    return text;
}

// A PNG file begins with the standard eight-byte signature. Calling rfind with position 0 tests
// only the start of the file.
bool IsPng(const fs::path& path) { return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// The names of the files in dir.
std::set<std::string> FileNames(const fs::path& dir)
{
    std::set<std::string> names;
    // Only the names are compared. A failed write that leaves any extra file beside the target
    // changes this set, and contents are checked separately.
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(OutbraxCliChart, RefusesAPictureThatNamesAnInput)
{
    CScratchDir dir;
    const fs::path summary = dir.Path() / "summary.csv";
    WriteFile(summary, SmallSummary());
    const fs::path model = ExampleCopy(dir);
    const fs::path base = dir.Path() / "out" / "run";
    // One run of the model produces the results file that the later cases name. Its path is base
    // with ".rpx" appended.
    ResultsOfRun(model, "Baseline", 1, base, dir.Path());
    const fs::path results = base.string() + ".rpx";
    // A hard link, two symbolic links and a link to the folder give the inputs other names. The
    // refusal must therefore follow to the files themselves, not compare the spelt paths.
    fs::create_hard_link(summary, dir.Path() / "hard.png");
    fs::create_symlink(summary, dir.Path() / "soft.png");
    fs::create_symlink(results, dir.Path() / "results-link.png");
    fs::create_directory_symlink(dir.Path(), dir.Path() / "here");
    // d ends in a slash so that the cases can write ./ and .. paths relative to the scratch
    // folder.
    const std::string d = dir.Path().string() + "/";

    struct Case {
        const char* What;
        std::vector<std::string> Args;
        fs::path Input;
    };
    // In the "absent folder" case the path goes through a folder that does not exist. The "does
    // not exist" case names a missing summary as its own picture. Both must still be refused.
    const Case cases[] = {
        {"summary itself", {summary.string(), "--png", summary.string()}, summary},
        {"summary as ./", {summary.string(), "--png", d + "./summary.csv"}, summary},
        {"summary through ..", {summary.string(), "--png", d + "out/../summary.csv"}, summary},
        {"summary through an absent folder's ..", {summary.string(), "--png", d + "none/../summary.csv"}, summary},
        {"summary through a linked folder", {summary.string(), "--png", d + "here/summary.csv"}, summary},
        {"hard link of the summary", {summary.string(), "--png", d + "hard.png"}, summary},
        {"link to the summary", {summary.string(), "--png", d + "soft.png"}, summary},
        {"summary that does not exist", {d + "absent.csv", "--png", d + "./absent.csv"}, {}},
        {"results", {results.string(), model.string(), "--png", results.string()}, results},
        {"model", {results.string(), model.string(), "--png", model.string()}, model},
        {"model as ./", {results.string(), model.string(), "--png", d + "./twotowns.obmf"}, model},
        {"link to the results", {results.string(), model.string(), "--png", d + "results-link.png"}, results},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Input is empty only for the missing summary, which has nothing to read beforehand or to
        // compare afterwards.
        const std::string before = c.Input.empty() ? "" : ReadFile(c.Input);
        const CliResult result = Chart(c.Args, dir);
        // Every refused case must exit with 2, whereas failures to write or to read a summary, in
        // the tests below, exit with 1.
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(Contains(result.Err, "would replace the input")) << result.Err;
        if (!c.Input.empty()) {
            EXPECT_EQ(ReadFile(c.Input), before);
        }
    }
    // A refusal must neither create the missing input nor turn the symbolic link into a regular
    // file.
    EXPECT_FALSE(fs::exists(dir.Path() / "absent.csv"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "soft.png"));

    // Another file beside them is drawn as ever.
    const CliResult other = Chart({summary.string(), "--png", d + "chart.png"}, dir);
    EXPECT_EQ(other.Exit, 0) << other.Err;
    EXPECT_TRUE(IsPng(dir.Path() / "chart.png"));
}

// A picture that cannot be written says why and leaves what was there
// before untouched, with no part of a picture beside it.
TEST(OutbraxCliChart, APictureThatCannotBeWrittenSaysWhyAndLeavesNoPart)
{
    CScratchDir dir;
    const fs::path summary = dir.Path() / "summary.csv";
    WriteFile(summary, SmallSummary());
    const fs::path earlier = dir.Path() / "earlier.png";
    WriteFile(earlier, "an earlier picture");
    fs::create_directory(dir.Path() / "folder");

    struct Case {
        const char* What;
        fs::path Png;
        std::vector<Limit> Limits;
        std::string Reason;
    };
    // The first reason is the program's own check on the path. The other two are the system's
    // error messages, the last caused by a 2000-byte limit on file size.
    const Case cases[] = {
        {"a folder", dir.Path() / "folder", {}, "it is a folder, not a file"},
        {"in a folder that does not exist", dir.Path() / "none" / "c.png", {}, "No such file or directory"},
        {"past a file-size limit", earlier, {{RLIMIT_FSIZE, 2000}}, "File too large"},
    };
    // The folder's file names are taken once, before any case, and every failing case must leave
    // them unchanged.
    const std::set<std::string> files = FileNames(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CliResult result = Chart({summary.string(), "--png", c.Png.string()}, dir, c.Limits);
        EXPECT_EQ(result.Exit, 1);
        EXPECT_TRUE(Contains(result.Err, "Cannot write the picture " + c.Png.string() + ": " + c.Reason))
            << result.Err;
        EXPECT_EQ(FileNames(dir.Path()), files);
    }
    EXPECT_EQ(ReadFile(earlier), "an earlier picture");
    EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));

    // The same earlier file, written without a limit, is replaced. This shows the failures came
    // from each case's condition and not from the target already existing.
    const CliResult replaced = Chart({summary.string(), "--png", earlier.string()}, dir);
    EXPECT_EQ(replaced.Exit, 0) << replaced.Err;
    EXPECT_TRUE(IsPng(earlier));
}

TEST(OutbraxCliChart, RefusesAHostileSummaryByLineColumnAndValue)
{
    CScratchDir dir;
    const fs::path summary = dir.Path() / "summary.csv";
    const fs::path png = dir.Path() / "chart.png";
    struct Case {
        std::string Line;
        std::string Message;
    };
    const Case cases[] = {
        {"1,0,North,immune,5,40,inf,10,80", "line 10, column 7 (median): inf is not a finite number"},
        {"1,0,North,immune,5,40,1e308,10,80", "line 10, column 7 (median): 1e308 is not a count of hosts"},
        {"1,0,North,immune,5,40,40,nan,80", "line 10, column 8 (q05): nan is not a finite number"},
        {"1,-2147483648,North,immune,5,40,40,10,80", "line 10, column 2 (cycle): -2147483648 is not a display cycle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        WriteFile(summary, SmallSummary() + c.Line + "\n");
        const CliResult result = Chart({summary.string(), "--png", png.string()}, dir);
        EXPECT_EQ(result.Exit, 1);
        EXPECT_TRUE(Contains(result.Err, summary.string() + ": " + c.Message)) << result.Err;
        // A refused summary must leave no picture behind.
        EXPECT_FALSE(fs::exists(png));
    }
}

// The first and last cycle a summary can hold, the largest count and a
// summary with CR LF line ends are drawn.
TEST(OutbraxCliChart, DrawsTheExtremesOfASummaryAndCrLfLines)
{
    CScratchDir dir;
    const std::string header = CEnsembleSummary::Header();
    const struct {
        const char* What;
        std::string Text;
    } cases[] = {
        {"cycles 0 and 2147483647", header + "1,0,A,living,1,5,5,5,5\n1,2147483647,A,living,1,5,5,5,5\n"},
        {"one cycle, the largest", header + "1,2147483647,A,living,1,5,5,5,5\n"},
        {"the largest counts", header + "1,0,A,living,1,2147483647,2147483647,0,2147483647\n"
                                        "1,1,A,living,1,0,2147483647,2147483647,2147483647\n"},
        {"CR LF", SmallSummary("\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path summary = dir.Path() / "summary.csv";
        const fs::path png = dir.Path() / "chart.png";
        WriteFile(summary, c.Text);
        // The previous case's picture is removed so that IsPng checks only the file written by
        // this case.
        fs::remove(png);
        const CliResult result = Chart({summary.string(), "--png", png.string(), "--width", "300"}, dir);
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_TRUE(IsPng(png));
    }
}

#endif
