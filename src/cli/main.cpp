// outbrax-cli: the command-line runner. It loads, saves and runs models with
// the same code as the desktop program, without a display.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ModelFile.h"
#include "OutbraxDoc.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 2;

void PrintUsage(std::ostream& out)
{
    out << "Usage: outbrax-cli COMMAND [ARGUMENTS]\n"
           "\n"
           "Commands:\n"
           "  resave IN OUT   load the model file IN and save it as OUT\n"
           "  --help          show this text\n";
}

int Usage()
{
    PrintUsage(std::cerr);
    return ExitFailure;
}

int Resave(const std::vector<std::string>& args)
{
    if (args.size() != 2) return Usage();
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') return Usage();
    }
    CModelFile::LoadResult loaded = CModelFile::Load(args[0]);
    if (!loaded.Doc) {
        std::cerr << loaded.Error << '\n';
        return ExitFailure;
    }
    const std::string error = CModelFile::Save(*loaded.Doc, args[1]);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        PrintUsage(std::cout);
        return ExitOk;
    }
    if (command == "resave") return Resave(args);
    std::cerr << "outbrax-cli: unknown command or option: " << command << '\n';
    return Usage();
}
