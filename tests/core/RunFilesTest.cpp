// The files around a run: file names, the message log's records and the
// read-only snapshot of the model.

#include <clocale>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "OutputFile.h"
#include "ReplayReader.h"
#include "RunFileNames.h"
#include "RunLogFile.h"
#include "SnapshotFile.h"
#include "TestSupport.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

// Times in seconds since the epoch; the tests read them back as UTC, so "_GMT-Feb_01_06_09_05_03"
// stands for this one in stamps and "February 01, 2006 09:05:03" in log lines.
constexpr std::time_t February1st2006At090503 = 1138784703;
constexpr std::time_t January2nd2000At030405 = 946782245;

// --- File names -----------------------------------------------------------

TEST(RunFilesNames, BaseNameFromModelConfigurationAndUtcStart)
{
    // One row per model path: the configuration name and start time go into RunBaseName, and
    // Expected is the base path, or none when the model has no folder or no extension dot.
    struct Case {
        const char* ModelPath;
        std::string Configuration;
        std::time_t Start;
        std::optional<std::string> Expected;
    };
    // Worked rule from these rows: the model's file name loses its last extension, "-" and the
    // configuration follow, then the stamp, all inside a Results folder beside the model. Control
    // bytes, "/" and each dot of a name made only of dots become "_". For example, "...obmf" loses
    // ".obmf", and the ".." left over becomes "__".
    const Case cases[] = {
        {"/home/me/models/town.obmf", "Base", February1st2006At090503,
         "/home/me/models/Results/town-Base_GMT-Feb_01_06_09_05_03"},
        {"models/town.obmf", "Base", January2nd2000At030405, "models/Results/town-Base_GMT-Jan_02_00_03_04_05"},
        // Only the last extension goes; the configuration name is kept as it is.
        {"/m/two.towns.obmf", "Run 2", February1st2006At090503, "/m/Results/two.towns-Run 2_GMT-Feb_01_06_09_05_03"},
        {"/m/.obmf", "Base", February1st2006At090503, "/m/Results/-Base_GMT-Feb_01_06_09_05_03"},
        // Names make one file name in Results, never a path.
        {"/m/town.obmf", "../../../escaped", February1st2006At090503,
         "/m/Results/town-.._.._.._escaped_GMT-Feb_01_06_09_05_03"},
        {"/m/town.obmf", "a/b", February1st2006At090503, "/m/Results/town-a_b_GMT-Feb_01_06_09_05_03"},
        {"/m/town.obmf", "..", February1st2006At090503, "/m/Results/town-___GMT-Feb_01_06_09_05_03"},
        {"/m/town.obmf", std::string("tab\tnul\0del\x7f", 12), February1st2006At090503,
         "/m/Results/town-tab_nul_del__GMT-Feb_01_06_09_05_03"},
        {"/m/to\nwn.obmf", "Base", February1st2006At090503, "/m/Results/to_wn-Base_GMT-Feb_01_06_09_05_03"},
        {"/m/...obmf", "Base", February1st2006At090503, "/m/Results/__-Base_GMT-Feb_01_06_09_05_03"},
        // No folder: never saved, or only a "/" at the start.
        {"town.obmf", "Base", February1st2006At090503, std::nullopt},
        {"/town.obmf", "Base", February1st2006At090503, std::nullopt},
        {"", "Base", February1st2006At090503, std::nullopt},
        // No extension dot in the file name, even with one in a folder name.
        {"/home/me/town", "Base", February1st2006At090503, std::nullopt},
        {"/home/me.d/town", "Base", February1st2006At090503, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ModelPath);
        // The tab/nul/del row builds its string with an explicit length of 12 so the embedded nul
        // is kept. Each of its three control bytes becomes one "_".
        EXPECT_EQ(RunBaseName(c.ModelPath, c.Configuration, c.Start), c.Expected);
    }
}

// Checks the budget worked out below: the shortened name plus the widest numbered suffix and
// ".snap" stays within 255 bytes. The model and configuration parts are cut, not the stamp.
TEST(RunFilesNames, LongNamesAreShortenedToFitAFileNameWithItsSuffixes)
{
    // 200 two-byte letters make 400 bytes, so no cut falling on an odd byte count can keep a whole
    // letter there.
    std::string accents;
    for (int i = 0; i < 200; ++i) accents += "\xC3\xA9"; // é
    std::string emoji;
    // 100 four-byte characters. With "t" as the model, 219 bytes are left, and the cut lands on
    // 216, the largest multiple of four below that.
    for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x98\x80"; // four bytes each
    // Expected part lengths, in bytes. Worked cases: 121 + 100 is one over the 220 budget, so the
    // longer model part drops to 120. With both parts long, each gets 110. Beside "towns", the
    // accents get 215, which is rounded down to 214 so that no letter is split.
    struct Case {
        const char* What;
        std::string Model;
        std::string Configuration;
        std::size_t ModelBytes;         // of the model's part of the name
        std::size_t ConfigurationBytes; // of the configuration's part
    };
    // 255 bytes, less "-10000" and ".snap", the stamp and the "-" between:
    // 220 for the two parts together.
    const Case cases[] = {
        {"both fit to the byte", std::string(120, 'm'), std::string(100, 'c'), 120, 100},
        {"one byte too many comes off the longer", std::string(121, 'm'), std::string(100, 'c'), 120, 100},
        {"a long configuration", "town", std::string(300, 'c'), 4, 216},
        {"a long model", std::string(240, 'm'), "Base", 216, 4},
        {"both long share evenly", std::string(240, 'm'), std::string(300, 'c'), 110, 110},
        {"two-byte letters are never cut", "towns", accents, 5, 214},
        {"four-byte letters are never cut", "t", emoji, 1, 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<std::string> base =
            RunBaseName("/m/" + c.Model + ".obmf", c.Configuration, February1st2006At090503);
        ASSERT_TRUE(base);
        // Strips the folder so that only the file name is compared and measured.
        const std::string name = base->substr(std::string("/m/Results/").size());
        const std::string stamp = "_GMT-Feb_01_06_09_05_03";
        EXPECT_EQ(name,
                  c.Model.substr(0, c.ModelBytes) + "-" + c.Configuration.substr(0, c.ConfigurationBytes) + stamp);
        // The ".snap" name is the one checked; this row's 255-byte budget reserves room for both
        // it and "-10000".
        EXPECT_LE((NumberedBaseName(name, MaxNumberedNames) + ".snap").size(), 255u);
    }
}

// CutBetweenCharacters keeps at most the given number of bytes, and it backs off to the start of
// any UTF-8 character that would be split. For example, the two three-byte characters cut to 5
// keep only the first. A four-byte character cut to 3 leaves nothing.
TEST(RunFilesNames, CutBetweenCharactersKeepsWholeUtf8Characters)
{
    struct Case {
        std::string Text;
        std::size_t Bytes;
        std::string Expected;
    };
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xA9", 2, "a"},
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", 3, ""},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text + " " + std::to_string(c.Bytes));
        EXPECT_EQ(CutBetweenCharacters(c.Text, c.Bytes), c.Expected);
    }
}

// Without a folder part, or with only a root "/", there is no Results folder. FolderOf, by
// contrast, gives "/" for a root-level path and an empty string for a bare name.
TEST(RunFilesNames, ModelResultsFolderAndFolderOfAPath)
{
    EXPECT_EQ(ModelResultsFolder("/home/me/town.obmf"), "/home/me/Results");
    EXPECT_EQ(ModelResultsFolder("models/town.obmf"), "models/Results");
    EXPECT_EQ(ModelResultsFolder("town.obmf"), std::nullopt);
    EXPECT_EQ(ModelResultsFolder("/town.obmf"), std::nullopt);

    EXPECT_EQ(FolderOf("/home/me/Results/town-Base"), "/home/me/Results");
    EXPECT_EQ(FolderOf("/town-Base"), "/");
    EXPECT_EQ(FolderOf("town-Base"), "");
}

// ResultsPathFromLogPath drops everything after the last dot and adds "rpx", so "x." becomes
// "x.rpx". A dot only at index 0, or no dot at all, gives none.
TEST(RunFilesNames, ResultsPathCutsTheLogPathAtItsLastDot)
{
    struct Case {
        const char* LogPath;
        std::optional<std::string> Expected;
    };
    const Case cases[] = {
        {"/m/Results/town-Base_GMT-Feb_01_06_09_05_03.log", "/m/Results/town-Base_GMT-Feb_01_06_09_05_03.rpx"},
        {"run.log", "run.rpx"},
        {"x.", "x.rpx"},
        // A dot at the first character or none at all is an illegal name.
        {".log", std::nullopt},
        {"/m/Results/run", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LogPath);
        EXPECT_EQ(ResultsPathFromLogPath(c.LogPath), c.Expected);
    }
}

// A name the user typed as "mine.rpx" is treated as having no log extension. LogPathOf appends
// ".log", and the results and snapshot names then replace only that last ".log".
TEST(RunFilesNames, NameTypedWithRpxGetsLogAppendedAndRpxAppendedAgain)
{
    const std::string logPath = LogPathOf("/m/Results/mine.rpx");
    EXPECT_EQ(logPath, "/m/Results/mine.rpx.log");
    EXPECT_EQ(ResultsPathFromLogPath(logPath), "/m/Results/mine.rpx.rpx");
    EXPECT_EQ(SnapshotPath(logPath), "/m/Results/mine.rpx.snap");
}

TEST(RunFilesNames, SnapshotPathReplacesTheLastExtension)
{
    EXPECT_EQ(SnapshotPath("/m/Results/town-Base.log"), "/m/Results/town-Base.snap");
    // The dot in "m.d" belongs to a folder, so this name has no extension and ".snap" is simply
    // appended.
    EXPECT_EQ(SnapshotPath("/m.d/Results/run"), "/m.d/Results/run.snap");
    EXPECT_EQ(SnapshotPath("run"), "run.snap");
}

// Every month's name and abbreviation, and the two-digit fields.
TEST(RunFilesNames, EveryMonthInStampsAndLogLines)
{
    // Full month names appear in log lines, and their first three letters appear in file-name
    // stamps.
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    // 2007-01-15 00:00:00 UTC, then the 15th of each following month.
    std::time_t time = 1168819200;
    // 2007 is not a leap year, so February has 28 days. Adding each month's length moves the time
    // from the 15th of one month to the 15th of the next, always at midnight UTC.
    const int daysInMonth2007[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
        SCOPED_TRACE(names[month]);
        const std::string name = names[month];
        // Stamp fields: month abbreviation, day, two-digit year, hours, minutes and seconds, each
        // joined by "_".
        EXPECT_EQ(RunTimeStamp(time), "_GMT-" + name.substr(0, 3) + "_15_07_00_00_00");
        EXPECT_EQ(CRunLogFile::FormatLine("", LogKind::Info, time), "GMT: " + name + " 15, 2007 00:00:00 | Info: ");
        time += static_cast<std::time_t>(daysInMonth2007[month]) * 86400;
    }
}

// The user's locale must not turn the month names into another language.
TEST(RunFilesNames, MonthNamesStayEnglishInAnotherLocale)
{
    // setlocale's returned pointer may be overwritten by the next call, so the current locale name
    // is copied into a string first.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8",
                                "ru_RU.UTF-8", "de_DE",      "fr_FR"};
    const char* chosen = nullptr;
    for (const char* candidate : candidates) {
        if (std::setlocale(LC_ALL, candidate) != nullptr) {
            chosen = candidate;
            break;
        }
    }
    // The first installed candidate is used. When none is installed, the test is skipped instead
    // of passing trivially in an English locale.
    if (chosen == nullptr) GTEST_SKIP() << "no non-English locale is installed";
    const std::string stamp = RunTimeStamp(February1st2006At090503);
    const std::string line = CRunLogFile::FormatLine("abc", LogKind::Warning, February1st2006At090503);
    // The locale is restored before any expectation is checked, so later tests run in the original
    // locale whatever the result.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(stamp, "_GMT-Feb_01_06_09_05_03") << chosen;
    EXPECT_EQ(line, "GMT: February 01, 2006 09:05:03 | Warning: abc") << chosen;
}

// --- Message log ----------------------------------------------------------

TEST(RunFilesLog, WarningRecordIsTheLineThenZeroBytesToThreeHundred)
{
    // Each log record takes a fixed 300 bytes: the formatted line, then zero bytes up to the
    // record's end.
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    CRunLogFile log;
    ASSERT_TRUE(log.Create(path, ""));
    ASSERT_TRUE(log.Write("abc", LogKind::Warning, February1st2006At090503));
    ASSERT_TRUE(log.Close());

    const std::string line = "GMT: February 01, 2006 09:05:03 | Warning: abc";
    EXPECT_EQ(ReadFile(path), line + std::string(300 - line.size(), '\0'));
}

TEST(RunFilesLog, EachRecordIsStampedWithItsOwnTime)
{
    // The stamp is made once per second of the clock; records of the same
    // second, of a later one and of an earlier one again each get theirs.
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    CRunLogFile log;
    ASSERT_TRUE(log.Create(path, ""));
    const std::time_t t = February1st2006At090503;
    // The first write at time 0 fills the per-second stamp. The later times test reuse within a
    // second, a move forward and a move back to an earlier second.
    for (const std::time_t time : {std::time_t{0}, t, t, t + 1, t}) ASSERT_TRUE(log.Write("x", LogKind::Info, time));
    ASSERT_TRUE(log.Close());
    // Reads up to 10 records from the first one, and the five written all come back.
    const auto texts = CRunLogFile::ReadRecords(path, 0, 10);
    ASSERT_TRUE(texts);
    const std::vector<std::string> expected = {
        "GMT: January 01, 1970 00:00:00 | Info: x", "GMT: February 01, 2006 09:05:03 | Info: x",
        "GMT: February 01, 2006 09:05:03 | Info: x", "GMT: February 01, 2006 09:05:04 | Info: x",
        "GMT: February 01, 2006 09:05:03 | Info: x"};
    EXPECT_EQ(*texts, expected);
}

TEST(RunFilesLog, KindPrefixes)
{
    struct Case {
        LogKind Kind;
        const char* Expected;
    };
    // Error and MarkedInfo both carry a leading "*". Kinds outside the four named ones, as in rows
    // 4 and -1, get no prefix at all, only the text.
    const Case cases[] = {
        {LogKind::Error, "*Error: text"},
        {LogKind::Warning, "Warning: text"},
        {LogKind::Info, "Info: text"},
        {LogKind::MarkedInfo, "*Info: text"},
        {static_cast<LogKind>(4), "text"},
        {static_cast<LogKind>(-1), "text"},
    };
    const std::string stamp = "GMT: February 01, 2006 09:05:03 | ";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        EXPECT_EQ(CRunLogFile::FormatLine("text", c.Kind, February1st2006At090503), stamp + c.Expected);
    }
}

TEST(RunFilesLog, LongLinesAreCutToTheirFirst299Bytes)
{
    // "GMT: February 01, 2006 09:05:03 | Info: " is 40 bytes.
    const std::string stamp = "GMT: February 01, 2006 09:05:03 | Info: ";
    // With this 40-byte prefix, a 259-byte message fills exactly 299 bytes. At 260 bytes the line
    // is one over and loses its last byte, and at 400 bytes it is cut the same way.
    ASSERT_EQ(stamp.size(), 40u);
    std::string message;
    for (int i = 0; i < 400; ++i) message += static_cast<char>('a' + i % 26);

    CScratchDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    CRunLogFile log;
    ASSERT_TRUE(log.Create(path, ""));
    // Every length is written at the same time, so all three records share one stamp.
    for (const std::size_t length : {259u, 260u, 400u}) {
        SCOPED_TRACE(length);
        const std::string full = stamp + message.substr(0, length);
        const std::string line = CRunLogFile::FormatLine(message.substr(0, length), LogKind::Info,
                                                         February1st2006At090503);
        EXPECT_EQ(line, full.substr(0, 299));
        ASSERT_TRUE(log.Write(message.substr(0, length), LogKind::Info, February1st2006At090503));
    }
    ASSERT_TRUE(log.Close());

    const std::string bytes = ReadFile(path);
    // Three records of 300 bytes each, however long their lines were.
    ASSERT_EQ(bytes.size(), 900u);
    // Byte 299 of each record is always a zero, because lines are cut to 299 bytes.
    for (int record = 0; record < 3; ++record) EXPECT_EQ(bytes[record * 300 + 299], '\0') << record;
    EXPECT_EQ(bytes.substr(600, 299), (stamp + message).substr(0, 299));
}

// A trailing fragment shorter than a record is not returned. The arguments are the first record's
// index and the most records to return.
TEST(RunFilesLog, ReadRecordsGivesWholeRecordsOnly)
{
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    CRunLogFile log;
    ASSERT_TRUE(log.Create(path, ""));
    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(log.Write(text, LogKind::Info, 0));
    ASSERT_TRUE(log.Close());
    // A partial record at the end, as a log cut short would have.
    WriteFile(path, ReadFile(path) + "GMT: partial");

    const std::string stamp = "GMT: January 01, 1970 00:00:00 | Info: ";
    using Texts = std::vector<std::string>;
    // Asking for 1000 records from index 0 gives only the three whole ones.
    EXPECT_EQ(CRunLogFile::ReadRecords(path, 0, 1000), (Texts{stamp + "one", stamp + "two", stamp + "three"}));
    EXPECT_EQ(CRunLogFile::ReadRecords(path, 1, 1), (Texts{stamp + "two"}));
    EXPECT_EQ(CRunLogFile::ReadRecords(path, 3, 1000), Texts{});
    // A start past the end gives an empty list. A missing file gives none, not an empty list.
    EXPECT_EQ(CRunLogFile::ReadRecords(path, 1000000, 1000), Texts{});
    EXPECT_EQ(CRunLogFile::ReadRecords((dir.Path() / "missing.log").string(), 0, 1000), std::nullopt);
}

// The 600 bytes already in the file are dropped by Create. After Reopen, the second record is
// appended, so the file is 600 bytes again, this time as two records.
TEST(RunFilesLog, CreateReplacesReopenAppends)
{
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    WriteFile(path, std::string(600, 'x'));
    CRunLogFile log;
    ASSERT_TRUE(log.Create(path, ""));
    ASSERT_TRUE(log.Write("verification", LogKind::Info, 0));
    ASSERT_TRUE(log.Close());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.Write("nowhere", LogKind::Info, 0));

    // Reopen opens the path of the last Create again.
    ASSERT_TRUE(log.Reopen());
    EXPECT_EQ(log.Path(), path);
    ASSERT_TRUE(log.Write("cycle loop", LogKind::Info, 0));
    ASSERT_TRUE(log.Flush());
    // Flush pushes the appended record to disk so its size and contents can be read back.
    EXPECT_EQ(fs::file_size(path), 600u);
    const auto texts = CRunLogFile::ReadRecords(path, 0, 10);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 2u);
    EXPECT_EQ(texts->back(), "GMT: January 01, 1970 00:00:00 | Info: cycle loop");
}

// Create's second argument names the one folder it may make when the log's folder is missing.
TEST(RunFilesLog, CreateMakesTheMissingResultsFolderOnce)
{
    CScratchDir dir;
    const fs::path results = dir.Path() / "Results";
    const std::string path = (results / "run.log").string();
    CRunLogFile log;
    // With no folder to make, Create fails while Results is missing and makes nothing.
    EXPECT_FALSE(log.Create(path, ""));
    EXPECT_FALSE(fs::exists(results));

    ASSERT_TRUE(log.Create(path, results.string()));
    EXPECT_TRUE(fs::is_directory(results));
    EXPECT_TRUE(log.IsOpen());

    // Only that one folder is made, not a chain of missing ones.
    const fs::path deep = dir.Path() / "a" / "Results";
    // The parent "a" is missing too, so Create fails. Without the third argument, Create makes no
    // chain of folders, and the log stays closed after this failed Create.
    EXPECT_FALSE(log.Create((deep / "run.log").string(), deep.string()));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(fs::exists(dir.Path() / "a"));
}

// The third argument lets Create make every missing folder on the way. The folders it made are
// removed again when the log file itself cannot be opened.
TEST(RunFilesLog, CreateMakesAChainOfFoldersWhenAskedAndRemovesThemWhenTheLogCannotBeMade)
{
    CScratchDir dir;
    const fs::path deep = dir.Path() / "a" / "b" / "c";
    CRunLogFile log;
    ASSERT_TRUE(log.Create((deep / "run.log").string(), deep.string(), true));
    EXPECT_TRUE(fs::is_directory(deep));
    ASSERT_TRUE(log.Close());

    // A name too long for any file: the folders made for it go again, those
    // that were there stay.
    const fs::path other = dir.Path() / "a" / "x" / "y";
    // The 300-byte file name is rejected by the system, and the error text carries its reason.
    // Both "x" and "y" were made for this attempt and are gone afterwards, while "a", which
    // existed already, stays.
    EXPECT_FALSE(log.Create((other / (std::string(300, 'n') + ".log")).string(), other.string(), true));
    EXPECT_EQ(log.ErrorText(), "File name too long");
    EXPECT_FALSE(fs::exists(dir.Path() / "a" / "x"));
    EXPECT_TRUE(fs::is_directory(deep));

    // Only a missing folder makes folders: a log name that is a folder
    // fails at once.
    const fs::path results = dir.Path() / "Results";
    // The log path is an existing folder, so opening fails before any folder is made. That is why
    // Results does not exist afterwards.
    fs::create_directories(dir.Path() / "run.log");
    EXPECT_FALSE(log.Create((dir.Path() / "run.log").string(), results.string(), true));
    EXPECT_FALSE(fs::exists(results));
}

// --- Claiming the name of a run's files ----------------------------------

TEST(RunFilesClaim, ANameTakenIsReplacedRefusedOrNumberedOn)
{
    struct Case {
        const char* What;
        RunFileReuse Reuse;
        std::vector<std::string> Existing; // file names in Results
        std::vector<std::string> Dangling;  // links to nowhere in Results
        std::optional<std::string> Claimed; // the log's name, none when refused
        std::string Why;                    // when refused
    };
    // The name counts as taken if any of the run's log, results or snapshot files exists, a
    // dangling link included. NextFree then tries "-2", "-3" and so on. Refuse fails, naming the
    // taken file. Replace claims the plain name and empties only the log.
    const Case cases[] = {
        {"free name", RunFileReuse::NextFree, {}, {}, "run.log", ""},
        {"log taken", RunFileReuse::NextFree, {"run.log"}, {}, "run-2.log", ""},
        {"results of a run whose log is gone", RunFileReuse::NextFree, {"run.rpx"}, {}, "run-2.log", ""},
        {"numbered names taken too", RunFileReuse::NextFree, {"run.log", "run-2.snap"}, {}, "run-3.log", ""},
        {"a link to nowhere takes the name", RunFileReuse::NextFree, {}, {"run.log"}, "run-2.log", ""},
        {"refused name free", RunFileReuse::Refuse, {}, {}, "run.log", ""},
        {"refused log", RunFileReuse::Refuse, {"run.log"}, {}, std::nullopt, "/Results/run.log exists"},
        {"refused snapshot", RunFileReuse::Refuse, {"run.snap"}, {}, std::nullopt, "/Results/run.snap exists"},
        {"replaced", RunFileReuse::Replace, {"run.log", "run.rpx"}, {}, "run.log", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path results = dir.Path() / "Results";
        fs::create_directory(results);
        for (const std::string& name : c.Existing) WriteFile(results / name, "earlier");
        // A dangling link still counts as a taken name, so NextFree moves on to "-2".
        for (const std::string& name : c.Dangling) fs::create_symlink(dir.Path() / "nowhere", results / name);

        CRunLogFile log;
        // The base path carries no extension, and Claim adds ".log" itself. Results is passed as
        // the folder that may be made.
        const bool claimed = log.Claim(CRunFileChoice((results / "run").string(), c.Reuse), results.string());
        EXPECT_EQ(claimed, c.Claimed.has_value());
        EXPECT_EQ(log.IsOpen(), claimed);
        if (c.Claimed) {
            EXPECT_EQ(log.Path(), (results / *c.Claimed).string());
            ASSERT_TRUE(log.Close());
            // A freshly claimed log is created empty, and in the Replace row this is also true of
            // the log that existed before.
            EXPECT_EQ(ReadFile(log.Path()), "");
        } else {
            EXPECT_NE(log.ErrorText().find(c.Why), std::string::npos) << log.ErrorText();
        }
        // Nothing else was touched.
        for (const std::string& name : c.Existing) {
            // Replace empties only "run.log". The run's other files, and all files under the other
            // modes, keep their contents.
            if (c.Reuse != RunFileReuse::Replace || name != "run.log") {
                EXPECT_EQ(ReadFile(results / name), "earlier");
            }
        }
    }
}

// Eight concurrent claims on one base must each end up with a different name.
TEST(RunFilesClaim, ClaimsAtOnceNeverGetTheSameName)
{
    constexpr int Claims = 8;
    CScratchDir dir;
    const std::string folder = (dir.Path() / "Results").string();
    const std::string base = folder + "/run";
    // The vector is never resized while the threads run, so the references each thread captures
    // stay valid until join.
    std::vector<CRunLogFile> logs(Claims);
    std::vector<std::thread> threads;
    for (CRunLogFile& log : logs) {
        // Results does not exist at the start, so the concurrent claims also race to make the
        // folder.
        threads.emplace_back([&log, &folder, &base] { log.Claim(CRunFileChoice(base, RunFileReuse::NextFree), folder); });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<std::string> paths;
    for (const CRunLogFile& log : logs) {
        EXPECT_TRUE(log.IsOpen()) << log.Path() << ": " << log.ErrorText();
        paths.insert(log.Path());
    }
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(Claims));
    EXPECT_TRUE(paths.count(base + ".log"));
    // Among the eight distinct paths are the plain name and the one numbered "-8".
    EXPECT_TRUE(paths.count(base + "-" + std::to_string(Claims) + ".log"));
}

// --- Failures to write ----------------------------------------------------

TEST(RunFilesOutput, AFailedWriteIsKeptWithTheSystemsReason)
{
    COutputFile file;
    // Writes to /dev/full always fail with ENOSPC once bytes reach the device, but opening it
    // succeeds.
    ASSERT_TRUE(file.Open("/dev/full", COutputFile::Mode::Replace));
    // Buffered, so the failure shows when the bytes are written out.
    EXPECT_TRUE(file.Write("cycle 0"));
    // The first failure surfaces at Flush, and its text is the system's reason for ENOSPC.
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(file.ErrorText(), "No space left on device");
    // Nothing more is written, and closing does not hide the failure.
    EXPECT_FALSE(file.Write("cycle 1"));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.ErrorText(), "No space left on device");
}

// Written by a thread of its own, a file gets the same bytes in the same
// order, also across a reopening to append; a failure of that thread shows
// at a later write or at the flush, with the system's reason, and nothing
// after it is written.
TEST(RunFilesOutput, WritingBehindGivesTheSameBytesAndKeepsTheFailure)
{
    CScratchDir dir;
    const std::string path = (dir.Path() / "behind.log").string();
    std::string expected;
    COutputFile file;
    // WriteBehind is set before Open, so all of this file's writes go through the background
    // writer.
    file.WriteBehind();
    ASSERT_TRUE(file.Open(path, COutputFile::Mode::Replace));
    // Lines of different lengths, so that buffers end in mid-line.
    for (int i = 0; i < 40000; ++i) {
        // Lines grow by up to 16 dots, so their lengths vary and buffer boundaries fall at
        // different points within lines.
        const std::string line = "record " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 17), '.') + "\n";
        expected += line;
        ASSERT_TRUE(file.Write(line));
        if (i == 20000) {
            // After a Flush, everything written so far must already be in the file, even though a
            // background thread does the writing.
            ASSERT_TRUE(file.Flush());
            EXPECT_EQ(ReadFile(path), expected);
        }
    }
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(path, COutputFile::Mode::Append));
    ASSERT_TRUE(file.Write("appended\n"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(path), expected + "appended\n");

    // With writing behind, a Write can return success before its bytes fail. The loop gives the
    // failure up to 100 blocks of 4096 bytes to show up.
    ASSERT_TRUE(file.Open("/dev/full", COutputFile::Mode::Replace));
    const std::string block(4096, 'x');
    bool refused = false;
    for (int i = 0; i < 100 && !refused; ++i) refused = !file.Write(block);
    EXPECT_TRUE(refused) << "a failed write behind never showed";
    EXPECT_FALSE(file.Write(block));
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.ErrorText(), "No space left on device");
    // The next file starts afresh.
    ASSERT_TRUE(file.Open(path, COutputFile::Mode::Replace));
    // Opening the file again cleared the failure from /dev/full, and Replace truncated the earlier
    // contents.
    ASSERT_TRUE(file.Write("again\n"));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(path), "again\n");
}

TEST(RunFilesOutput, OpeningFailuresGiveTheSystemsReason)
{
    struct Case {
        const char* What;
        std::string Path;
        COutputFile::Mode Mode;
        const char* Reason;
    };
    CScratchDir dir;
    WriteFile(dir.Path() / "taken", "");
    fs::create_directory(dir.Path() / "folder");
    // Each failed Open keeps the system's error text, for example "Is a directory" for a folder
    // and "File exists" for CreateNew on a taken name.
    const Case cases[] = {
        {"missing folder", (dir.Path() / "missing" / "run.log").string(), COutputFile::Mode::Replace,
         "No such file or directory"},
        {"a folder", (dir.Path() / "folder").string(), COutputFile::Mode::Replace, "Is a directory"},
        {"name taken", (dir.Path() / "taken").string(), COutputFile::Mode::CreateNew, "File exists"},
        // A log is reopened to append only while it is still there.
        {"appending to a file gone", (dir.Path() / "gone.log").string(), COutputFile::Mode::Append,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        COutputFile file;
        EXPECT_FALSE(file.Open(c.Path, c.Mode));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.ErrorText(), c.Reason);
    }
    // Append does not create a missing file, so nothing was left behind for "gone.log".
    EXPECT_FALSE(fs::exists(dir.Path() / "gone.log"));
}

// Every mode refuses a path that is a symbolic link, whether its target exists or not.
TEST(RunFilesOutput, NoModeWritesThroughALink)
{
    struct Case {
        const char* What;
        COutputFile::Mode Mode;
        bool Dangling; // the link points to a file that does not exist
    };
    const Case cases[] = {
        {"replace", COutputFile::Mode::Replace, false},
        {"append", COutputFile::Mode::Append, false},
        {"create new", COutputFile::Mode::CreateNew, false},
        {"replace through a link to nowhere", COutputFile::Mode::Replace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path target = dir.Path() / "target";
        if (!c.Dangling) WriteFile(target, "kept");
        const fs::path link = dir.Path() / "run.log";
        fs::create_symlink(target, link);
        COutputFile file;
        EXPECT_FALSE(file.Open(link.string(), c.Mode));
        EXPECT_FALSE(file.IsOpen());
        // CreateNew fails on any existing name, so the test checks only that it fails, not its
        // error text.
        if (c.Mode != COutputFile::Mode::CreateNew) {
            EXPECT_EQ(file.ErrorText(), "it is a symbolic link, and a run's files are never written through one");
        }
        // A dangling link's target must not be created, and an existing target keeps its contents.
        if (c.Dangling) {
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_EQ(ReadFile(target), "kept");
        }
    }
}

// --- Readers given a folder -----------------------------------------------

TEST(RunFilesReaders, AFolderIsNoFileToRead)
{
    // All three readers are given a folder path: the log reader, the results replay and the model
    // loader. Each must fail, not read it.
    CScratchDir dir;
    const std::string folder = dir.Path().string();
    EXPECT_EQ(CRunLogFile::ReadRecords(folder, 0, 1000), std::nullopt);
    const COutbraxDoc doc;
    EXPECT_FALSE(ReplayResultsFile(doc, folder).Opened);
    const CModelFile::LoadResult loaded = CModelFile::Load(folder);
    EXPECT_FALSE(loaded.Doc);
    // The model loader's error names the path and gives the reason.
    EXPECT_EQ(loaded.Error, "Cannot open the model file " + folder + ": it is a folder, not a file");
}

// --- Snapshot -------------------------------------------------------------

std::unique_ptr<COutbraxDoc> SmallModel()
{
    // A one-area model with the single configuration "Base", enough for a snapshot to contain
    // something.
    auto doc = std::make_unique<COutbraxDoc>();
    doc->Areas.AddTail(std::make_shared<CArea>("Northtown", 100));
    doc->Configurations.AddTail(std::make_shared<CRunConfiguration>("Base"));
    return doc;
}

// True if the owner, the group or others have write permission.
bool HasAnyWritePermission(const fs::path& path)
{
    const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (fs::status(path).permissions() & writeBits) != fs::perms::none;
}

TEST(RunFilesSnapshot, SnapshotIsTheModelMadeReadOnlyAndTheModelFileIsLeftAlone)
{
    CScratchDir dir;
    const std::string modelPath = (dir.Path() / "town.obmf").string();
    const std::string logPath = (dir.Path() / "town-Base.log").string();
    const fs::path snapshot = dir.Path() / "town-Base.snap";
    auto doc = SmallModel();
    // Save returns an empty string on success and an error text otherwise, and SaveSnapshot
    // follows the same rule.
    ASSERT_EQ(CModelFile::Save(*doc, modelPath), "");
    const std::string saved = ReadFile(modelPath);
    // Changed after saving so that the snapshot, the saved model and the modified flag can each be
    // told apart.
    doc->Configurations.FindByName("Base")->DisplayInterval = 7; // as verification might fix it
    doc->SetModified();

    EXPECT_EQ(SaveSnapshot(*doc, logPath), "");
    ASSERT_TRUE(fs::exists(snapshot));
    // The snapshot is named from the log path with ".snap" in place of ".log", and it has no write
    // bit at all.
    EXPECT_FALSE(HasAnyWritePermission(snapshot));
    EXPECT_EQ(ReadFile(snapshot), CModelFile::Text(*doc)) << "the model as it ran";
    EXPECT_EQ(ReadFile(modelPath), saved) << "only the user saves the model";
    EXPECT_TRUE(doc->IsModified()) << "the fix is still to be saved";

    // Saving over the snapshot in the usual way fails; the snapshot stays.
    const std::string before = ReadFile(snapshot);
    doc->Areas.AddTail(std::make_shared<CArea>("Southtown"));
    // The usual save is refused by the snapshot's read-only permissions, so it reports an error
    // and leaves the snapshot unchanged.
    EXPECT_NE(CModelFile::Save(*doc, snapshot.string()), "");
    EXPECT_EQ(ReadFile(snapshot), before);

    // A later run of the same name replaces it, read-only again.
    EXPECT_EQ(SaveSnapshot(*doc, logPath), "");
    // SaveSnapshot replaces even a read-only snapshot, and the new one is read-only too.
    EXPECT_NE(ReadFile(snapshot), before);
    EXPECT_FALSE(HasAnyWritePermission(snapshot));
}

// SaveSnapshot leaves only the finished snapshot in the folder: no log file and no other file.
TEST(RunFilesSnapshot, OnlyTheSnapshotIsWritten)
{
    CScratchDir dir;
    auto doc = SmallModel();
    EXPECT_EQ(SaveSnapshot(*doc, (dir.Path() / "run.log").string()), "");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.Path())) files.push_back(entry.path().filename());
    // The folder holds only "run.snap", so no log or other file was written.
    EXPECT_EQ(files, std::vector<fs::path>{"run.snap"});
}

TEST(RunFilesSnapshot, ASnapshotNameThatIsALinkIsRefusedAndItsTargetLeftAlone)
{
    CScratchDir dir;
    auto doc = SmallModel();
    const fs::path target = dir.Path() / "precious.obmf";
    WriteFile(target, "kept");
    const fs::path snapshot = dir.Path() / "run.snap";
    fs::create_symlink(target, snapshot);
    const std::string error = SaveSnapshot(*doc, (dir.Path() / "run.log").string());
    // The same symbolic-link refusal text as COutputFile gives, preceded by the snapshot path.
    EXPECT_EQ(error, "Cannot save the model to " + snapshot.string() +
                         ": it is a symbolic link, and a run's files are never written through one");
    EXPECT_EQ(ReadFile(target), "kept");
    EXPECT_TRUE(HasAnyWritePermission(target));
    EXPECT_TRUE(fs::is_symlink(snapshot));
    // Only the target and the link remain, so no other file was made beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// SaveSnapshot does not make the missing folder. Its error instead names the snapshot path it
// could not write.
TEST(RunFilesSnapshot, ASnapshotThatCannotBeWrittenIsReported)
{
    CScratchDir dir;
    auto doc = SmallModel();
    const std::string error = SaveSnapshot(*doc, (dir.Path() / "missing" / "run.log").string());
    EXPECT_NE(error.find((dir.Path() / "missing" / "run.snap").string()), std::string::npos) << error;
}

} // namespace
