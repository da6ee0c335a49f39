#pragma once
// Runs outbrax-cli (the OUTBRAX_CLI path) as a shell would, and gives back
// its exit status and what it printed.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "TestSupport.h"

namespace CliRunner {

struct Result {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// The text as one argument of the shell, whatever it holds.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the program with the arguments; what it prints passes through two
// files in folder, which are removed afterwards.
inline Result Run(const std::vector<std::string>& args, const std::filesystem::path& folder)
{
    const std::filesystem::path out = folder / "cli.stdout";
    const std::filesystem::path err = folder / "cli.stderr";
    std::string command = Quoted(OUTBRAX_CLI);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int status = std::system(command.c_str());
    Result result;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Out = TestSupport::ReadFile(out);
    result.Err = TestSupport::ReadFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

} // namespace CliRunner
