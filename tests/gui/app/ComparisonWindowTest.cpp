// Run Model > Compare...: runs, by their snapshots, and ensemble points in
// one chart, each in a line style of its own, named in a legend.

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <sstream>

#include "CliRunner.h"
#include "ComparisonWindow.h"
#include "RenderedView.h"
#include "TestSupport.h"

using namespace TestSupport;
using namespace CliRunner;
namespace fs = std::filesystem;

namespace {

// The number in the column of a row of `outbrax-cli replay` CSV.
double ReplayValue(const std::string& csv, int cycle, const std::string& area, std::size_t column)
{
    // Each line is split at every comma, with no quoting. A row matches when its first field is
    // the cycle number, its second is the area, and it has the column. The first match wins.
    // Header lines fail the cycle match, so they never count.
    for (const std::string& line : SplitLines(csv)) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (fields.size() > column && fields[0] == std::to_string(cycle) && fields[1] == area) {
            return std::stod(fields[column]);
        }
    }
    // The failure is non-fatal, so the test goes on; the returned −1 then fails the caller's
    // comparison as well.
    ADD_FAILURE() << "no row for cycle " << cycle << " of " << area;
    return -1;
}

TEST(ComparisonWindow, DrawsRunsAndEnsemblePointsEachInItsOwnStyle)
{
    CScratchDir dir;
    // Two single runs with seeds 7 and 8. Each "--results" name is the base for the .snap and .rpx
    // files read below.
    for (const char* seed : {"7", "8"}) {
        ASSERT_EQ(RunCli({"run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed", seed, "--results",
                          (dir.Path() / ("seed-" + std::string(seed))).string(), "--quiet"},
                         dir)
                      .Exit,
                  0);
    }
    const fs::path ensemble = dir.Path() / "ensemble";
    ASSERT_EQ(RunCli({"ensemble", ExampleCopy(dir).string(), "--config", "Baseline", "--runs", "2", "--seed", "1",
                      "--out", ensemble.string()},
                     dir)
                  .Exit,
              0);

    CComparisonWindow window;
    ASSERT_TRUE(window.AddSnapshot(QString::fromStdString((dir.Path() / "seed-7.snap").string())));
    // A render taken after the first snapshot lets the test show that adding entries changes the
    // picture.
    const QImage one = window.Chart()->Render(QSize(600, 400));
    ASSERT_TRUE(window.AddSnapshot(QString::fromStdString((dir.Path() / "seed-8.snap").string())));
    // Point 1 of the two-run ensemble is added under the label "ensemble", making the third entry.
    ASSERT_TRUE(window.AddEnsemblePoint(QString::fromStdString(ensemble.string()), 1, QStringLiteral("ensemble")));
    EXPECT_EQ(window.findChild<QListWidget*>(QStringLiteral("CompareEntries"))->count(), 3);
    // A snapshot's label joins its file's stem and its seed.
    EXPECT_EQ(window.Compared().All()[1].Label, QStringLiteral("seed-8, seed 8"));
    EXPECT_NE(window.Chart()->Render(QSize(600, 400)), one);

    // A panel per area, with every entry's eight stages in the entry's style.
    const auto panels = window.Compared().Panels();
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& panel : panels) {
        // Three entries of eight stages each, stored entry by entry. Band entry × 8 is therefore
        // the first stage of an entry, and the check compares each entry's style with StyleOf of
        // its index.
        ASSERT_EQ(panel.Bands.size(), 3u * 8);
        for (std::size_t entry = 0; entry < 3; ++entry) {
            EXPECT_EQ(panel.Bands[entry * 8].Style, CComparison::StyleOf(entry)) << panel.Title.toStdString();
        }
    }
    EXPECT_NE(CComparison::StyleOf(0), CComparison::StyleOf(1));

    // A run's lines are its replayed counts.
    const CliResult replay = RunCli({"replay", (dir.Path() / "seed-8.rpx").string(), ExampleCopy(dir).string()}, dir);
    ASSERT_EQ(replay.Exit, 0) << replay.Err;
    const auto& all = panels.back();
    ASSERT_EQ(all.Title, QStringLiteral("All areas"));
    // Band 8 is the first stage of entry 1, the seed-8 run. It matches CSV column 2; band 8 + 6,
    // its seventh stage, matches column 8.
    const auto& living = all.Bands[8];
    EXPECT_EQ(living.Median.back(), ReplayValue(replay.Out, living.Cycles.back(), "All areas", 2));
    const auto& immune = all.Bands[8 + 6];
    EXPECT_EQ(immune.Median.back(), ReplayValue(replay.Out, immune.Cycles.back(), "All areas", 8));
}

TEST(ComparisonWindow, ARunWithoutItsResultsIsRefusedWithTheReason)
{
    CScratchDir dir;
    ASSERT_EQ(RunCli({"run", ExampleCopy(dir).string(), "--config", "Baseline", "--seed", "7", "--results",
                      (dir.Path() / "r").string(), "--quiet"},
                     dir)
                  .Exit,
              0);
    // Only the results file is removed, so the snapshot itself is still there and the refusal must
    // come from the missing .rpx.
    fs::remove(dir.Path() / "r.rpx");
    CComparisonWindow window;
    EXPECT_FALSE(window.AddSnapshot(QString::fromStdString((dir.Path() / "r.snap").string())));
    const QString problem = window.findChild<QLabel*>(QStringLiteral("CompareProblem"))->text();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Cannot read the results file"))) << problem.toStdString();
    // A refused snapshot adds no entry.
    EXPECT_TRUE(window.Compared().All().empty());
}

} // namespace
