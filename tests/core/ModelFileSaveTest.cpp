// Saving a model to disk: all or nothing, through a temporary file beside
// the target.

#include <gtest/gtest.h>

#include "ModelFile.h"
#include "ModelFileFixture.h"

using namespace TestSupport;
using namespace ModelFileFixture;
namespace fs = std::filesystem;

namespace {

// Sorts the names so the comparison does not depend on the order the directory iterator yields
// them; only direct entries of the folder are listed.
std::vector<std::string> FolderEntries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ModelFileSave, SuccessfulSaveWritesTheModelAndLeavesNothingElse)
{
    // Each check runs twice: once where the target is created and once where it replaces a file
    // already there.
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "over an existing file" : "to a new file");
        CScratchDir dir;
        const fs::path target = dir.Path() / "model.obmf";
        if (targetExists) WriteFile(target, "old contents\n");
        auto doc = MakeSmallModel();
        // Marking the document modified first lets the test see the successful save clear the
        // flag.
        doc->SetModified();

        // Save reports success with an empty string and failure with a message.
        EXPECT_EQ(CModelFile::Save(*doc, target.string()), "");
        EXPECT_EQ(ReadFile(target), StoreToText(*doc));
        EXPECT_FALSE(doc->IsModified());
        // Only the target remains in the folder, so whatever the save wrote beside it has been
        // renamed onto the target or removed.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"model.obmf"});

        // What was saved loads into the same model.
        COutbraxDoc reloaded;
        // Marked modified first so the test sees the load clear the flag.
        reloaded.SetModified();
        std::string error;
        ASSERT_TRUE(CModelFile::LoadInto(reloaded, target.string(), error)) << error;
        EXPECT_FALSE(reloaded.IsModified());
        // Loading puts some lists back in reverse order, so the reloaded model stores as the
        // fixture's transformation of the saved text rather than the saved text itself.
        EXPECT_EQ(StoreToText(reloaded), WithHeadInsertedBlocksReversed(StoreToText(*doc)));
    }
}

TEST(ModelFileSave, FailedSaveReportsAndLeavesEverythingAsItWas)
{
    struct Case {
        const char* What;
        std::function<fs::path(const fs::path& dir)> Prepare; // returns the target
        // Null means the case has no file content to compare afterwards.
        const char* Kept; // what the target holds afterwards; none when it is not a file
    };
    const Case cases[] = {
        {"read-only file",
         [](const fs::path& dir) {
             const fs::path target = dir / "locked.obmf";
             WriteFile(target, "precious\n");
             // Leaves only read bits set, so writing to the target is expected to fail.
             fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return target;
         },
         "precious\n"},
        {"folder that does not exist", [](const fs::path& dir) { return dir / "no-such-folder" / "m.obmf"; },
         nullptr},
        {"target is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "taken.obmf");
             return dir / "taken.obmf";
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CScratchDir dir;
        const fs::path target = c.Prepare(dir.Path());
        // Snapshot of the folder before saving, so any file left behind by the failed save shows
        // up as a difference.
        const std::vector<std::string> before = FolderEntries(dir.Path());
        auto doc = MakeSmallModel();
        doc->SetModified();

        const std::string error = CModelFile::Save(*doc, target.string());
        // The message must name the target path the caller asked for.
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        // A failed save leaves the document marked modified.
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(FolderEntries(dir.Path()), before) << "no temporary file may stay behind";
        if (c.Kept) {
            EXPECT_EQ(ReadFile(target), c.Kept);
        }
    }
}

TEST(ModelFileSave, SavingOverAFileKeepsItsPermissions)
{
    CScratchDir dir;
    const fs::path target = dir.Path() / "shared.obmf";
    WriteFile(target, "old\n");
    // The file must end up with exactly this mode after being replaced by the save.
    const fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, perms);
    auto doc = MakeSmallModel();
    ASSERT_EQ(CModelFile::Save(*doc, target.string()), "");
    EXPECT_EQ(fs::status(target).permissions(), perms);
}

} // namespace
