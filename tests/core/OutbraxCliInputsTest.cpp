// outbrax-cli given files that are not what a command reads: a file that is
// no message log, models in another encoding or with other line ends; and
// what every command prints when the environment lacks a runtime folder.

#include <gtest/gtest.h>

#include "CliRunner.h"
#include "ModelFileFixture.h"
#include "RunLogFile.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// A whole record of a log with the text.
std::string Record(const std::string& text)
{
    // Pads the text with zero bytes to one record's size. The text must be no longer than
    // CRunLogFile::RecordSize, since the subtraction is unsigned.
    return text + std::string(CRunLogFile::RecordSize - text.size(), '\0');
}

TEST(OutbraxCliInputs, LogRefusesAFileThatIsNotALog)
{
    // A record's text as the log command prints it.
    const std::string line = "GMT: February 01, 2006 09:05:03 | Info: one";
    struct Case {
        const char* What;
        std::string Bytes;
        int Exit;
        std::string Out;
        const char* InMessage; // none when the file is read as a log
    };
    // Out is what is printed before any damage is found. A damaged second record still prints the
    // first, while an empty file, or one cut short within its last record, reads without error.
    const Case cases[] = {
        {"a short text file", "hello\n", 2, "", "it is not a message log"},
        {"text of many records' length", std::string(900, 'x'), 2, "", "it is not a message log"},
        {"a model", ReadFile(ModelFileFixture::ExampleModel()), 2, "", "it is not a message log"},
        {"a record without its closing zero byte", "GMT: " + std::string(295, 'x'), 2, "", "it is not a message log"},
        {"bytes after the zero bytes of a record", Record(line).replace(250, 1, "x"), 2, "",
         "it is not a message log"},
        {"a log damaged in its second record", Record(line) + std::string(300, 'x'), 2, line + "\n",
         "record 2 is not a message log record; the file is damaged"},
        {"a log whose end is not a record's start", Record(line) + "garbage", 2, line + "\n",
         "record 2 is not a message log record"},
        {"an empty log", "", 0, "", nullptr},
        {"a log cut short in its last record", Record(line) + "GMT: Febr", 0, line + "\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path file = dir.Path() / "run.log";
        WriteFile(file, c.Bytes);
        const CliResult result = RunCli({"log", file.string()}, dir);
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        EXPECT_EQ(result.Out, c.Out);
        // A refusal names the file and then its reason; a file read as a log leaves standard error
        // empty.
        if (c.InMessage) {
            EXPECT_TRUE(Contains(result.Err, "Cannot read the message log " + file.string() + ": " + c.InMessage))
                << result.Err;
        } else {
            EXPECT_EQ(result.Err, "");
        }
    }
}

// The example as UTF-16 text, little- or big-endian, with or without the
// byte-order mark.
std::string Utf16(const std::string& text, bool littleEndian, bool mark)
{
    // Each character becomes two bytes with a zero high byte, which is correct UTF-16 only for
    // ASCII text. For example, 'a' gives "a\0" little-endian and "\0a" big-endian, after the mark
    // if one is asked for.
    std::string bytes = mark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char c : text) {
        bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return bytes;
}

TEST(OutbraxCliInputs, ModelsInAnotherEncodingOrWithOtherLineEndsAreRefusedAsSuch)
{
    const std::string model = ReadFile(ModelFileFixture::ExampleModel());
    std::string carriageReturns = model;
    // Every newline becomes a carriage return, so no line feed is left anywhere in the file.
    std::replace(carriageReturns.begin(), carriageReturns.end(), '\n', '\r');
    struct Case {
        const char* What;
        std::string Bytes;
        const char* InMessage;
    };
    const Case cases[] = {
        {"UTF-16 little-endian with its mark", Utf16(model, true, true), "the file is UTF-16 text"},
        {"UTF-16 big-endian with its mark", Utf16(model, false, true), "the file is UTF-16 text"},
        {"UTF-16 without a mark", Utf16(model, true, false), "the file is UTF-16 text"},
        {"lines that end in a carriage return alone", carriageReturns,
         "the file's lines end in a carriage return alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path file = dir.Path() / "model.obmf";
        WriteFile(file, c.Bytes);
        // Both resave and run read the model, and each must refuse it the same way.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"resave", file.string(), (dir.Path() / "out.obmf").string()},
              std::vector<std::string>{"run", file.string(), "--config", "Baseline", "--quiet"}}) {
            SCOPED_TRACE(args.front());
            const CliResult result = RunCli(args, dir);
            EXPECT_EQ(result.Exit, 2) << result.Err;
            EXPECT_EQ(result.Out, "");
            // The message must begin with the path and the reason and must name no line, since the
            // refusal concerns the whole file rather than a line in it.
            EXPECT_EQ(result.Err.rfind(file.string() + ": " + c.InMessage, 0), 0u) << result.Err;
            EXPECT_FALSE(Contains(result.Err, ", line ")) << result.Err;
        }
        // Neither the resaved file nor a run's Results folder may appear.
        EXPECT_FALSE(fs::exists(dir.Path() / "out.obmf"));
        EXPECT_FALSE(fs::exists(dir.Path() / "Results"));
    }
}

// Each command runs with XDG_RUNTIME_DIR removed from its environment, and none may print a
// warning about it. The cases run in order: `run` first writes out/run.rpx and out/run.log, which
// log, replay and chart then read.
TEST(OutbraxCliInputs, NoCommandWarnsOfAMissingRuntimeFolder)
{
    CScratchDir dir;
    const fs::path model = ExampleCopy(dir);
    const std::string base = (dir.Path() / "out" / "run").string();
    const std::string ensemble = (dir.Path() / "ensemble").string();
    struct Case {
        std::vector<std::string> Args;
        bool StartsQt; // only chart draws with Qt
    };
    const Case cases[] = {
        {{"run", model.string(), "--config", "Baseline", "--seed", "1", "--results", base, "--quiet"}, false},
        {{"resave", model.string(), (dir.Path() / "resaved.obmf").string()}, false},
        {{"log", base + ".log"}, false},
        {{"replay", base + ".rpx", model.string()}, false},
        {{"ensemble", model.string(), "--config", "Baseline", "--runs", "1", "--jobs", "1", "--out", ensemble}, false},
        {{"chart", base + ".rpx", model.string(), "--png", (dir.Path() / "chart.png").string()}, true},
        {{"--help"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.front());
        // env -u removes the variable, and any NAME=VALUE word after it is added to the program's
        // environment.
        std::vector<std::string> words{"/usr/bin/env", "-u", "XDG_RUNTIME_DIR"};
        // A command that started Qt's display would fail on a platform that
        // does not exist.
        if (!c.StartsQt) words.push_back("QT_QPA_PLATFORM=no-such-platform");
        words.push_back(OUTBRAX_CLI);
        words.insert(words.end(), c.Args.begin(), c.Args.end());
        const CliResult result = RunProgram(words, dir.Path());
        // A build without the chart command cannot be checked here, so that case is skipped.
        if (c.StartsQt && Contains(result.Err, "the chart command is not available in this build")) continue;
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_FALSE(Contains(result.Err, "XDG_RUNTIME_DIR")) << result.Err;
        EXPECT_FALSE(Contains(result.Err, "QStandardPaths")) << result.Err;
    }
}

} // namespace
