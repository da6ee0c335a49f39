// Totals of a run, the results file they are written to, and the replay
// that reads them back.

#include <climits>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "ReplayReader.h"
#include "ResultsFile.h"
#include "RunFilesFixture.h"
#include "RunTotals.h"
#include "TestSupport.h"

using namespace TestSupport;
using RunFilesFixture::CTwoTowns;

namespace {

// Builds a CTotals from the eight counts in the order the results file writes them, from
// Living-Population to Removed; Cycle and Paused stay as a default-constructed CTotals holds them.
CTotals Counts(int living, int incubating, int prodromal, int manifestation, int chronic, int dead, int immune,
               int removed)
{
    CTotals totals;
    totals.LivingPopulation = living;
    totals.Incubating = incubating;
    totals.Prodromal = prodromal;
    totals.Manifestation = manifestation;
    totals.Chronic = chronic;
    totals.DiseaseDead = dead;
    totals.Immune = immune;
    totals.Removed = removed;
    return totals;
}

// The totals as taken at a cycle, with or without a pause asked for.
CTotals TakenAt(CTotals totals, int cycle, bool paused = false)
{
    // The totals arrive by value, so the caller's record is left as it was and only the returned
    // copy carries the cycle and flag.
    totals.Cycle = cycle;
    totals.Paused = paused;
    return totals;
}

// Northtown: 100 living, 3 incubating and 1 immune, 2 deaths, no removals.
// Southtown: 50 living (one of them with the stage Dead, which no count
// takes), 2 prodromal, 4 manifestation, 1 chronic; a death in a cell of the
// school; removals at home, in a school cell and of a host in no cell.
void PopulateExample(CTwoTowns& towns)
{
    // 96 + 3 + 1 = 100 hosts, which gives NorthExample its 100 living, 3 incubating and 1 immune;
    // susceptible hosts add to no column but the living one.
    towns.AddHosts(towns.North(), 96, InfectionStage::Susceptible);
    towns.AddHosts(towns.North(), 3, InfectionStage::Incubation);
    towns.AddHosts(towns.North(), 1, InfectionStage::Immune);
    // These two deaths in North's home are NorthExample's Disease-Dead of 2.
    CTwoTowns::AddDeaths(towns.Home(towns.North()), 2);

    // 42 + 2 + 4 + 1 + 1 = 50 hosts make Southtown's Living-Population of 50.
    towns.AddHosts(towns.South(), 42, InfectionStage::Susceptible);
    towns.AddHosts(towns.South(), 2, InfectionStage::Prodromal);
    towns.AddHosts(towns.South(), 4, InfectionStage::Manifestation);
    towns.AddHosts(towns.South(), 1, InfectionStage::Chronic);
    towns.AddHosts(towns.South(), 1, InfectionStage::Dead);
    // The school-cell death is Southtown's Disease-Dead of 1, and the three single removals that
    // follow add up to its Removed of 3.
    CTwoTowns::AddDeaths(towns.SchoolCell(towns.South(), 2), 1);
    CTwoTowns::AddRemovals(towns.Home(towns.South()).RemovalRecords(), 1);
    CTwoTowns::AddRemovals(towns.SchoolCell(towns.South(), 0).RemovalRecords(), 1);
    CTwoTowns::AddRemovals(towns.South().RemovedInNoCell, 1);
}

// Column order as in Counts: living, incubating, prodromal, manifestation, chronic, dead, immune,
// removed.
const CTotals NorthExample = Counts(100, 3, 0, 0, 0, 2, 1, 0);
const CTotals SouthExample = Counts(50, 0, 2, 4, 1, 1, 0, 3);

// What a results file starts with. The WhatEachDisplayCycleAdds test shows it is written only at
// cycle 0. It ends with the configuration line that replay looks for.
const std::string Header = "Cycle \n"
                           "Area-Name, Living-Population, Incubating, Prodrome, Manifestation, Chronic, "
                           "Disease-Dead, Immune, Removed; \n"
                           "\n"
                           "************************************************************\n"
                           "Configuration=Base\n";

// --- Totals ---------------------------------------------------------------

TEST(RunFilesTotals, AreaCountsComeFromHostsAndEveryRecordList)
{
    CTwoTowns towns;
    PopulateExample(towns);
    EXPECT_EQ(CountArea(towns.North()), NorthExample);
    EXPECT_EQ(CountArea(towns.South()), SouthExample);

    // A host taken out of its group is no longer living or counted by stage.
    CGroupPopulation& north = *towns.North().Groups.front();
    // The expected counts show the host at index 97 is one of the three incubating hosts added
    // after the 96 susceptible ones. Removing it drops living from 100 to 99 and incubating from 3
    // to 2. Deaths and immunity stay as they were.
    north.Hosts.Remove(north.Hosts.At(97));
    EXPECT_EQ(CountArea(towns.North()), Counts(99, 2, 0, 0, 0, 2, 1, 0));
}

TEST(RunFilesTotals, TotalizeAppendsPerAreaAndTheSumWithThePausedFlag)
{
    CTwoTowns towns;
    PopulateExample(towns);
    // An unresolved item is skipped; an area named twice is counted twice.
    const std::vector<CAreaRun*> items = {&towns.North(), nullptr, &towns.South(), &towns.North()};

    // Each call appends one summed record to the configuration. It appends one record to an area
    // for each time that area appears in the items, so North gains two per call and South one.
    Totalize(*towns.Configuration, items, 0, false);
    Totalize(*towns.Configuration, items, 3, true);

    // North + South + North: for example living 100 + 50 + 100 = 250 and removed 0 + 3 + 0 = 3.
    CTotals sum = NorthExample;
    sum.AddCounts(SouthExample);
    sum.AddCounts(NorthExample);
    const CTotals pausedSum = TakenAt(sum, 3, true);
    const CTotals pausedNorth = TakenAt(NorthExample, 3, true);
    const CTotals pausedSouth = TakenAt(SouthExample, 3, true);

    using List = std::vector<CTotals>;
    EXPECT_EQ(towns.Configuration->Totals.Copy(), (List{sum, pausedSum}));
    EXPECT_EQ(towns.North().Area->Totals.Copy(), (List{NorthExample, NorthExample, pausedNorth, pausedNorth}));
    EXPECT_EQ(towns.South().Area->Totals.Copy(), (List{SouthExample, pausedSouth}));
}

TEST(RunFilesTotals, ResetEmptiesTheConfigurationAndItsAreasOnly)
{
    CTwoTowns towns;
    // Westtown is added to the document's areas but is not among the configuration's items. It
    // keeps its one record through the reset, so only the configuration's own areas are emptied.
    auto west = std::make_shared<CArea>("Westtown");
    towns.Doc.Areas.AddTail(west);
    west->Totals.Append(CTotals{});
    Totalize(*towns.Configuration, towns.Items, 0, false);

    ResetTotals(*towns.Configuration, towns.Doc.Areas);
    EXPECT_EQ(towns.Configuration->Totals.Count(), 0u);
    EXPECT_EQ(towns.North().Area->Totals.Count(), 0u);
    EXPECT_EQ(towns.South().Area->Totals.Count(), 0u);
    EXPECT_EQ(west->Totals.Count(), 1u);

    Totalize(*towns.Configuration, towns.Items, 0, false);
    // With an explicit list only the listed areas are emptied, and the null entry is passed over.
    // North keeps its record, while the configuration is emptied all the same.
    ResetTotals(*towns.Configuration, std::vector<CAreaRun*>{&towns.South(), nullptr});
    EXPECT_EQ(towns.Configuration->Totals.Count(), 0u);
    EXPECT_EQ(towns.North().Area->Totals.Count(), 1u);
    EXPECT_EQ(towns.South().Area->Totals.Count(), 0u);
}

// The chart reads the lists while the run thread appends to them.
TEST(RunFilesTotals, ListCanBeReadWhileAnotherThreadAppends)
{
    CTotalsList list;
    constexpr int Records = 20000;
    // Record i carries LivingPopulation i, so the reader can tell from the values alone whether
    // any record was lost, reordered or torn.
    std::thread writer([&list] {
        for (int i = 0; i < Records; ++i) list.Append(Counts(i, 0, 0, 0, 0, 0, 0, 0));
    });
    std::size_t seen = 0;
    // Each copy must be at least as long as the one before, and its new tail must hold the values
    // in append order.
    while (seen < static_cast<std::size_t>(Records)) {
        const std::vector<CTotals> copy = list.Copy();
        ASSERT_GE(copy.size(), seen);
        for (std::size_t i = seen; i < copy.size(); ++i) ASSERT_EQ(copy[i].LivingPopulation, static_cast<int>(i));
        seen = copy.size();
        // Back is read after Copy, so the writer may already have appended more. Its value can run
        // ahead of the copy, but it must never fall behind the last one seen. It is empty until
        // the first append.
        if (const std::optional<CTotals> back = list.Back()) {
            ASSERT_GE(back->LivingPopulation + 1, static_cast<int>(seen));
        }
    }
    writer.join();
    // After the join every append has landed, so the count is exact.
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(Records));
}

// --- Results file ---------------------------------------------------------

TEST(RunFilesResults, FileOfTwoAreasOverTwoDisplayCycles)
{
    CTwoTowns towns;
    PopulateExample(towns);
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.rpx").string();
    CResultsFile results;
    ASSERT_TRUE(results.Create(path));

    Totalize(*towns.Configuration, towns.Items, 0, false);
    // Only the write at cycle 0 carries the header. The write at cycle 3 adds just its cycle line
    // and the area lines.
    ASSERT_TRUE(results.WriteResults(*towns.Configuration, towns.Items, 0));
    // Five more incubating hosts make North 105 living and 8 incubating. The removal in its school
    // cell gives Removed 1 in the second block.
    towns.AddHosts(towns.North(), 5, InfectionStage::Incubation);
    CTwoTowns::AddRemovals(towns.SchoolCell(towns.North(), 1).RemovalRecords(), 1);
    Totalize(*towns.Configuration, towns.Items, 3, false);
    ASSERT_TRUE(results.WriteResults(*towns.Configuration, towns.Items, 3));
    ASSERT_TRUE(results.Close());

    EXPECT_EQ(ReadFile(path), Header + "0; \n"
                                       "Northtown, 100, 3, 0, 0, 0, 2, 1, 0; \n"
                                       "Southtown, 50, 0, 2, 4, 1, 1, 0, 3; \n"
                                       "3; \n"
                                       "Northtown, 105, 8, 0, 0, 0, 2, 1, 1; \n"
                                       "Southtown, 50, 0, 2, 4, 1, 1, 0, 3; \n");
}

TEST(RunFilesResults, WhatEachDisplayCycleAdds)
{
    CTwoTowns towns;
    PopulateExample(towns);
    Totalize(*towns.Configuration, towns.Items, 0, false);
    // ResultsText returns the text a write would add without needing a file, so each case can be
    // compared on its own.
    const std::vector<CAreaRun*> none;
    const std::vector<CAreaRun*> unresolvedFirst = {nullptr, &towns.South()};

    // No area items: the header, and nothing at all after cycle 0.
    EXPECT_EQ(CResultsFile::ResultsText(*towns.Configuration, none, 0), Header);
    // With no area lines to follow, even the cycle line is left out after cycle 0.
    EXPECT_EQ(CResultsFile::ResultsText(*towns.Configuration, none, 10), "");
    // Unresolved items are left out; no header after cycle 0.
    EXPECT_EQ(CResultsFile::ResultsText(*towns.Configuration, unresolvedFirst, 20),
              "20; \nSouthtown, 50, 0, 2, 4, 1, 1, 0, 3; \n");
    // An area without totals yet is written with zero counts.
    towns.North().Area->Totals.Clear();
    // Clearing North's list leaves it with no last record, and the line is then written with all
    // counts 0.
    EXPECT_EQ(CResultsFile::ResultsText(*towns.Configuration, {&towns.North()}, 30),
              "30; \nNorthtown, 0, 0, 0, 0, 0, 0, 0, 0; \n");
}

TEST(RunFilesResults, WriteFilesOffLeavesTheFileEmpty)
{
    CTwoTowns towns;
    // With WriteFiles off, Create still makes the file and WriteResults reports success while
    // writing nothing. After Close a further write reports failure.
    towns.Configuration->WriteFiles = false;
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.rpx").string();
    CResultsFile results;
    ASSERT_TRUE(results.Create(path));
    Totalize(*towns.Configuration, towns.Items, 0, false);
    EXPECT_TRUE(results.WriteResults(*towns.Configuration, towns.Items, 0));
    ASSERT_TRUE(results.Close());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_FALSE(results.WriteResults(*towns.Configuration, towns.Items, 1));
}

// --- Replay ---------------------------------------------------------------

// Runs a made-up course of cycles over the two towns, taking totals and
// writing results at the display cycles as a run does: every interval
// cycles from 0, and once more after the last cycle when the number of
// cycles is not a multiple of the interval.
std::string RunAndWriteResults(CTwoTowns& towns, int cycles, int interval, const std::string& path)
{
    CResultsFile results;
    EXPECT_TRUE(results.Create(path));
    // Starts the run with empty lists in the configuration and its areas, so each display cycle
    // adds exactly one record to each.
    ResetTotals(*towns.Configuration, towns.Items);
    auto displayCycle = [&](int cycle) {
        Totalize(*towns.Configuration, towns.Items, cycle, false);
        EXPECT_TRUE(results.WriteResults(*towns.Configuration, towns.Items, cycle));
    };
    towns.AddHosts(towns.North(), 40, InfectionStage::Susceptible);
    towns.AddHosts(towns.South(), 30, InfectionStage::Susceptible);
    int cycle = 0;
    for (; cycle < cycles; ++cycle) {
        // Hosts alternate between the towns, North on even cycles, and their stages cycle through
        // the first seven enumerators.
        towns.AddHosts(cycle % 2 ? towns.South() : towns.North(), 1, static_cast<InfectionStage>(cycle % 7));
        // Only cycles divisible by 3 reach this call, so the school cell index cycle % 3 is always
        // 0.
        if (cycle % 3 == 0) CTwoTowns::AddDeaths(towns.SchoolCell(towns.South(), cycle % 3), 1);
        if (cycle % 4 == 0) CTwoTowns::AddRemovals(towns.South().RemovedInNoCell, 1);
        // Every fifth cycle a North host is taken out and a removal is recorded at home. Living
        // therefore falls while Removed rises.
        if (cycle % 5 == 0) {
            CHostArray& hosts = towns.North().Groups.front()->Hosts;
            hosts.Remove(hosts.At(0));
            CTwoTowns::AddRemovals(towns.Home(towns.North()).RemovalRecords(), 1);
        }
        // For 25 cycles at interval 10 this fires at 0, 10 and 20. The loop then leaves cycle at
        // 25, and 25 % 10 = 5, so one more display cycle is taken at 25, giving four records.
        if (cycle % interval == 0) displayCycle(cycle);
    }
    if (cycle % interval != 0) displayCycle(cycle);
    EXPECT_TRUE(results.Close());
    return ReadFile(path);
}

// The three lists copied at one moment, so that a run and a replay can be compared list by list.
struct CTotalsOfRun {
    std::vector<CTotals> Configuration;
    std::vector<CTotals> North;
    std::vector<CTotals> South;
};

CTotalsOfRun TotalsOf(CTwoTowns& towns)
{
    return {towns.Configuration->Totals.Copy(), towns.North().Area->Totals.Copy(),
            towns.South().Area->Totals.Copy()};
}

// Passes when part matches the leading entries of whole, including when part is empty.
void ExpectPrefix(const std::vector<CTotals>& part, const std::vector<CTotals>& whole)
{
    ASSERT_LE(part.size(), whole.size());
    for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], whole[i]) << i;
}

TEST(RunFilesReplay, TwentyFiveCyclesAtIntervalTenReplayIntoTheTotalsOfTheRun)
{
    CTwoTowns towns;
    CScratchDir dir;
    const std::string path = (dir.Path() / "run.rpx").string();
    RunAndWriteResults(towns, 25, 10, path);
    const CTotalsOfRun written = TotalsOf(towns);
    ASSERT_EQ(written.Configuration.size(), 4u);

    // Replayed into the same model after its totals were changed.
    towns.North().Area->Totals.Append(CTotals{});
    CReplayReader reader;
    ASSERT_TRUE(reader.Open(path));
    // The configuration is found by name in the document's list, and the very same shared object
    // is returned.
    const std::shared_ptr<CRunConfiguration> configuration = reader.ReadConfiguration(towns.Doc.Configurations);
    ASSERT_EQ(configuration, towns.Configuration);
    EXPECT_EQ(reader.ReadTotals(*configuration, towns.Doc.Areas), (std::vector<int>{0, 10, 20, 25}));

    const CTotalsOfRun replayed = TotalsOf(towns);
    EXPECT_EQ(replayed.Configuration, written.Configuration);
    EXPECT_EQ(replayed.North, written.North);
    EXPECT_EQ(replayed.South, written.South);
    // The configuration's last record is the sum of the two areas' last records, 25 cycles in.
    CTotals sumOfLast = written.North.back();
    sumOfLast.AddCounts(written.South.back());
    EXPECT_EQ(replayed.Configuration.back(), sumOfLast);
}

TEST(RunFilesReplay, PausedFlagIsNotReplayed)
{
    CTwoTowns towns;
    PopulateExample(towns);
    // The paused flag is set here, so the replayed record differs from it only in being unpaused.
    Totalize(*towns.Configuration, towns.Items, 0, true);
    std::istringstream in(CResultsFile::ResultsText(*towns.Configuration, towns.Items, 0));
    ReplayResults(towns.Doc, in);
    EXPECT_EQ(towns.North().Area->Totals.Copy(), std::vector<CTotals>{NorthExample});
    EXPECT_FALSE(towns.Configuration->Totals.Back()->Paused);
}

TEST(RunFilesReplay, AreaLineValues)
{
    struct Case {
        const char* Line;
        std::optional<CTotals> Expected;
    };
    // Together these show that area names match case-sensitively, values past the int range clamp
    // to INT_MAX or INT_MIN, and a line with fewer than eight values or no semicolon is dropped
    // whole.
    const Case cases[] = {
        {"Northtown, 100, 3, 0, 0, 0, 2, 1, 0; ", Counts(100, 3, 0, 0, 0, 2, 1, 0)},
        {"Northtown,1,2,3,4,5,6,7,8;", Counts(1, 2, 3, 4, 5, 6, 7, 8)},
        // Removed is what stands between the last comma and the semicolon.
        {"Northtown, 1, 2, 3, 4, 5, 6, 7, 99, 8 ; ", Counts(1, 2, 3, 4, 5, 6, 7, 8)},
        // Each value by the leading-number rule.
        {"Northtown, x, +2, -3, 4x, , 6, 7, 8; ", Counts(0, 2, -3, 4, 0, 6, 7, 8)},
        {"Northtown, 99999999999999999999, -99999999999, 0, 0, 0, 0, 0, 2147483648; ",
         Counts(INT_MAX, INT_MIN, 0, 0, 0, 0, 0, INT_MAX)},
        // Too few values, an unknown area, no semicolon, a comma only after
        // the semicolon: nothing is read.
        {"Northtown, 1, 2, 3, 4, 5, 6, 7; ", std::nullopt},
        {"Nowhere, 1, 2, 3, 4, 5, 6, 7, 8; ", std::nullopt},
        {"northtown, 1, 2, 3, 4, 5, 6, 7, 8; ", std::nullopt},
        {", 1, 2, 3, 4, 5, 6, 7, 8; ", std::nullopt},
        {"Northtown, 1, 2, 3, 4, 5, 6, 7, 8", std::nullopt},
        {"Northtown; 1, 2, 3, 4, 5, 6, 7, 8", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        CTwoTowns towns;
        // A configuration line and the cycle 5 line come before each case, so every case is read
        // as an area line of cycle 5.
        std::istringstream in("Configuration=Base\n5; \n" + std::string(c.Line) + "\n");
        const CReplayOutcome outcome = ReplayResults(towns.Doc, in);
        // The cycle counts as read even when its only area line is rejected.
        EXPECT_EQ(outcome.Cycles, std::vector<int>{5});
        const std::vector<CTotals> north = towns.North().Area->Totals.Copy();
        const std::vector<CTotals> expected =
            c.Expected ? std::vector<CTotals>{TakenAt(*c.Expected, 5)} : std::vector<CTotals>{};
        EXPECT_EQ(north, expected);
        // The configuration gets one record at cycle 5 in every case. It holds the sum of the
        // lines read, or zero counts when none was taken.
        EXPECT_EQ(towns.Configuration->Totals.Copy(), std::vector<CTotals>{TakenAt(c.Expected.value_or(CTotals{}), 5)});
    }
}

TEST(RunFilesReplay, ConfigurationLine)
{
    struct Case {
        const char* Text;
        bool Found;
    };
    // The configuration line is found up to the seventh line but not at the eighth, with CR-LF
    // endings accepted. Its name must match exactly, so a leading '=', other case, a trailing
    // space or an empty name fail.
    const Case cases[] = {
        {"Configuration=Base\n0; \n", true},
        {"1\n2\n3\n4\n5\n6\nConfiguration=Base\n0; \n", true},
        {"1\n2\n3\n4\n5\n6\n7\nConfiguration=Base\n0; \n", false},
        {"Cycle \r\n\r\nConfiguration=Base\r\n0; \r\n", true},
        {"=Configuration=Base\n0; \n", false},
        {"Configuration=base\n0; \n", false},
        {"Configuration=Base \n0; \n", false},
        {"Configuration=\n0; \n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        CTwoTowns towns;
        // What a run left behind stays when nothing is replayed.
        towns.Configuration->Totals.Append(Counts(1, 1, 1, 1, 1, 1, 1, 1));
        std::istringstream in(c.Text);
        const CReplayOutcome outcome = ReplayResults(towns.Doc, in);
        EXPECT_EQ(outcome.Configuration != nullptr, c.Found);
        EXPECT_EQ(outcome.LastCycle(), c.Found ? std::optional<int>(0) : std::nullopt);
        EXPECT_EQ(towns.Configuration->Totals.Count(), 1u);
        EXPECT_EQ(towns.Configuration->Totals.Back()->LivingPopulation, c.Found ? 0 : 1);
    }
}

TEST(RunFilesReplay, ReadingStopsAtAnEmptyLineAndSkipsWhatItCannotUse)
{
    CTwoTowns towns;
    // The area line before any cycle line, the lines that are empty of names, "7; Northtown, 1",
    // the binary bytes and the 100000 commas all yield neither a cycle nor a record.
    const std::string text = Header +
                             "Northtown, 7, 0, 0, 0, 0, 0, 0, 0; \n" // before any cycle line
                             "0; \n"
                             ";\n"
                             ";;;;\n"
                             ",,,,;\n"
                             "Northtown\n"
                             "7; Northtown, 1\n" +
                             std::string("\0\xff,;\x01", 5) + "\n" + std::string(100000, ',') + ";\n" +
                             "Northtown, 2147483647, 0, 0, 0, 0, 0, 0, 0; \n"
                             "Southtown, 2147483647, 0, 0, 0, 0, 0, 0, 0; \n"
                             "Southtown, 5, 0, 0, 0, 0, 0, 0, 0; \n"
                             "10; \n"
                             "\n"
                             "20; \n"
                             "Northtown, 9, 0, 0, 0, 0, 0, 0, 0; \n";
    std::istringstream in(text);
    const CReplayOutcome outcome = ReplayResults(towns.Doc, in);
    EXPECT_EQ(outcome.Cycles, (std::vector<int>{0, 10}));
    EXPECT_EQ(outcome.LastCycle(), 10);
    const CTotals huge = Counts(INT_MAX, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(towns.North().Area->Totals.Copy(), std::vector<CTotals>{huge});
    // South's two lines under cycle 0 each append a record, so one cycle can give an area more
    // than one record.
    EXPECT_EQ(towns.South().Area->Totals.Copy(), (std::vector<CTotals>{huge, Counts(5, 0, 0, 0, 0, 0, 0, 0)}));
    // The sum stops at the largest count instead of wrapping around.
    EXPECT_EQ(towns.Configuration->Totals.Copy(), (std::vector<CTotals>{huge, TakenAt(CTotals{}, 10)}));
}

// A results file cut short anywhere replays the part before the cut, and
// never a value that the whole file does not hold.
TEST(RunFilesReplay, FileCutAtEveryByteReplaysWhatItHolds)
{
    CTwoTowns towns;
    CScratchDir dir;
    const std::string text = RunAndWriteResults(towns, 25, 10, (dir.Path() / "run.rpx").string());
    const CTotalsOfRun whole = TotalsOf(towns);
    const std::vector<int> allCycles = {0, 10, 20, 25};

    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::istringstream in(text.substr(0, cut));
        const CReplayOutcome outcome = ReplayResults(towns.Doc, in);
        // Without the configuration line nothing is replayed, which can only happen while the cut
        // falls inside the header.
        if (!outcome.Configuration) {
            ASSERT_LT(cut, Header.size());
            continue;
        }
        ASSERT_LE(outcome.Cycles.size(), allCycles.size());
        EXPECT_TRUE(std::equal(outcome.Cycles.begin(), outcome.Cycles.end(), allCycles.begin()));
        const CTotalsOfRun part = TotalsOf(towns);
        // Replay adds one configuration record for each cycle line it read.
        ASSERT_EQ(part.Configuration.size(), outcome.Cycles.size());
        ExpectPrefix(part.North, whole.North);
        ExpectPrefix(part.South, whole.South);
        if (part.Configuration.empty()) continue;
        // Every record but the last has all its area lines before the cut, so it must match the
        // whole run. The last may be missing lines that came after the cut.
        const std::vector<CTotals> complete(part.Configuration.begin(), part.Configuration.end() - 1);
        ExpectPrefix(complete, whole.Configuration);
        // The last cycle holds the sum of the area lines read after it.
        const std::size_t last = part.Configuration.size() - 1;
        CTotals sum = TakenAt(CTotals{}, outcome.Cycles[last]);
        if (part.North.size() > last) sum.AddCounts(part.North[last]);
        if (part.South.size() > last) sum.AddCounts(part.South[last]);
        EXPECT_EQ(part.Configuration.back(), sum);
    }
}

TEST(RunFilesReplay, MissingResultsFileReplaysNothing)
{
    CTwoTowns towns;
    CScratchDir dir;
    // A file that cannot be opened reports Opened false and finds no configuration.
    const CReplayOutcome outcome = ReplayResultsFile(towns.Doc, (dir.Path() / "missing.rpx").string());
    EXPECT_FALSE(outcome.Opened);
    EXPECT_EQ(outcome.Configuration, nullptr);
    CReplayReader reader;
    EXPECT_FALSE(reader.Open((dir.Path() / "missing.rpx").string()));
    EXPECT_EQ(reader.ReadConfiguration(towns.Doc.Configurations), nullptr);
}

} // namespace
