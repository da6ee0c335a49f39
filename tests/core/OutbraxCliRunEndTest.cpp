// How `outbrax-cli run` ends a run before its last cycle: stopped by a
// signal (Ctrl+C, SIGTERM, a closed terminal or pipe) with its files
// complete, or for want of memory before any host is made.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "CliRunner.h"
#include "ModelFileFixture.h"

using namespace TestSupport;
namespace fs = std::filesystem;

extern char** environ;

namespace {

// The example in dir, with the first value of each key replaced.
fs::path EditedExample(const CScratchDir& dir, const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text = ReadFile(ModelFileFixture::ExampleModel());
    for (const auto& [key, value] : values) {
        const std::size_t at = text.find("<" + key + ">") + key.size() + 2;
        text.replace(at, text.find('<', at) - at, value);
    }
    const fs::path model = dir.Path() / "model.obmf";
    WriteFile(model, text);
    return model;
}

std::vector<std::string> RunArguments(const fs::path& model, const fs::path& base)
{
    return {"run", model.string(), "--config", "Baseline", "--seed", "7", "--results", base.string(), "--quiet"};
}

// Starts outbrax-cli with its output in files of dir; returns its process id.
pid_t StartCli(const std::vector<std::string>& args, const CScratchDir& dir)
{
    // The shell replaces itself by the program, so the id is the program's.
    std::string command = "exec " + CliRunner::Quoted(OUTBRAX_CLI);
    for (const std::string& arg : args) command += " " + CliRunner::Quoted(arg);
    command += " >" + CliRunner::Quoted((dir.Path() / "cli.stdout").string());
    command += " 2>" + CliRunner::Quoted((dir.Path() / "cli.stderr").string());
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    return pid;
}

// Waits until the file holds at least `bytes`, for at most a minute.
bool WaitForSize(const fs::path& file, std::uintmax_t bytes)
{
    for (int i = 0; i < 6000; ++i) {
        std::error_code error;
        if (fs::file_size(file, error) >= bytes && !error) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits until the signal sent to the process is no longer pending, that is
// it has been delivered (or the process is gone), for at most a minute.
bool WaitUntilDelivered(pid_t pid, int signal)
{
    const fs::path status = "/proc/" + std::to_string(pid) + "/status";
    for (int i = 0; i < 60000; ++i) {
        bool pending = false;
        for (const std::string& line : SplitLines(ReadFile(status))) {
            if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
                pending = pending || ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
            }
        }
        if (!pending) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(OutbraxCliRunEnd, ASignalStopsTheRunWithItsFilesCompleteAndExits128PlusTheSignal)
{
    struct Case {
        int Signal;
        const char* Name;
        int Exit;
        int Times; // how often it is sent
    };
    // SIGHUP: the terminal or SSH session closed; SIGPIPE: the pipe the
    // program writes to was closed. Both come again by themselves, and
    // must not end the program before its files are complete.
    const Case cases[] = {{SIGINT, "SIGINT", 130, 1},   {SIGTERM, "SIGTERM", 143, 1}, {SIGHUP, "SIGHUP", 129, 2},
                          {SIGUSR1, "SIGUSR1", 138, 1}, {SIGPIPE, "SIGPIPE", 141, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CScratchDir dir;
        // Long enough never to end by itself.
        const fs::path model = EditedExample(dir, {{"NumberOfCyclesForRun", "2000000000"}});
        const fs::path base = dir.Path() / "out" / "run";
        const pid_t pid = StartCli(RunArguments(model, base), dir);
        ASSERT_GT(pid, 0);
        // Some cycles are run (the log is flushed at each display cycle).
        const bool running = WaitForSize(base.string() + ".log", 300 * 200);
        // Each one after the last has come, so that none merges with it.
        for (int i = 0; i < c.Times; ++i) {
            kill(pid, c.Signal);
            EXPECT_TRUE(WaitUntilDelivered(pid, c.Signal));
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(running);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.Exit) << ReadFile(dir.Path() / "cli.stderr");
        EXPECT_EQ(ReadFile(dir.Path() / "cli.stdout"), base.string() + ".rpx\n");
        // It says which signal stopped it, and never that it completed.
        const std::string err = ReadFile(dir.Path() / "cli.stderr");
        EXPECT_NE(err.find(std::string("Run stopped by signal ") + c.Name + " at cycle "), std::string::npos) << err;
        EXPECT_EQ(err.find("completed"), std::string::npos) << err;

        // The log ends with the signal, after whole records.
        EXPECT_EQ(fs::file_size(base.string() + ".log") % 300, 0u);
        const CliRunner::CliResult log = CliRunner::RunCli({"log", base.string() + ".log"}, dir.Path());
        ASSERT_EQ(log.Exit, 0);
        const std::vector<std::string> lines = SplitLines(log.Out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(std::string("Warning: Operational Run Cycle Stopped by signal ") + c.Name +
                                    " for: Baseline Total cycles: "),
                  std::string::npos)
            << lines.back();
        EXPECT_EQ(log.Out.find("Completed"), std::string::npos);
        // The results read back to the last display cycle, and the snapshot is there.
        const CliRunner::CliResult replay = CliRunner::RunCli({"replay", base.string() + ".rpx", model.string()}, dir.Path());
        EXPECT_EQ(replay.Exit, 0) << replay.Err;
        EXPECT_GT(SplitLines(replay.Out).size(), 2u);
        EXPECT_TRUE(fs::exists(base.string() + ".snap"));
    }
}

TEST(OutbraxCliRunEnd, APopulationNoMachineCanHoldEndsWithTheMemoryMessage)
{
    CScratchDir dir;
    // 64 times two billion hosts: terabytes.
    fs::path model = EditedExample(dir, {{"Population", "2000000000"}});
    std::string text = ReadFile(model);
    const std::string item = "\t\t\t<ConfigAreaItem>\n\t\t\t\t\t<Name>Northtown</Name>\n\t\t\t</ConfigAreaItem>\n";
    const std::size_t at = text.find(item);
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < 63; ++i) text.insert(at, item);
    WriteFile(model, text);

    const fs::path base = dir.Path() / "out" / "run";
    const CliRunner::CliResult result = CliRunner::RunCli(RunArguments(model, base), dir.Path());
    EXPECT_EQ(result.Exit, 2);
    EXPECT_NE(result.Err.find("Run aborted: there is not enough memory for the hosts of this run. "),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Out, "");
}

} // namespace
