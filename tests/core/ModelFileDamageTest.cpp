// Reading files that do not match the model: entries naming records that are
// gone, missing keys and files cut short.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ModelFile.h"
#include "ModelFileFixture.h"

using namespace TestSupport;
using namespace ModelFileFixture;

namespace {

// Drops the references to records that are no longer in the model, as the
// check before a run does; movement-cycle steps are left alone.
void CleanReferences(COutbraxDoc& doc)
{
    // Each area is given the model's current group and location lists so that its own methods can
    // test its entries against them.
    for (const auto& area : doc.Areas) {
        area->CleanDeletedGroups(doc.Groups);
        area->CleanDeletedLocations(doc.Locations);
    }
    for (const auto& location : doc.Locations) {
        // The predicate keeps an entry only while its Group is still found in doc.Groups.
        location->GroupsToDrawFrom.remove_if(
            [&doc](const GroupsToDrawFromItem& entry) { return !entry.Group.IsIn(doc.Groups); });
    }
}

// Each case removes one record from two fresh copies of the small model, and cleans only the
// second copy. The stale copy therefore stores entries that name a record which no longer exists.
TEST(ModelFileDamage, EntriesNamingRemovedRecordsAreReadAndDropped)
{
    struct Case {
        const char* What;
        std::function<void(COutbraxDoc&)> Remove;
    };
    const Case cases[] = {
        {"group of area entries with values",
         [](COutbraxDoc& d) { d.Groups.RemoveRecord(d.Groups.FindByName("kids").get()); }},
        {"group of area entries and of a draw-group entry",
         [](COutbraxDoc& d) { d.Groups.RemoveRecord(d.Groups.FindByName("grownups").get()); }},
        {"location of area entries with links and of a movement step",
         [](COutbraxDoc& d) { d.Locations.RemoveRecord(d.Locations.FindByName("station").get()); }},
    };
    // Fresh models are built for every case, so a removal made in one case never carries into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto stale = MakeSmallModel();
        c.Remove(*stale);
        auto cleaned = MakeSmallModel();
        c.Remove(*cleaned);
        CleanReferences(*cleaned);
        const std::string staleText = StoreToText(*stale);
        // If cleaning changed nothing, the equality check below would pass without exercising any
        // stale entry. Both sides of that check are loaded before being stored, so the reader's
        // block reordering affects them alike.
        ASSERT_NE(staleText, StoreToText(*cleaned)) << "the stale entries must be in the file";

        // Everything after the stale entries is read in step: the model
        // equals the one whose references were cleaned before saving.
        EXPECT_EQ(StoreToText(*LoadOrFail(staleText)), StoreToText(*LoadOrFail(StoreToText(*cleaned))));
    }
}

// The station's draw-group block is renamed to a location that does not exist. The read is
// expected to skip its entry just as if the entry had never been written.
TEST(ModelFileDamage, DrawGroupsOfAnUnknownLocationAreReadAndDropped)
{
    const std::string text = StoreToText(*MakeSmallModel());
    std::vector<std::string> lines = SplitLines(text);
    // The search starts at the <LocationGroups> line, so an identical name line earlier in the
    // file is not matched.
    const std::size_t block = FindLine(lines, "\t\t\t<Name>station</Name>", FindLine(lines, "\t<LocationGroups>"));
    // This guards the offsets used below: the draw-group entry must begin two lines under the
    // name.
    ASSERT_EQ(lines[block + 2], "\t\t\t\t<GroupsToDrawFromItem>");
    lines[block] = "\t\t\t<Name>nowhere</Name>";
    const auto loaded = LoadOrFail(JoinLines(lines));

    std::vector<std::string> withoutDrawGroup = SplitLines(text);
    // The half-open range removes three lines, starting at the entry's opening tag, from an
    // unrenamed copy of the text.
    withoutDrawGroup.erase(withoutDrawGroup.begin() + static_cast<std::ptrdiff_t>(block + 2),
                           withoutDrawGroup.begin() + static_cast<std::ptrdiff_t>(block + 5));
    EXPECT_EQ(StoreToText(*loaded), StoreToText(*LoadOrFail(JoinLines(withoutDrawGroup))));
}

// Every case reads damaged text into an empty document. The error must contain each expected part,
// and the document must still hold no record afterwards.
TEST(ModelFileDamage, DamagedFileFailsWithFileLineAndExpectationAndLoadsNothing)
{
    struct Case {
        const char* What;
        std::function<std::string(const std::string&)> Damage;
        std::vector<std::string> MessageParts;
    };
    const std::string text = StoreToText(*MakeSmallModel());
    const std::size_t lineCount = SplitLines(text).size();
    // This is the 1-based number of the last line, where the root closing tag sits. If that line
    // is cut from a text of N lines, N - 1 lines remain and the error is still reported at line N.
    const std::string lastLine = std::to_string(lineCount);
    const auto keyLine = [&text] {
        // FindLine gives a 0-based index, so adding 1 yields the line number the error message
        // uses.
        return std::to_string(FindLine(SplitLines(text), "\t\t\t<Population>400</Population>") + 1);
    };
    // The text with the first value of key replaced by value, and that line's number.
    const auto firstValue = [&text](const std::string& key, const std::string& value) {
        // The value starts just past "<key>", which is key.size() + 2 characters long. For
        // "CellCount" that is 11 characters after the '<'.
        const std::size_t start = text.find("<" + key + ">") + key.size() + 2;
        const std::size_t end = text.find("</" + key + ">", start);
        std::string damaged = text;
        damaged.replace(start, end - start, value);
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n') + 1;
        return std::make_pair(damaged, std::to_string(line));
    };
    // 99999999999 lies far above 2147483647, the largest 32-bit signed integer.
    const auto cells = firstValue("CellCount", "99999999999");
    const Case cases[] = {
        {"empty file", [](const std::string&) { return std::string(); }, {"test.obmf, line 1:", "<OutbraxFile>"}},
        {"key renamed",
         [](const std::string& t) {
             return ReplaceLine(t, "\t\t\t<Population>400</Population>", "\t\t\t<Populace>400</Populace>");
         },
         {"test.obmf, line " + keyLine() + ":", "<Population>"}},
        {"key without its closing tag",
         [](const std::string& t) {
             return ReplaceLine(t, "\t\t\t<Population>400</Population>", "\t\t\t<Population>400");
         },
         {"test.obmf, line " + keyLine() + ":", "</Population>"}},
        {"file ends before the root closing line",
         [](const std::string& t) { return t.substr(0, t.size() - std::string("</OutbraxFile>\n").size()); },
         {"test.obmf, line " + lastLine + ":", "</OutbraxFile>", "ends"}},
        {"root closing line replaced",
         [](const std::string& t) { return ReplaceLine(t, "</OutbraxFile>", "</OutbraxFil>"); },
         {"test.obmf, line " + lastLine + ":", "</OutbraxFile>"}},
        // Whole numbers that no 32-bit integer holds are refused, not clamped
        // to another number that the run would then use.
        {"whole number above 32 bits",
         [](const std::string& t) {
             // 2147483648 is exactly one past the largest 32-bit signed integer.
             return ReplaceLine(t, "\t\t\t<Population>400</Population>", "\t\t\t<Population>2147483648</Population>");
         },
         {"test.obmf, line " + keyLine() + ":", "Population 2147483648 is out of range"}},
        {"whole number below 32 bits",
         [](const std::string& t) {
             return ReplaceLine(t, "\t\t\t<Population>400</Population>",
                                "\t\t\t<Population>-21474836480</Population>");
         },
         {"test.obmf, line " + keyLine() + ":", "Population -21474836480 is out of range"}},
        {"whole number of a record's field above 32 bits", [&cells](const std::string&) { return cells.first; },
         {"test.obmf, line " + cells.second + ":", "CellCount 99999999999 is out of range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        COutbraxDoc doc;
        // Each Damage receives the intact text, so the cases do not build on one another.
        const std::string error = LoadFromText(doc, c.Damage(text));
        for (const std::string& part : c.MessageParts) EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_TRUE(IsEmpty(doc));
    }
}

// The example model's lines, read once for the sweeps.
const std::vector<std::string>& ExampleLines()
{
    // The function-local static is filled on the first call only and then shared by every later
    // test.
    static const std::vector<std::string> lines = SplitLines(ReadFile(ExampleModel()));
    return lines;
}

void ExpectFailsAtLine(const std::string& text, std::size_t lineNumber, const std::string& alsoInMessage)
{
    COutbraxDoc doc;
    const std::string error = LoadFromText(doc, text);
    // The reader names text input "test.obmf", and the number is 1-based.
    EXPECT_NE(error.find("test.obmf, line " + std::to_string(lineNumber) + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(alsoInMessage), std::string::npos) << error;
    EXPECT_TRUE(IsEmpty(doc));
}

TEST(ModelFileDamage, ExampleCutAfterAnyLineFailsAtTheNextLine)
{
    const std::vector<std::string>& lines = ExampleLines();
    // Fewer lines would make the sweep prove little.
    ASSERT_GT(lines.size(), 100u);
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE("kept " + std::to_string(kept) + " lines");
        const std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(kept));
        ExpectFailsAtLine(JoinLines(cut), kept + 1, "ends too early");
    }
}

TEST(ModelFileDamage, ExampleWithAnyKeyLineDamagedFailsAtThatLine)
{
    struct Damage {
        const char* What;
        std::function<std::string(const std::string& line, const std::string& key)> Apply;
    };
    const Damage damages[] = {
        {"opening tag renamed",
         [](const std::string& line, const std::string& key) {
             std::string damaged = line;
             // The X goes right after the key name, so "<Population>" becomes "<PopulationX>".
             damaged.insert(damaged.find("<" + key + ">") + 1 + key.size(), "X");
             return damaged;
         }},
        {"closing tag lost",
         [](const std::string& line, const std::string& key) {
             // Everything from the last closing tag onward is cut, so "<Name>home</Name>" becomes
             // "<Name>home".
             return line.substr(0, line.rfind("</" + key + ">"));
         }},
    };
    const std::vector<std::string>& lines = ExampleLines();
    int keyLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t open = lines[i].find('<');
        const std::size_t openEnd = lines[i].find('>', open);
        // The key is the text between the line's first '<' and the next '>'.
        const std::string key = lines[i].substr(open + 1, openEnd - open - 1);
        // A key line is one that is not a closing tag, has text after its opening tag and ends
        // with the matching closing tag. A section line such as "\t<Diseases>" ends at its '>' and
        // is skipped.
        const bool isKeyLine = key[0] != '/' && lines[i].size() > openEnd + 1 &&
                               lines[i].ends_with("</" + key + ">");
        if (!isKeyLine) continue;
        ++keyLines;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(damage.What) + " on line " + std::to_string(i + 1) + ": " + lines[i]);
            std::vector<std::string> damaged = lines;
            damaged[i] = damage.Apply(lines[i], key);
            // The message must name the opening tag that was expected at the damaged line.
            ExpectFailsAtLine(JoinLines(damaged), i + 1, "<" + key + ">");
        }
    }
    // A change in line layout that made the scan find few key lines would otherwise let this test
    // pass while testing almost nothing.
    EXPECT_GT(keyLines, 250);
}

TEST(ModelFileDamage, DamagedFileOnDiskNamesItsPath)
{
    CScratchDir dir;
    const std::filesystem::path path = dir.Path() / "cut.obmf";
    const std::vector<std::string>& lines = ExampleLines();
    WriteFile(path, JoinLines({lines.begin(), lines.begin() + 200}));

    const CModelFile::LoadResult result = CModelFile::Load(path.string());
    EXPECT_EQ(result.Doc, nullptr);
    EXPECT_NE(result.Error.find(path.string() + ", line 201:"), std::string::npos) << result.Error;

    // A file that does not exist must also give no document, and its error must name the file.
    const CModelFile::LoadResult missing = CModelFile::Load((dir.Path() / "missing.obmf").string());
    EXPECT_EQ(missing.Doc, nullptr);
    EXPECT_NE(missing.Error.find("missing.obmf"), std::string::npos) << missing.Error;
}

} // namespace
