/*
 * Builds comparison entries from a saved run or an ensemble point and draws all entries in one
 * image. FromSnapshot loads the snapshot, replays the .rpx file of the same stem, turns the replay
 * rows into areas with AreasOf, and labels the entry with the stem and any seed found in the .log
 * of the same stem. FromEnsemble reads its areas from the folder's summary.csv instead. Panels
 * merges the areas of all entries by name and gives each entry's bands that entry's pen style.
 * Render draws a legend strip with one row per entry, then the panels below it.
 */
#include "Comparison.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>

#include "ChartOptions.h"
#include "CliText.h"
#include "EnsemblePanels.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "ReplayReader.h"
#include "ReplayTable.h"
#include "RunLogFile.h"

namespace {

// Height in pixels of one legend row.
constexpr int LegendLine = 18;
// Length in pixels of the line sample at the start of each legend row.
constexpr int LegendSample = 40;

// The rows of a replay as areas: each stage's counts over the display
// cycles, as median and both ends of a band.
std::vector<CEnsembleBands::CArea> AreasOf(const std::vector<CReplayRow>& rows)
{
    std::vector<CEnsembleBands::CArea> areas;
    // Maps an area name to its index in areas, so rows of one area go into the same CArea, in the
    // order the areas are first met.
    std::unordered_map<std::string, std::size_t> numbers;
    const auto& names = CReplayTable::StageNames();
    for (const CReplayRow& row : rows) {
        const auto [at, added] = numbers.try_emplace(row.Area, areas.size());
        if (added) {
            CEnsembleBands::CArea& area = areas.emplace_back(CEnsembleBands::CArea{row.Area, {}});
            // A new area gets one band per stage name, in the order of StageNames, so band i lines
            // up with counts[i] below.
            for (const char* stage : names) area.Bands.push_back({stage, {}, {}, {}, {}});
        }
        CEnsembleBands::CArea& area = areas[at->second];
        const auto counts = CReplayTable::StageCounts(row.Totals);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            CEnsembleBands::CBand& band = area.Bands[i];
            band.Cycles.push_back(row.Cycle);
            // A replay is a single run, so median, low and high all take the same count and the
            // band has no width.
            for (std::vector<double>* values : {&band.Median, &band.Low, &band.High}) values->push_back(counts[i]);
        }
    }
    return areas;
}

// The seed of the run whose log is at path, from its first records; empty
// when the log cannot say.
QString SeedInLog(const std::string& path)
{
    // Only the first 20 records are searched; a seed given later leaves the label without one.
    constexpr std::uint64_t Looked = 20;
    const QString prefix = QStringLiteral("Random seed: ");
    const auto records = CRunLogFile::ReadCheckedRecords(path, 0, Looked);
    // An unreadable log gives an empty seed, so the label is the file stem alone.
    if (!records) return QString();
    for (const std::string& text : records->Texts) {
        const QString record = QString::fromStdString(text);
        const qsizetype at = record.indexOf(prefix);
        // The rest of the record after the prefix, trimmed; "Random seed: 42 " gives "42".
        if (at >= 0) return record.mid(at + prefix.size()).trimmed();
    }
    return QString();
}

} // namespace

std::optional<CComparison::CEntry> CComparison::FromSnapshot(const std::string& snapshot, std::string& error)
{
    CModelFile::LoadResult loaded = CModelFile::Load(snapshot);
    if (!loaded.Doc) {
        error = loaded.Error;
        return std::nullopt;
    }
    // The results file sits beside the snapshot: runs/a.snap gives runs/a.rpx.
    const std::string results = std::filesystem::path(snapshot).replace_extension(".rpx").string();
    const CReplayOutcome outcome = ReplayResultsFile(*loaded.Doc, results);
    if (!outcome.Opened) {
        error = CliText::CannotRead("results file", results);
        return std::nullopt;
    }
    // The results file was read but names no configuration of this snapshot.
    if (!outcome.Configuration) {
        error = results + ": names no run configuration of " + snapshot;
        return std::nullopt;
    }
    // The run is named by its file and, what most often tells runs apart,
    // its seed.
    QString label = QString::fromStdString(std::filesystem::path(snapshot).stem().string());
    const QString seed = SeedInLog(std::filesystem::path(snapshot).replace_extension(".log").string());
    // A snapshot a.snap whose log names seed 42 is labelled "a, seed 42".
    if (!seed.isEmpty()) label += QStringLiteral(", seed ") + seed;
    return CEntry{label, AreasOf(CReplayTable::Rows(*loaded.Doc, outcome))};
}

std::optional<CComparison::CEntry> CComparison::FromEnsemble(const std::string& folder, int point,
                                                             const QString& label, std::string& error)
{
    // The point number goes through to Read, which fills error when it fails.
    auto areas = CEnsembleBands::Read((std::filesystem::path(folder) / "summary.csv").string(), point, error);
    if (!areas) return std::nullopt;
    return CEntry{label, std::move(*areas)};
}

void CComparison::Remove(std::size_t index)
{
    // An index past the end is ignored.
    if (index < Entries.size()) Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(index));
}

Qt::PenStyle CComparison::StyleOf(std::size_t index)
{
    constexpr std::array<Qt::PenStyle, 5> styles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                 Qt::DashDotDotLine};
    // The styles repeat every five entries: entry 5 is solid again, like entry 0.
    return styles[index % styles.size()];
}

std::vector<CBandChartPainter::CPanel> CComparison::Panels() const
{
    std::vector<CBandChartPainter::CPanel> panels;
    std::unordered_map<std::string, std::size_t> numbers;
    for (std::size_t entry = 0; entry < Entries.size(); ++entry) {
        for (const CEnsembleBands::CArea& area : Entries[entry].Areas) {
            // Panels are keyed by area name across all entries, so an area found in two entries
            // gets one panel holding the bands of both.
            const auto [at, added] = numbers.try_emplace(area.Name, panels.size());
            if (added) panels.push_back({QString::fromStdString(area.Name), {}});
            CBandChartPainter::CPanel& panel = panels[at->second];
            for (const CEnsembleBands::CBand& band : area.Bands) {
                // Colour tells the stage and line style tells the entry, so the same stage from
                // two entries differs only in its line.
                panel.Bands.push_back({CEnsemblePanels::StageColour(band.Stage), band.Cycles, band.Median, band.Low,
                                       band.High, StyleOf(entry)});
            }
        }
    }
    return panels;
}

QImage CComparison::Render(QSize size) const
{
    // The legend takes 18 pixels per entry plus 4, but at most half the image: 3 entries in a
    // 600-high image give 58; 20 entries in a 300-high image give 150.
    const int legendHeight = std::min(size.height() / 2, LegendLine * static_cast<int>(Entries.size()) + 4);
    const QImage chart = CBandChartPainter::Render(Panels(), QSize(size.width(), size.height() - legendHeight));
    QImage image(size, QImage::Format_RGB32);
    image.fill(CChartOptions::WindowBackground);
    QPainter painter(&image);
    const CChartOptions colours;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        // The middle of legend row i, 2 + 18i + 9: row 0 at 11, row 1 at 29.
        const int y = 2 + LegendLine * static_cast<int>(i) + LegendLine / 2;
        // Each sample uses the axis colour, so only the line style ties it to the entry's bands.
        painter.setPen(QPen(QColor(colours.AxisColour), 2, StyleOf(i)));
        painter.drawLine(8, y, 8 + LegendSample, y);
        // The label starts 8 pixels after the end of the sample.
        painter.drawText(QRect(16 + LegendSample, y - LegendLine / 2, size.width(), LegendLine), Qt::AlignVCenter,
                         Entries[i].Label);
    }
    // The panels go below the legend strip.
    painter.drawImage(0, legendHeight, chart);
    return image;
}
