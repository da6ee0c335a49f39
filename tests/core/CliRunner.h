#pragma once
// Runs outbrax-cli as a user would, from a shell, and keeps what it printed
// and how it ended.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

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

// Runs outbrax-cli with args; shellPrefix (e.g. "ulimit -f 20; ") comes
// first on the shell's command line and so sets limits for the run alone.
inline CliResult RunCli(const std::vector<std::string>& args, const TestSupport::CScratchDir& dir,
                        const std::string& shellPrefix = {})
{
    namespace fs = std::filesystem;
    const fs::path out = dir.Path() / "cli.stdout";
    const fs::path err = dir.Path() / "cli.stderr";
    const std::string command = shellPrefix + "exec " + CliCommandLine(args) + " >" + Quoted(out.string()) + " 2>" +
                                Quoted(err.string());
    const int status = std::system(command.c_str());
    CliResult result;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = TestSupport::ReadFile(out);
    result.Err = TestSupport::ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return result;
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
                            const std::vector<std::string>& extra = {}, const std::string& shellPrefix = {})
{
    std::vector<std::string> args{"run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed", "7",
                                  "--results", (dir.Path() / "out" / name).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCli(args, dir, shellPrefix);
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
