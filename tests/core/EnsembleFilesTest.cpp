// How an ensemble's files are shared, claimed and written: fields of any
// bytes between ranks, a folder that only one ensemble can claim, files that
// are whole or absent, and a log kept in memory within bounds.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EnsembleFolder.h"
#include "FieldPacket.h"
#include "LogRecordMemory.h"
#include "RunLogFile.h"
#include "TestSupport.h"
#include "WholeFileWriter.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FieldPacket, FieldsOfAnyBytesComeBackAsTheyWent)
{
    const std::vector<std::string> fields{"v\n7", "", "12:ab", std::string("a\0b", 3), "9", "\n\n"};
    CFieldPacket packet;
    for (const std::string& field : fields) packet.Add(field);
    EXPECT_EQ(CFieldPacket::Split(packet.Text()), fields);
    EXPECT_EQ(CFieldPacket::Split(""), std::vector<std::string>{});

    const std::string damaged[] = {
        packet.Text().substr(0, packet.Text().size() - 1), // cut short
        "3:ab",                                            // longer than what follows
        "x:ab",                                            // no length
        "2ab",                                             // no colon
        "18446744073709551616:a",                          // a length beyond any
        "-1:",
        "2",
    };
    for (const std::string& bad : damaged) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CFieldPacket::Split(bad).has_value());
    }
}

// Whatever two ensembles do at once, each step of a claim is one that only
// one of them can take: these are the states a second one can find.
TEST(EnsembleFolder, OnlyOneEnsembleClaimsAFolder)
{
    CScratchDir dir;
    const std::string fresh = (dir.Path() / "a" / "b" / "e").string();
    ASSERT_EQ(CEnsembleFolder::Claim(fresh), "");
    EXPECT_EQ(Entries(fresh), std::vector<std::string>{CEnsembleFolder::MarkerName});

    // Claimed and still empty: refused, and the first claim stays.
    EXPECT_TRUE(Contains(CEnsembleFolder::Claim(fresh), "is claimed by another ensemble")) << fresh;
    EXPECT_EQ(Entries(fresh), std::vector<std::string>{CEnsembleFolder::MarkerName});

    // Its first file in place, the claim ends and the folder stays taken.
    WriteFile(fs::path(fresh) / "points.csv", "point\n1\n");
    CEnsembleFolder::Release(fresh);
    EXPECT_TRUE(Contains(CEnsembleFolder::Claim(fresh), "exists and is not empty"));
    EXPECT_EQ(Entries(fresh), std::vector<std::string>{"points.csv"});

    // An empty folder made by someone else is taken; a file is not a folder.
    fs::create_directory(dir.Path() / "empty");
    EXPECT_EQ(CEnsembleFolder::Claim((dir.Path() / "empty").string()), "");
    WriteFile(dir.Path() / "plain", "text\n");
    EXPECT_TRUE(Contains(CEnsembleFolder::Claim((dir.Path() / "plain").string()), "exists and is not a folder"));
    EXPECT_TRUE(Contains(CEnsembleFolder::Claim((dir.Path() / "plain" / "e").string()),
                         "cannot create the folder " + (dir.Path() / "plain" / "e").string() + ": Not a directory"));
}

TEST(EnsembleFolder, ANewFolderTakesTheNextNumberFree)
{
    CScratchDir dir;
    const std::string base = (dir.Path() / "Results" / "m-ensemble").string();
    std::string error;
    EXPECT_EQ(CEnsembleFolder::ClaimNew(base, error), base);
    // Existing, even empty and unclaimed, is another's: the next number.
    EXPECT_EQ(CEnsembleFolder::ClaimNew(base, error), base + "-2");
    fs::create_directory(base + "-3");
    EXPECT_EQ(CEnsembleFolder::ClaimNew(base, error), base + "-4");
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_FALSE(fs::exists(fs::path(base + "-3") / CEnsembleFolder::MarkerName));
}

TEST(WholeFileWriter, WritesTheWholeFileOrLeavesTheOldOne)
{
    CScratchDir dir;
    const fs::path target = dir.Path() / "summary.csv";
    EXPECT_EQ(CWholeFileWriter::Write(target, "old\n"), "");
    EXPECT_EQ(CWholeFileWriter::Write(target, "new\n"), "");
    EXPECT_EQ(ReadFile(target), "new\n");

    fs::create_directory(dir.Path() / "folder");
    const std::pair<fs::path, const char*> failures[] = {
        {dir.Path() / "missing" / "summary.csv", "No such file or directory"},
        {dir.Path() / "folder", "Is a directory"},
    };
    for (const auto& [path, reason] : failures) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(CWholeFileWriter::Write(path, "text\n"), reason);
    }
    // Nothing is left beside the targets, and the folder is still one.
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"folder", "summary.csv"}));
    EXPECT_TRUE(Entries(dir.Path() / "folder").empty());

    const fs::path written = dir.Path() / "replicate-0.partial.rpx";
    WriteFile(written, "whole\n");
    EXPECT_EQ(CWholeFileWriter::Settle(written, dir.Path() / "replicate-0.rpx"), "");
    EXPECT_EQ(ReadFile(dir.Path() / "replicate-0.rpx"), "whole\n");
    EXPECT_FALSE(fs::exists(written));
    EXPECT_EQ(CWholeFileWriter::Settle(written, dir.Path() / "replicate-1.rpx"), "No such file or directory");
}

// Records of three bytes, two kept from the start and two from the end.
TEST(LogRecordMemory, KeepsTheFirstAndTheLastRecordsAndSaysHowManyWentBetween)
{
    struct Case {
        int Records;
        const char* Bytes;
        std::uint64_t LetGo;
    };
    const Case cases[] = {
        {0, "", 0},
        {3, "r00r01r02", 0},
        {4, "r00r01r02r03", 0},
        {5, "r00r01GAPr03r04", 1},
        {9, "r00r01GAPr07r08", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Records);
        CLogRecordMemory memory(3, 2, 2);
        for (int record = 0; record < c.Records; ++record) memory.Add("r0" + std::to_string(record));
        EXPECT_EQ(memory.Bytes("GAP"), c.Bytes);
        EXPECT_EQ(memory.LetGo(), c.LetGo);
    }
}

// A log kept in memory opens, closes and reopens as a file does, writes no
// file, and gives the bytes its file would have held.
TEST(LogRecordMemory, ALogKeptInMemoryHoldsWhatItsFileWould)
{
    CScratchDir dir;
    const std::string onDisk = (dir.Path() / "disk.log").string();
    const std::string inMemory = (dir.Path() / "memory.log").string();
    CRunLogFile file;
    CRunLogFile memory;
    memory.KeepInMemory();
    for (CRunLogFile* log : {&file, &memory}) {
        ASSERT_TRUE(log->Create(log == &file ? onDisk : inMemory, std::string()));
        EXPECT_TRUE(log->Write("Model Verify started", LogKind::Info, 100));
        EXPECT_TRUE(log->Close());
        EXPECT_FALSE(log->Write("closed", LogKind::Info, 100));
        ASSERT_TRUE(log->Reopen());
        EXPECT_TRUE(log->Write("Random seed: 7", LogKind::MarkedInfo, 101));
        EXPECT_TRUE(log->Flush());
        EXPECT_TRUE(log->Close());
    }
    EXPECT_EQ(memory.Path(), inMemory);
    EXPECT_FALSE(fs::exists(inMemory));
    EXPECT_EQ(memory.KeptBytes(), ReadFile(onDisk));
    EXPECT_EQ(memory.KeptBytes().size(), 2 * CRunLogFile::RecordSize);
}

TEST(LogRecordMemory, ALongLogKeptInMemorySaysWhatItLeftOut)
{
    CRunLogFile memory;
    memory.KeepInMemory();
    ASSERT_TRUE(memory.Create("long.log", std::string()));
    const std::size_t records = 2 * CRunLogFile::MemoryRecords + 5;
    for (std::size_t record = 0; record < records; ++record) {
        memory.Write("message " + std::to_string(record), LogKind::Info, 0);
    }
    const std::string bytes = memory.KeptBytes();
    ASSERT_EQ(bytes.size(), (2 * CRunLogFile::MemoryRecords + 1) * CRunLogFile::RecordSize);
    const auto recordText = [&bytes](std::size_t number) {
        return std::string(bytes.c_str() + number * CRunLogFile::RecordSize);
    };
    EXPECT_TRUE(Contains(recordText(0), "Info: message 0"));
    EXPECT_TRUE(Contains(recordText(CRunLogFile::MemoryRecords), "Warning: 5 messages between the first 10000"))
        << recordText(CRunLogFile::MemoryRecords);
    EXPECT_TRUE(Contains(recordText(CRunLogFile::MemoryRecords + 1), "message 10005"));
    EXPECT_TRUE(Contains(recordText(2 * CRunLogFile::MemoryRecords), "message " + std::to_string(records - 1)));
}

} // namespace
