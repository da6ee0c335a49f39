// outbrax-cli as a user runs it: exit codes, what it writes and what it says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "ModelFileFixture.h"

using namespace TestSupport;
using namespace ModelFileFixture;
namespace fs = std::filesystem;

namespace {

struct CliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CliResult RunCli(const std::vector<std::string>& args, const CScratchDir& dir)
{
    const fs::path out = dir.Path() / "cli.stdout";
    const fs::path err = dir.Path() / "cli.stderr";
    std::string command = Quoted(OUTBRAX_CLI);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int status = std::system(command.c_str());
    CliResult result;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = ReadFile(out);
    result.Err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

bool IsOneLine(const std::string& text)
{
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(OutbraxCli, ResaveWritesTheLoadedModel)
{
    CScratchDir dir;
    const fs::path out = dir.Path() / "resaved.obmf";
    const CliResult result = RunCli({"resave", ExampleModel().string(), out.string()}, dir);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadFile(out), StoreToText(*LoadOrFail(ReadFile(ExampleModel()))));
}

TEST(OutbraxCli, ResaveFailuresExitWithTwoAndOneLine)
{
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
             return std::vector<std::string>{"resave", ExampleModel().string(), (dir / "nowhere" / "o.obmf").string()};
         },
         "nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const CliResult result = RunCli(c.Args(dir.Path()), dir);
        EXPECT_EQ(result.Exit, 2);
        EXPECT_TRUE(IsOneLine(result.Err)) << result.Err;
        EXPECT_NE(result.Err.find(c.InMessage), std::string::npos) << result.Err;
        EXPECT_FALSE(fs::exists(dir.Path() / "o.obmf"));
    }
}

TEST(OutbraxCli, HelpAndUsage)
{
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
        SCOPED_TRACE(c.Args.empty() ? std::string("no arguments") : c.Args.front());
        CScratchDir dir;
        const CliResult result = RunCli(c.Args, dir);
        EXPECT_EQ(result.Exit, c.Exit);
        const std::string& usage = c.UsageOnStdout ? result.Out : result.Err;
        EXPECT_NE(usage.find("resave IN OUT"), std::string::npos) << usage;
    }
}

} // namespace
