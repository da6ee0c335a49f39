/*
 * Reads a results file back into the model's totals. A reader takes either a caller's stream or a
 * file it opens itself. ReadConfiguration consumes the first lines up to the configuration's name,
 * and ReadTotals continues from the next line, so the two must be called in that order on the same
 * reader. ReadTotals tells lines apart by where their first comma and first semicolon fall. Each
 * area line is split into numbers by AreaLineValuesOf and LeadingNumber. Replay runs both steps
 * for the file and stream entry points.
 */
#include "ReplayReader.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>

#include "AreaList.h"
#include "NameIndex.h"
#include "OutbraxDoc.h"
#include "RunConfigurationList.h"
#include "RunTotals.h"

namespace {

// The header ResultsFile writes puts the configuration line fifth, inside this bound.
constexpr int ConfigurationLineSearch = 7;
// Seven stage counts plus Removed, which is always taken from the line's last field.
constexpr std::size_t AreaLineValues = 8;

// The number at the start of text: leading blanks, an optional sign and
// digits. Text without one reads as 0; a number beyond 32 bits as the
// nearest limit.
std::int32_t LeadingNumber(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    // Text is not empty here, because a non-blank character was found.
    const bool negative = text.front() == '-';
    if (text.front() == '+' || negative) text.remove_prefix(1);
    // A bare sign or a leading non-digit gives 0; "  -12abc" gives -12, since from_chars stops at
    // the first non-digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
    std::uint64_t magnitude = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The limit is 2^31, so "+2147483648" saturates to the maximum and "-2147483648" to the
    // minimum.
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    if (parsed.ec == std::errc::result_out_of_range || magnitude >= limit) {
        return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    // The magnitude is below 2^31 here, so the cast fits and the negation cannot overflow.
    const auto value = static_cast<std::int32_t>(magnitude);
    return negative ? -value : value;
}

// The eight values of an area line, from the text between the name's comma
// and the semicolon: the first seven up to each next comma, removed from the
// last comma on. None when the line holds fewer than eight values.
std::optional<CTotals> AreaLineValuesOf(std::string_view values)
{
    std::vector<std::string_view> fields;
    // Splits at every comma; "a,,b" gives three fields, and an empty text gives one empty field.
    for (std::size_t start = 0;;) {
        const std::size_t comma = values.find(',', start);
        fields.push_back(values.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // With more than eight fields, those between the seventh and the last are ignored.
    if (fields.size() < AreaLineValues) return std::nullopt;
    CTotals totals;
    totals.LivingPopulation = LeadingNumber(fields[0]);
    totals.Incubating = LeadingNumber(fields[1]);
    totals.Prodromal = LeadingNumber(fields[2]);
    totals.Manifestation = LeadingNumber(fields[3]);
    totals.Chronic = LeadingNumber(fields[4]);
    totals.DiseaseDead = LeadingNumber(fields[5]);
    totals.Immune = LeadingNumber(fields[6]);
    totals.Removed = LeadingNumber(fields.back());
    return totals;
}

} // namespace

bool CReplayReader::Open(const std::string& path)
{
    // Closing and clearing first lets a reader be opened again after an earlier file or a failed
    // read.
    File.close();
    File.clear();
    // A folder opens for reading here but holds no lines to read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        In = nullptr;
        return false;
    }
    File.open(path, std::ios::binary);
    In = File.is_open() ? &File : nullptr;
    return In != nullptr;
}

bool CReplayReader::NextLine(std::string& line)
{
    // A reader whose Open failed, or was never called, reads nothing.
    if (In == nullptr || !std::getline(*In, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::shared_ptr<CRunConfiguration> CReplayReader::ReadConfiguration(const CRunConfigurationList& configurations)
{
    std::string line;
    for (int read = 0; read < ConfigurationLineSearch && NextLine(line); ++read) {
        if (line.find("Configuration=") == std::string::npos) continue;
        // This is the line's first "=", which need not belong to "Configuration=".
        const std::size_t equals = line.find('=');
        if (equals == 0) return nullptr;
        return configurations.FindByName(line.substr(equals + 1));
    }
    return nullptr;
}

std::vector<int> CReplayReader::ReadTotals(CRunConfiguration& configuration, const CAreaList& areas)
{
    // Resetting first keeps a second replay from appending to the totals of an earlier one.
    ResetTotals(configuration, areas);
    // Every line of every display cycle names an area.
    const CNameIndex<CAreaList> index(areas);
    std::vector<int> cycles;
    std::string line;
    // The header's empty line precedes the configuration line, so only an empty line after it ends
    // reading.
    while (NextLine(line) && !line.empty()) {
        const std::size_t comma = line.find(',');
        const std::size_t semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        if (comma == std::string::npos) {
            if (semicolon == 0) continue;
            // "25; " gives cycle 25; this appends an empty record, and later area lines add to it
            // through AddToBack.
            cycles.push_back(LeadingNumber(line));
            CTotals cycleTotals;
            cycleTotals.Cycle = cycles.back();
            configuration.Totals.Append(cycleTotals);
            continue;
        }
        // A comma after the semicolon marks no area line.
        if (comma > semicolon || cycles.empty()) continue;
        // The name is the exact text before the first comma, without trimming.
        const std::shared_ptr<CArea> area = index.Find(line.substr(0, comma));
        if (!area) continue;
        std::optional<CTotals> totals =
            AreaLineValuesOf(std::string_view(line).substr(comma + 1, semicolon - comma - 1));
        if (!totals) continue;
        totals->Cycle = cycles.back();
        area->Totals.Append(*totals);
        configuration.Totals.AddToBack(*totals);
    }
    return cycles;
}

namespace {

CReplayOutcome Replay(const COutbraxDoc& doc, CReplayReader& reader)
{
    CReplayOutcome outcome;
    outcome.Opened = true;
    outcome.Configuration = reader.ReadConfiguration(doc.Configurations);
    // Without a configuration nothing is read, and Cycles stays empty.
    if (outcome.Configuration) outcome.Cycles = reader.ReadTotals(*outcome.Configuration, doc.Areas);
    return outcome;
}

} // namespace

CReplayOutcome ReplayResults(const COutbraxDoc& doc, std::istream& in)
{
    CReplayReader reader(in);
    return Replay(doc, reader);
}

CReplayOutcome ReplayResultsFile(const COutbraxDoc& doc, const std::string& path)
{
    CReplayReader reader;
    // A failed open gives a default outcome, with Opened false.
    if (!reader.Open(path)) return {};
    return Replay(doc, reader);
}
