// The model file as written and read: layout, value formats, record order
// and the reader's tolerances.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "ModelFileFixture.h"
#include "ModelText.h"

using namespace TestSupport;
using namespace ModelFileFixture;

namespace {

// An empty model is stored as the root tag around eight empty sections in this fixed order, each
// at one tab, and loading that text gives an empty model back.
TEST(ModelFile, EmptyModelIsTheRootAndEightEmptySections)
{
    const COutbraxDoc doc;
    EXPECT_EQ(StoreToText(doc),
              "<OutbraxFile>\n"
              "\t<Diseases>\n\t</Diseases>\n"
              "\t<Locations>\n\t</Locations>\n"
              "\t<Groups>\n\t</Groups>\n"
              "\t<LocationGroups>\n\t</LocationGroups>\n"
              "\t<Areas>\n\t</Areas>\n"
              "\t<Vectors>\n\t</Vectors>\n"
              "\t<Responses>\n\t</Responses>\n"
              "\t<Configurations>\n\t</Configurations>\n"
              "</OutbraxFile>\n");

    COutbraxDoc loaded;
    // An empty string from LoadFromText means the load succeeded.
    EXPECT_EQ(LoadFromText(loaded, StoreToText(doc)), "");
    EXPECT_TRUE(IsEmpty(loaded));
}

// One line of a stored model: its tabs, whether it is a key line, its tag or
// key, and the path of the tags open around it.
struct LayoutLine {
    // Count of leading tab characters only; blanks are not counted.
    int Tabs = 0;
    bool IsKey = false;
    // For a key line this is the bare key, without angle brackets.
    std::string Name; // "<Tag>", "</Tag>" or the key
    std::string Path; // open tags, e.g. "OutbraxFile/Areas/AreaItem"
    // Lines directly inside the root and lines outside any tag both get 0, since the root's
    // opening line has index 0.
    std::size_t Block = 0; // index of the line that opened the innermost tag
};

// Splits stored text into lines and classifies each one. The text up to the first '>' is the first
// tag; when more follows it, as in "<Name>Flu</Name>", the line is a key line. Otherwise it is a
// tag line that opens or closes a block. A stack of open tags and the indexes of their opening
// lines supplies Path and Block. A mismatched closing tag adds a failure but parsing goes on; tags
// still open at the end fail the final check.
std::vector<LayoutLine> ParseLayout(const std::string& text)
{
    std::vector<LayoutLine> parsed;
    std::vector<std::string> open;
    std::vector<std::size_t> openedAt;
    for (const std::string& line : SplitLines(text)) {
        LayoutLine info;
        // Block and Path are taken before this line changes the stack, so an opening line's Path
        // leaves out its own tag and a closing line's Path still includes it.
        info.Block = openedAt.empty() ? 0 : openedAt.back();
        while (static_cast<std::size_t>(info.Tabs) < line.size() && line[info.Tabs] == '\t') ++info.Tabs;
        const std::string content = line.substr(static_cast<std::size_t>(info.Tabs));
        const std::size_t close = content.find('>');
        const std::string first = content.substr(0, close + 1);
        // For "<Name>Flu</Name>" the first tag "<Name>" is 6 characters of 16, so the line is a
        // key line; for "<Areas>" both lengths are 7.
        info.IsKey = first.size() < content.size();
        for (const std::string& tag : open) info.Path += (info.Path.empty() ? "" : "/") + tag;
        if (info.IsKey) {
            // Strips the angle brackets: "<Name>" becomes "Name".
            info.Name = first.substr(1, first.size() - 2);
        } else {
            info.Name = first;
            if (first.rfind("</", 0) == 0) {
                // The closing tag must match the innermost open tag: "</Areas>" is compared as
                // "Areas".
                if (open.empty() || open.back() != first.substr(2, first.size() - 3)) {
                    ADD_FAILURE() << "unbalanced " << first;
                } else {
                    open.pop_back();
                    openedAt.pop_back();
                }
            } else {
                open.push_back(first.substr(1, first.size() - 2));
                // parsed.size() is the index this line takes when it is appended below.
                openedAt.push_back(parsed.size());
            }
        }
        parsed.push_back(info);
    }
    // Every opened tag must be closed by the end of the text.
    EXPECT_TRUE(open.empty());
    return parsed;
}

// The writer's indentation is fixed per tag rather than derived from nesting. AreaItem opens at 3
// tabs inside Areas at 1, ResponseItem sits at the same depth as Responses, and ConfigVectorItem
// opens at 4 but closes at 3. The test also requires the fixture to contain every listed tag line.
TEST(ModelFile, TagLinesHaveTheirFixedIndentation)
{
    // Opening and closing tabs of every tag line, including the ones that do
    // not follow the nesting.
    struct TagTabs {
        const char* Tag;
        int Opening;
        int Closing;
    };
    const TagTabs table[] = {
        {"OutbraxFile", 0, 0},           {"Diseases", 1, 1},
        {"Locations", 1, 1},             {"Groups", 1, 1},
        {"LocationGroups", 1, 1},        {"Areas", 1, 1},
        {"Vectors", 1, 1},               {"Responses", 1, 1},
        {"Configurations", 1, 1},        {"DiseaseItem", 2, 2},
        {"LocationItem", 2, 2},          {"GroupItem", 2, 2},
        {"GroupMovementCycle", 3, 3},    {"MovementCycleItem", 4, 4},
        {"GroupsToDrawFrom", 3, 3},      {"GroupsToDrawFromItem", 4, 4},
        {"AreaItem", 3, 3},              {"GroupsForArea", 3, 3},
        {"GroupsForAreaItem", 4, 4},     {"LocationsForArea", 3, 3},
        {"LocationsForAreaItem", 4, 4},  {"AreaLocationLinks", 4, 4},
        {"AreaLocationLinksItem", 5, 5}, {"VectorItem", 2, 2},
        {"VectorAreaLocations", 4, 4},   {"VectorAreaLocationsItem", 5, 5},
        {"ResponseItem", 1, 1},          {"ConfigItem", 2, 2},
        {"ConfigAreas", 2, 2},           {"ConfigAreaItem", 3, 3},
        {"ConfigVectors", 2, 2},         {"ConfigVectorItem", 4, 3},
        {"ConfigResponse", 2, 2},        {"ConfigResponseItem", 3, 3},
    };
    // Holds both the opening and the closing form of each tag, so 34 tags give 68 entries.
    std::map<std::string, int> expected;
    for (const TagTabs& row : table) {
        expected[std::string("<") + row.Tag + ">"] = row.Opening;
        expected[std::string("</") + row.Tag + ">"] = row.Closing;
    }

    std::set<std::string> seen;
    for (const LayoutLine& line : ParseLayout(StoreToText(*MakeSmallModel()))) {
        if (line.IsKey) continue;
        // Stops at the first tag line the table does not know, since the indexing below would
        // otherwise add it to the map.
        ASSERT_TRUE(expected.count(line.Name)) << "unexpected tag line " << line.Name;
        EXPECT_EQ(line.Tabs, expected[line.Name]) << line.Name << " in " << line.Path;
        seen.insert(line.Name);
    }
    // Every opening and every closing form in the table must occur somewhere in the stored
    // fixture.
    EXPECT_EQ(seen.size(), expected.size()) << "the fixture does not show every tag line";
}

// Tabs of the keys by the innermost tag around them: three in a top-level
// block, more in some nested items.
int KeyTabsInside(const std::string& path)
{
    // Innermost tags not listed, such as DiseaseItem or AreaItem, take 3 tabs.
    static const std::map<std::string, int> nested = {
        {"MovementCycleItem", 4},     {"GroupsToDrawFromItem", 4},    {"GroupsForAreaItem", 5},
        {"LocationsForAreaItem", 5},  {"AreaLocationLinksItem", 5},   {"VectorAreaLocationsItem", 5},
        {"ConfigAreaItem", 5},        {"ConfigVectorItem", 5},        {"ConfigResponseItem", 5},
    };
    // For "OutbraxFile/Areas/AreaItem/GroupsForArea/GroupsForAreaItem" the innermost tag is
    // "GroupsForAreaItem", giving 5; a path without '/' is used whole.
    const std::string innermost = path.substr(path.rfind('/') + 1);
    const auto found = nested.find(innermost);
    return found == nested.end() ? 3 : found->second;
}

// Checks the keys and their order inside the first block of every kind, and the tabs of every key
// line in the whole file. Disease blocks carry FatalProbability and RecoveryProbability twice, and
// location blocks carry ContactFrequency five times, so the order of keys, not their names, tells
// the repeated fields apart. The two LocationItem kinds are kept apart by their parent tag.
TEST(ModelFile, EveryBlockHoldsItsKeysInFileOrder)
{
    // Keys standing directly inside each kind of block, in order.
    const std::map<std::string, std::string> expected = {
        {"Diseases/DiseaseItem",
         "Name IncubationPeriodInfectFraction IncubationPeriodRangeDaysLow IncubationPeriodRangeDaysHigh "
         "MobilityDuringIncubation IndexOfSymptomClarityDuringIncubation ProdromalPeriodInfectFraction "
         "ProdromalPeriodRangeDaysLow ProdromalPeriodRangeDaysHigh MobilityDuringProdromal "
         "IndexOfSymptomClarityDuringProdromal ManifestationPeriodInfectFraction ManifestationPeriodRangeDaysLow "
         "ManifestationPeriodRangeDaysHigh MobilityDuringManifestation IndexOfSymptomClarityDuringManifestation "
         "FatalProbability RecoveryProbability ChronicPeriodInfectFraction ChronicPeriodRangeDaysLow "
         "ChronicPeriodRangeDaysHigh MobilityDuringChronic IndexOfSymptomClarityDuringChronic FatalProbability "
         "RecoveryProbability FractionImmunityAfterRecovery ImmunityType PeriodOfImmunityDecline "
         "ImmuneAsymptoticExponent ContactBloodStick ContactBloodOralMucosal ContactSex ContactSkin "
         "ContactCloseAirborne ContactCasualAirborne ContactSurfaceHandMucosa ContactFoodMucosa"},
        {"Locations/LocationItem",
         "Name CellCount HumansAveragePerCell HumansMaxPerCell RandomExchangeCellFraction InterAreaTransport "
         "ContactsBitValues ContactFrequency ContactFrequency ContactFrequency ContactFrequency ContactFrequency "
         "RandomGroupDrawFraction Cauchy_K_Skew"},
        {"Groups/GroupItem",
         "Name GroupDescription PopulationFraction Susceptibility RemovalRate AdditionRate UseContacts "
         "BloodStickNeedleSusceptibility BloodOralMucosalSusceptibility SexSusceptibility SkinSusceptibility "
         "CloseAirborneSusceptibility CasualAirborneSusceptibility SurfaceHandMucosaSusceptibility "
         "FoodSusceptibility"},
        {"GroupMovementCycle/MovementCycleItem", "Name"},
        {"LocationGroups/LocationItem", "Name"},
        {"GroupsToDrawFrom/GroupsToDrawFromItem", "Name"},
        {"Areas/AreaItem", "Name Population"},
        {"GroupsForArea/GroupsForAreaItem", "Name PopulationFraction RemovalRate AdditionRate"},
        {"LocationsForArea/LocationsForAreaItem", "Name"},
        {"AreaLocationLinks/AreaLocationLinksItem", "FractionToSendToThisLink LinkLocationName LinkAreaName"},
        {"Vectors/VectorItem", "Name DiseaseName IDAR_NumberOfCyclesToOperate NumberOfCyclesToDelay"},
        {"VectorAreaLocations/VectorAreaLocationsItem",
         "VectorAreaName VectorLocationName FractionInfectedPerCycle CountInfectedPerCycle VectorType"},
        {"Responses/ResponseItem",
         "Name AlertPeriodDays AlertOccurrences AlertDetectProbability eAlertType IncubationAlertDetectFraction "
         "ProdromalAlertDetectFraction ManifestationAlertDetectFraction ChronicAlertDetectFraction eDetectionType "
         "IncubationDetectInfectFraction ProdromalDetectInfectFraction ManifestationDetectInfectFraction "
         "ChronicDetectInfectFraction ContactBloodStickFraction ContactBloodOralMucosalFraction ContactSexFraction "
         "ContactSkinFraction ContactCloseAirborneFraction ContactCasualAirborneFraction "
         "ContactSurfaceHandMucosaFraction ContactFoodFraction"},
        {"Configurations/ConfigItem",
         "Name NumberOfCyclesForRun NumberOfCyclesPerDay DisplayInterval ShowPanel WriteFiles ShowPopulation "
         "ShowIncubation ShowProdromal ShowManifestation ShowChronic ShowImmune ShowDiseaseDead ShowRemoved"},
        {"ConfigAreas/ConfigAreaItem", "Name"},
        {"ConfigVectors/ConfigVectorItem", "Name"},
        {"ConfigResponse/ConfigResponseItem", "Name"},
    };

    // The keys of the first block of each kind, by the last two tags of its path.
    std::map<std::string, std::string> found;
    std::map<std::string, std::size_t> firstBlock;
    for (const LayoutLine& line : ParseLayout(StoreToText(*MakeSmallModel()))) {
        if (!line.IsKey) continue;
        // Key indentation is checked on every key line, including those in later blocks that are
        // not collected.
        EXPECT_EQ(line.Tabs, KeyTabsInside(line.Path)) << line.Name << " in " << line.Path;
        // Finds the second-to-last '/': in "OutbraxFile/Areas/AreaItem" the last '/' is at 17, the
        // one before it at 11, so the kind is "Areas/AreaItem".
        const std::size_t cut = line.Path.rfind('/', line.Path.rfind('/') - 1);
        const std::string kind = line.Path.substr(cut + 1);
        // A kind is identified with the block that first shows it; keys from later blocks of that
        // kind are skipped, so each list comes from a single record.
        if (!firstBlock.count(kind)) firstBlock[kind] = line.Block;
        if (firstBlock[kind] != line.Block) continue;
        std::string& keys = found[kind];
        if (!keys.empty()) keys += ' ';
        keys += line.Name;
    }
    // Comparing whole maps also catches a kind that is missing from the fixture or absent from the
    // table.
    EXPECT_EQ(found, expected);
}

// The writer escapes &, <, >, #, double and single quotes. A plain text that already looks like an
// entity comes back unchanged, because its '&' is escaped on writing and each entity is decoded
// only once on reading.
TEST(ModelFile, TextsAreEscapedOnWritingAndReadBackUnchanged)
{
    struct Case {
        const char* Plain;
        const char* Written;
    };
    const Case cases[] = {
        {"A&B <x>", "A&amp;B &lt;x&gt;"},
        {"#1 \"quoted\" it's", "&#35;1 &quot;quoted&quot; it&apos;s"},
        // Entity-like texts survive because reading decodes in one pass.
        {"&lt;", "&amp;lt;"},
        {"&amp;&#35;", "&amp;amp;&amp;&#35;35;"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) {
        COutbraxDoc doc;
        doc.Diseases.AddTail(std::make_shared<CDisease>(c.Plain));
        const std::string text = StoreToText(doc);
        // A disease name is a key line at three tabs inside its DiseaseItem.
        EXPECT_NE(text.find(std::string("\t\t\t<Name>") + c.Written + "</Name>\n"), std::string::npos) << text;
        // Storing escapes into the output only and leaves the record's own text as it was.
        EXPECT_EQ(doc.Diseases.begin()->get()->Name, c.Plain) << "the record's own text must not change";

        const auto loaded = LoadOrFail(text);
        ASSERT_EQ(loaded->Diseases.Count(), 1u);
        EXPECT_EQ(loaded->Diseases.begin()->get()->Name, c.Plain);
    }
}

// Entities are decoded in a single left-to-right pass, so "&amp;lt;" yields "&lt;" and not "<". An
// incomplete or unknown entity and a lone '&' stay as they are, and tab and line-feed characters
// are removed.
TEST(ModelFile, UnescapingDecodesEachEntityOnceAndDropsTabsAndLineFeeds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&amp;lt;", "&lt;"},  {"&lt;&gt;&#35;&quot;&apos;", "<>#\"'"}, {"&amp;amp;", "&amp;"},
        {"&amp", "&amp"},      {"&unknown;", "&unknown;"},            {"a\tb\nc", "abc"},
        {"&&lt;", "&<"},
    };
    for (const auto& [coded, plain] : cases) EXPECT_EQ(ModelText::UnescapeText(coded), plain) << coded;
}

// The writer puts the tab into the file, but reading drops tabs in texts, as UnescapeText does, so
// the two words run together.
TEST(ModelFile, TabInsideATextIsWrittenButLostOnReading)
{
    COutbraxDoc doc;
    auto group = std::make_shared<CGroup>("g");
    group->GroupDescription = "two\twords";
    doc.Groups.AddTail(group);
    const std::string text = StoreToText(doc);
    EXPECT_NE(text.find("<GroupDescription>two\twords</GroupDescription>"), std::string::npos);
    EXPECT_EQ(LoadOrFail(text)->Groups.FindByName("g")->GroupDescription, "twowords");
}

// Reals are written with six decimals. 2e-07 rounds to "0.000000" and reads back as zero.
// 123456.7f is held as the nearest float, 123456.703125, whose six decimals are exact. Exact float
// equality holds because each written text parses back to one float.
TEST(ModelFile, RealsAreWrittenWithSixDecimalsAndReadBack)
{
    struct Case {
        float Value;
        const char* Written;
        float ReadBack;
    };
    const Case cases[] = {
        {0.1f, "0.100000", 0.1f},         {1e-05f, "0.000010", 1e-05f},     {2e-07f, "0.000000", 0.0f},
        {-1.25f, "-1.250000", -1.25f},    {1000.0f, "1000.000000", 1000.0f}, {123456.7f, "123456.703125", 123456.703125f},
    };
    for (const Case& c : cases) {
        COutbraxDoc doc;
        auto disease = std::make_shared<CDisease>("d");
        disease->ContactSex = c.Value;
        doc.Diseases.AddTail(disease);
        const std::string text = StoreToText(doc);
        EXPECT_NE(text.find(std::string("<ContactSex>") + c.Written + "</ContactSex>"), std::string::npos)
            << c.Written << "\n"
            << text;
        EXPECT_EQ(LoadOrFail(text)->Diseases.FindByName("d")->ContactSex, c.ReadBack) << c.Written;
    }
}

// ParseInteger skips leading blanks, takes an optional sign and then digits, and stops at the
// first other character. Text without digits gives 0, as does "- 5", where the sign is not
// followed by a digit. Both ends of the 32-bit range are read. ParseReal accepts a leading or
// trailing point and an exponent, gives 0 without a number, and gives 0 on underflow such as
// "1e-400".
TEST(ModelFile, NumbersAreReadByTheirLeadingNumber)
{
    const std::pair<const char*, int> integers[] = {
        {"42", 42}, {"  -7", -7}, {"+5", 5}, {"12abc", 12}, {"3.9", 3}, {"abc", 0}, {"", 0}, {"- 5", 0},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : integers) EXPECT_EQ(ModelText::ParseInteger(text), value) << text;

    const std::pair<const char*, float> reals[] = {
        {"0.5", 0.5f}, {" -2.25", -2.25f}, {"+1.5", 1.5f}, {".25", 0.25f}, {"4.", 4.0f}, {"1e3", 1000.0f},
        {"2.5E-1x", 0.25f}, {"7 junk", 7.0f}, {"abc", 0.0f}, {"", 0.0f}, {"--1", 0.0f}, {"1e-400", 0.0f},
    };
    for (const auto& [text, value] : reals) EXPECT_EQ(ModelText::ParseReal(text), value) << text;
}

// A list of records of one kind as the tests of record order see it.
struct ListKind {
    const char* Kind;
    // Whether a load gives this list back in the reverse of its stored order.
    bool ReversedOnLoading;
    // Appends a new record with the given name at the tail of the list.
    std::function<void(COutbraxDoc&, const char*)> Add;
    std::function<std::vector<std::string>(const COutbraxDoc&)> Names;
};

// Builds a ListKind from a pointer to one of the document's lists; R is the record type
// constructed from the name, and L is deduced from the member pointer.
template <class R, class L>
ListKind KindOf(const char* kind, bool reversedOnLoading, L COutbraxDoc::*list)
{
    return {kind, reversedOnLoading,
            [list](COutbraxDoc& d, const char* name) { (d.*list).AddTail(std::make_shared<R>(name)); },
            [list](const COutbraxDoc& d) {
                std::vector<std::string> names;
                for (const auto& record : d.*list) names.push_back(record->Name);
                return names;
            }};
}

// Every list is written from head to tail. Loading reverses diseases, groups and areas but keeps
// the other four lists in order. A second load reverses them again, so storing after two loads
// gives the first text back.
TEST(ModelFile, DiseasesGroupsAndAreasComeBackReversedOtherListsInOrder)
{
    const ListKind kinds[] = {
        KindOf<CDisease>("diseases", true, &COutbraxDoc::Diseases),
        KindOf<CLocation>("locations", false, &COutbraxDoc::Locations),
        KindOf<CGroup>("groups", true, &COutbraxDoc::Groups),
        KindOf<CArea>("areas", true, &COutbraxDoc::Areas),
        KindOf<CVector>("vectors", false, &COutbraxDoc::Vectors),
        KindOf<CResponse>("responses", false, &COutbraxDoc::Responses),
        KindOf<CRunConfiguration>("configurations", false, &COutbraxDoc::Configurations),
    };
    for (const ListKind& kind : kinds) {
        SCOPED_TRACE(kind.Kind);
        COutbraxDoc doc;
        kind.Add(doc, "A");
        kind.Add(doc, "B");
        const std::string text = StoreToText(doc);
        EXPECT_LT(text.find("<Name>A</Name>"), text.find("<Name>B</Name>")) << "written from head to tail";

        const auto loaded = LoadOrFail(text);
        const std::vector<std::string> expected =
            kind.ReversedOnLoading ? std::vector<std::string>{"B", "A"} : std::vector<std::string>{"A", "B"};
        // Two records are enough to tell reversed order from kept order.
        EXPECT_EQ(kind.Names(*loaded), expected);
        // Loading and storing twice gives the first file back.
        EXPECT_EQ(StoreToText(*LoadOrFail(StoreToText(*loaded))), text);
    }
}

// Entries nested inside a record keep their stored order, even inside the groups and areas whose
// top-level lists come back reversed.
TEST(ModelFile, NestedListsKeepTheirOrder)
{
    auto doc = MakeSmallModel();
    const auto loaded = LoadOrFail(StoreToText(*doc));
    const auto kids = loaded->Groups.FindByName("kids");
    ASSERT_EQ(kids->MovementCycleLength(), 2u);
    EXPECT_EQ(kids->MovementCycleEntry(0)->Name(), "home");
    EXPECT_EQ(kids->MovementCycleEntry(1)->Name(), "station");
    const auto north = loaded->Areas.FindByName("North");
    ASSERT_EQ(north->GroupsForArea.size(), 2u);
    EXPECT_EQ(north->GroupsForArea.front().Name(), "kids");
    ASSERT_EQ(north->LocationsForArea.size(), 2u);
    EXPECT_EQ(north->LocationsForArea.back().Name(), "station");
    const auto run = loaded->Configurations.FindByName("Run");
    ASSERT_EQ(run->ConfigAreas.size(), 2u);
    EXPECT_EQ(run->ConfigAreas.front().Name, "North");
    EXPECT_EQ(run->ConfigAreas.back().Name, "South");
}

TEST(ModelFile, OneLoadAndStoreReversesOnlyTheHeadInsertedBlocks)
{
    // Every field of the fixture has its own value, so a value read into the
    // wrong field (say, the two outcome pairs of a disease swapped) changes
    // the stored text.
    const std::string text = StoreToText(*MakeSmallModel());
    // After one load, the stored text must equal the fixture's transformation of the first text,
    // so any other change points to a field read into the wrong place.
    EXPECT_EQ(StoreToText(*LoadOrFail(text)), WithHeadInsertedBlocksReversed(text));
}

// The first FatalProbability and RecoveryProbability in a disease block fill the plain fields, and
// the pair after the chronic keys fills the Chronic fields; the fixture gives all four different
// values.
TEST(ModelFile, TheTwoOutcomePairsOfADiseaseAreToldApartByPosition)
{
    const auto loaded = LoadOrFail(StoreToText(*MakeSmallModel()));
    const auto flu = loaded->Diseases.FindByName("Flu");
    EXPECT_EQ(flu->FatalProbability, 0.04f);
    EXPECT_EQ(flu->RecoveryProbability, 0.05f);
    EXPECT_EQ(flu->ChronicFatalProbability, 0.07f);
    EXPECT_EQ(flu->ChronicRecoveryProbability, 0.08f);
}

// Each case edits one line of the stored fixture and loads the result. A flag is on when its
// leading integer is nonzero and off when there is none. Anything before the opening tag is
// ignored, and a value ends at the first closing tag after the opening tag, so "401</Population>y"
// reads as 401. Numbers tolerate surrounding blanks, while texts keep them. Tag lines are found
// anywhere in a line, and area names have commas and semicolons turned into blanks.
TEST(ModelFile, HandEditedLinesAreReadLeniently)
{
    struct Case {
        const char* What;
        const char* Line;
        const char* Edited;
        std::function<void(const COutbraxDoc&)> Check;
    };
    const Case cases[] = {
        {"flag 7 is on", "\t\t\t<WriteFiles>1</WriteFiles>", "\t\t\t<WriteFiles>7</WriteFiles>",
         [](const COutbraxDoc& d) { EXPECT_TRUE(d.Configurations.FindByName("Run")->WriteFiles); }},
        {"flag -1 is on", "\t\t\t<ShowPanel>0</ShowPanel>", "\t\t\t<ShowPanel>-1</ShowPanel>",
         [](const COutbraxDoc& d) { EXPECT_TRUE(d.Configurations.FindByName("Run")->ShowPanel); }},
        {"flag without a number is off", "\t\t\t<WriteFiles>1</WriteFiles>", "\t\t\t<WriteFiles>yes</WriteFiles>",
         [](const COutbraxDoc& d) { EXPECT_FALSE(d.Configurations.FindByName("Run")->WriteFiles); }},
        {"blanks before the opening tag", "\t\t\t<Population>400</Population>",
         "   \t\t\t  <Population>400</Population>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Areas.FindByName("North")->Population, 400); }},
        {"text around the tags", "\t\t\t<Population>400</Population>",
         "x\t\t\t<Population>401</Population>y</Population>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Areas.FindByName("North")->Population, 401); }},
        {"integer with blanks", "\t\t\t<Population>400</Population>", "\t\t\t<Population>  402  </Population>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Areas.FindByName("North")->Population, 402); }},
        {"real with blanks", "\t\t\t<ContactSex>0.130000</ContactSex>", "\t\t\t<ContactSex> 0.5 </ContactSex>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Diseases.FindByName("Flu")->ContactSex, 0.5f); }},
        {"text with blanks keeps them", "\t\t\t<DiseaseName>Flu</DiseaseName>",
         "\t\t\t<DiseaseName>  Flu </DiseaseName>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Vectors.FindByName("Seed")->DiseaseName, "  Flu "); }},
        {"closing tag only counts after the opening tag", "\t\t\t<DiseaseName>Flu</DiseaseName>",
         "</DiseaseName><DiseaseName>Flu</DiseaseName>",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Vectors.FindByName("Seed")->DiseaseName, "Flu"); }},
        {"tag lines found anywhere in the line", "\t\t<VectorItem>", "junk <VectorItem> junk",
         [](const COutbraxDoc& d) { EXPECT_EQ(d.Vectors.Count(), 1u); }},
        {"area names lose commas and semicolons", "\t\t\t<Name>South</Name>", "\t\t\t<Name>So,u;th</Name>",
         [](const COutbraxDoc& d) { EXPECT_NE(d.Areas.FindByName("So u th"), nullptr); }},
    };
    const std::string text = StoreToText(*MakeSmallModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        COutbraxDoc doc;
        // Every edit must still load without an error.
        ASSERT_EQ(LoadFromText(doc, ReplaceLine(text, c.Line, c.Edited)), "");
        c.Check(doc);
    }
}

TEST(ModelFile, CarriageReturnsBeforeLineFeedsAreDropped)
{
    // ExampleModel comes from the fixture.
    const std::string text = ReadFile(ExampleModel());
    std::string crlf;
    // Turns every line feed into a carriage return and line feed; both texts must load into models
    // that store identically.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(StoreToText(*LoadOrFail(crlf)), StoreToText(*LoadOrFail(text)));
}

// An area with no group entries still gets an empty GroupsForArea open and close pair, and reading
// it leaves the following LocationsForArea and the other area untouched.
TEST(ModelFile, AreaWithoutGroupEntriesIsWrittenWithAnEmptyList)
{
    auto doc = MakeSmallModel();
    const auto north = doc->Areas.FindByName("North");
    north->GroupsForArea.clear();
    const std::string text = StoreToText(*doc);
    EXPECT_NE(text.find("<Name>North</Name>\n\t\t\t<Population>400</Population>\n"
                        "\t\t\t<GroupsForArea>\n\t\t\t</GroupsForArea>\n\t\t\t<LocationsForArea>\n"),
              std::string::npos);

    const auto loaded = LoadOrFail(text);
    EXPECT_TRUE(loaded->Areas.FindByName("North")->GroupsForArea.empty());
    EXPECT_EQ(loaded->Areas.FindByName("North")->LocationsForArea.size(), 2u);
    EXPECT_EQ(loaded->Areas.FindByName("South")->GroupsForArea.size(), 2u);
}

// A population share above 1 is refused and reported once through OnRefusedValue, while exactly 1
// is accepted. A refused value is not stored, so the field keeps what it held before the line was
// read.
TEST(ModelFile, PopulationFractionAboveOneIsRefusedWithTheHook)
{
    struct Case {
        const char* What;
        const char* Line;
        const char* Value;
        bool Refused;
        float Kept;
        std::function<float(const COutbraxDoc&)> Read;
    };
    const auto groupFraction = [](const COutbraxDoc& d) {
        return d.Groups.FindByName("kids")->GetPopulationFraction();
    };
    const auto entryFraction = [](const COutbraxDoc& d) {
        return d.Areas.FindByName("North")->FindGroupEntry("kids")->GetPopulationFraction();
    };
    // The refused group keeps the default of a new group; the refused area
    // entry keeps the share it copied from its group.
    const Case cases[] = {
        {"group above 1", "\t\t\t<PopulationFraction>0.220000</PopulationFraction>", "1.000001", true, 0.0f,
         groupFraction},
        {"group at 1", "\t\t\t<PopulationFraction>0.220000</PopulationFraction>", "1.000000", false, 1.0f,
         groupFraction},
        {"area entry above 1", "\t\t\t\t\t<PopulationFraction>0.340000</PopulationFraction>", "2.5", true, 0.22f,
         entryFraction},
        {"area entry at 1", "\t\t\t\t\t<PopulationFraction>0.340000</PopulationFraction>", "1", false, 1.0f,
         entryFraction},
    };
    const std::string text = StoreToText(*MakeSmallModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string line = c.Line;
        // The tabs are taken from the original line, so the edited line keeps the same
        // indentation: three for a group's share, five for an area entry's share.
        const std::string tabs = line.substr(0, line.find('<'));
        const std::string edited = tabs + "<PopulationFraction>" + c.Value + "</PopulationFraction>";
        int refusals = 0;
        CModelReadHooks hooks;
        // Counts every refusal the reader reports during this load.
        hooks.OnRefusedValue = [&refusals] { ++refusals; };
        const auto loaded = LoadOrFail(ReplaceLine(text, c.Line, edited), hooks);
        EXPECT_EQ(refusals, c.Refused ? 1 : 0);
        EXPECT_EQ(c.Read(*loaded), c.Kept);
    }
}

// Deleting a location that a group's movement cycle still names leaves the step writing the name
// it last knew. A location is then added under a different name, and the step does not pick it up.
TEST(ModelFile, MovementStepOfADeletedLocationWritesItsLastKnownName)
{
    auto doc = MakeSmallModel();
    doc->Locations.RemoveRecord(doc->Locations.FindByName("station").get());
    doc->Locations.AddTail(std::make_shared<CLocation>("depot"));

    const std::string text = StoreToText(*doc);
    const std::vector<std::string> lines = SplitLines(text);
    // Searching for "home" only after the line naming the kids group finds the first step of that
    // group's cycle.
    const std::size_t step = FindLine(lines, "\t\t\t\t<Name>home</Name>", FindLine(lines, "\t\t\t<Name>kids</Name>"));
    // Three lines after the first step's name come its closing tag, the next step's opening tag
    // and that step's name, all at four tabs.
    EXPECT_EQ(lines[step + 3], "\t\t\t\t<Name>station</Name>");

    // Loading gives a step without a location that keeps the name, so the
    // name survives another save.
    const auto loaded = LoadOrFail(text);
    const MovementCycleItem* loadedStep = loaded->Groups.FindByName("kids")->MovementCycleEntry(1);
    ASSERT_NE(loadedStep, nullptr);
    // The reloaded step is not linked to any location, yet it still reports the stored name.
    EXPECT_FALSE(loadedStep->Location.IsSet());
    EXPECT_EQ(loadedStep->Name(), "station");
    EXPECT_NE(StoreToText(*loaded).find("\t\t\t\t<MovementCycleItem>\n\t\t\t\t<Name>station</Name>\n"),
              std::string::npos);
}

// A step linked to a live location writes that location's current name. When the file is loaded,
// the step is linked again to the location found under that name.
TEST(ModelFile, MovementStepOfALiveLocationWritesItsCurrentName)
{
    auto doc = MakeSmallModel();
    doc->Locations.FindByName("station")->Name = "terminal";
    const std::string text = StoreToText(*doc);
    EXPECT_NE(text.find("\t\t\t\t<MovementCycleItem>\n\t\t\t\t<Name>terminal</Name>\n"), std::string::npos);
    const auto loaded = LoadOrFail(text);
    EXPECT_EQ(loaded->Groups.FindByName("kids")->MovementCycleEntry(1)->Location.Get(),
              loaded->Locations.FindByName("terminal"));
}

} // namespace
