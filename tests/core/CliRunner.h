#pragma once
// Runs outbrax-cli as a user would and keeps what it printed and how it
// ended.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ModelFileFixture.h"
#include "TestSupport.h"

namespace CliRunner {

struct CliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The shell command line that runs outbrax-cli with args.
inline std::string CliCommandLine(const std::vector<std::string>& args)
{
    std::string command = Quoted(OUTBRAX_CLI);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    return command;
}

// A limit the program runs under (setrlimit), e.g. on the size of a file.
struct Limit {
    int Resource;
    rlim_t Value;
};

// A variable set in the environment of the program that runs.
struct Variable {
    std::string Name;
    std::string Value;
};

// Runs the program words[0] with the arguments that follow in a child
// process under the given limits and variables; what it prints passes
// through two files in folder, removed afterwards.
inline CliResult RunProgram(std::vector<std::string> words, const std::filesystem::path& folder,
                            const std::vector<Limit>& limits = {}, const std::vector<Variable>& variables = {})
{
    namespace fs = std::filesystem;
    const std::string out = (folder / "cli.stdout").string();
    const std::string err = (folder / "cli.stderr").string();
    // Made before forking: the child only sets limits, redirects and runs.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        for (const Limit& limit : limits) {
            const rlimit value{limit.Value, limit.Value};
            ::setrlimit(limit.Resource, &value);
        }
        for (const Variable& variable : variables) ::setenv(variable.Name.c_str(), variable.Value.c_str(), 1);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return {};
    CliResult result;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = TestSupport::ReadFile(out);
    result.Err = TestSupport::ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

// Runs outbrax-cli with args, as RunProgram does.
inline CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                        const std::vector<Limit>& limits = {}, const std::vector<Variable>& variables = {})
{
    std::vector<std::string> words{OUTBRAX_CLI};
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram(std::move(words), folder, limits, variables);
}

inline CliResult RunCli(const std::vector<std::string>& args, const TestSupport::CScratchDir& dir,
                        const std::vector<Limit>& limits = {}, const std::vector<Variable>& variables = {})
{
    return RunCli(args, dir.Path(), limits, variables);
}

// Runs configuration of model with the seed, its files at base, and gives
// the text of its results file; a run that fails fails the test.
inline std::string ResultsOfRun(const std::filesystem::path& model, const std::string& configuration, int seed,
                                const std::filesystem::path& base, const std::filesystem::path& folder)
{
    const CliResult run = RunCli({"run", model.string(), "--config", configuration, "--seed", std::to_string(seed),
                                  "--results", base.string(), "--quiet"},
                                 folder);
    EXPECT_EQ(run.Exit, 0) << run.Err;
    return TestSupport::ReadFile(base.string() + ".rpx");
}

// The example model copied into dir (once), for runs that write beside it.
inline std::filesystem::path ExampleCopy(const TestSupport::CScratchDir& dir)
{
    const std::filesystem::path model = dir.Path() / "twotowns.obmf";
    if (!std::filesystem::exists(model)) std::filesystem::copy_file(ModelFileFixture::ExampleModel(), model);
    return model;
}

// Runs the example, copied into dir, with a fixed seed; the run's files go
// to dir/out/<name>.
inline CliResult RunExample(const TestSupport::CScratchDir& dir, const std::string& name,
                            const std::vector<std::string>& extra = {}, const std::vector<Limit>& limits = {})
{
    std::vector<std::string> args{"run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed", "7",
                                  "--results", (dir.Path() / "out" / name).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args, dir, limits);
}

// Gives the first line of a key in a model file another value.
inline void SetFirstValue(const std::filesystem::path& model, const std::string& key, const std::string& value)
{
    std::string text = TestSupport::ReadFile(model);
    const std::size_t at = text.find("<" + key + ">") + key.size() + 2;
    text.replace(at, text.find('<', at) - at, value);
    TestSupport::WriteFile(model, text);
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace CliRunner
