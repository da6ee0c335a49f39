// outbrax-cli: the command-line runner. It loads, saves and runs models with
// the same code as the desktop program, without a display.

#include <csignal>

#include "CommandLine.h"

int main(int argc, char** argv)
{
    // Past a file-size limit, writes fail with a reason the run reports,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    CCommandLine commandLine;
    return commandLine.Execute(argc, argv);
}
