/*
 * Holds the usage text of every command and prints it whole or for one command. PrintAll prints
 * each command's text in table order, between a header and the help and version lines.
 * PrintCommand prints only the entries whose name matches. Both end with the same exit status
 * text, so the two views agree about it.
 */
#include "CliUsage.h"

namespace CliUsage {

namespace {

// The usage of each command, in the order the full usage lists them.
struct CommandUsage {
    // The command's name as typed, matched exactly by PrintCommand.
    const char* Command;
    // Preformatted lines, each ending in a newline and indented so that the descriptions line up
    // in one column.
    const char* Text;
};
// The chart entry holds both of the command's forms, so asking for chart shows the results form
// and the summary form together.
const CommandUsage CommandUsages[] = {
    {"resave",
     "  resave IN OUT     load the model file IN and save it as OUT\n"},
    {"run",
     "  run MODEL --config NAME [--seed N] [--results BASE] [--overwrite] [--yes]\n"
     "      [--quiet] [--threads T]\n"
     "                    run the configuration NAME of MODEL (.obmf or .snap);\n"
     "                    writes BASE.log, BASE.rpx and the read-only BASE.snap\n"
     "                    (default BASE: Results/<model>-<configuration>_GMT-<time>\n"
     "                    beside the model, or the first free of BASE-2, BASE-3, ...);\n"
     "                    files of a BASE given are replaced only with --overwrite,\n"
     "                    and never written through a symbolic link;\n"
     "                    --yes runs despite fixable findings; MODEL itself is not\n"
     "                    rewritten; the run uses T threads (default: the number\n"
     "                    of cores), with the same results for any T\n"
     "      [--change CYCLE:KIND:NAME:KEY=VALUE]... [--changes FILE]...\n"
     "                    change a field of the model at the top of cycle CYCLE, as\n"
     "                    a pause and an edit there would (KIND:NAME:KEY as for\n"
     "                    ensemble --set); FILE is CSV with the header\n"
     "                    cycle,kind,name,key,value; each change is logged\n"},
    {"ensemble",
     "  ensemble MODEL --config NAME --runs N [--seed S] [--jobs J] [--out DIR]\n"
     "      [--set KIND:NAME:KEY=V1,V2,...]... [--logs] [--yes] [--threads T]\n"
     "      [--change CYCLE:KIND:NAME:KEY=VALUE]... [--changes FILE]...\n"
     "      [--set-change CYCLE:KIND:NAME:KEY=V1,V2,...]...\n"
     "      [--set-change-cycle C1,C2,...:KIND:NAME:KEY=VALUE]...\n"
     "                    run N replicates of NAME, replicate i with seed S + i\n"
     "                    (default S: the time, printed first), J at once (default:\n"
     "                    the number of cores), for each point of the sweep that\n"
     "                    the --set, --set-change and --set-change-cycle options\n"
     "                    give (their cartesian product, in the order given; the\n"
     "                    last two sweep the value or the cycle of a scheduled\n"
     "                    change); --change and --changes, as for run, are made\n"
     "                    in every replicate; every change is checked before\n"
     "                    anything runs; writes DIR/points.csv (a column per\n"
     "                    swept change holds its CYCLE=VALUE), DIR/summary.csv\n"
     "                    (mean, median, 5 % and 95 % quantiles of each stage by\n"
     "                    point, cycle and area) and DIR/point-P/replicate-I.rpx\n"
     "                    (and .log with --logs); default DIR:\n"
     "                    Results/<model>-NAME-ensemble_GMT-<time> beside the\n"
     "                    model; prints DIR last; each replicate uses T threads\n"
     "                    (default: the cores divided among the J jobs, at least 1)\n"},
    {"log",
     "  log FILE          print the text of every record of a message log\n"},
    {"replay",
     "  replay RESULTS MODEL\n"
     "                    read a results file (.rpx) back against its model and\n"
     "                    print the totals of each display cycle as CSV\n"},
    {"chart",
     "  chart RESULTS MODEL --png OUT [--width W] [--height H]\n"
     "                    draw the run of a results file as the desktop program\n"
     "                    charts it (its own series, with the grid) into the PNG\n"
     "                    file OUT (default 1200 x 800 pixels)\n"
     "  chart SUMMARY.csv --png OUT [--point P] [--width W] [--height H]\n"
     "                    draw point P (default 1) of an ensemble's summary: a\n"
     "                    panel per area, each stage's median as a line over its\n"
     "                    5-95 % band\n"},
};

// Shared by the full usage and each command's usage, printed after a blank line.
const char* const ExitStatusText =
    "Exit status: 0 done, 1 run refused by verification or chart not drawn, 2 bad usage,\n"
    "unreadable input, or run files that exist or could not be created or written;\n"
    "128 + the signal's number for a run stopped by SIGINT, SIGTERM, SIGHUP, SIGUSR1\n"
    "or SIGPIPE (its files complete).\n";

} // namespace

void PrintAll(std::ostream& out)
{
    out << "Usage: outbrax-cli COMMAND [ARGUMENTS]\n"
           "\n"
           "Commands:\n";
    // Every entry is printed, in the order of the table.
    for (const CommandUsage& usage : CommandUsages) out << usage.Text;
    // The help and version options follow the commands and appear only in the full usage.
    out << "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
        << ExitStatusText;
}

// Matching is exact and case-sensitive: "Chart" or "char" finds nothing.
bool PrintCommand(const std::string& command, std::ostream& out)
{
    // The loop goes on after a match, so several entries of the same name would print under a
    // single "Usage:" heading.
    bool found = false;
    for (const CommandUsage& usage : CommandUsages) {
        if (command != usage.Command) continue;
        if (!found) out << "Usage:\n";
        out << usage.Text;
        found = true;
    }
    // An unknown command prints nothing and returns false, leaving the caller to report it.
    if (found) out << "\n" << ExitStatusText;
    return found;
}

} // namespace CliUsage
