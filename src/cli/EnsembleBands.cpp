#include "EnsembleBands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "CliText.h"
#include "CsvLine.h"
#include "EnsembleSummary.h"

namespace {

// The columns of a summary line.
enum Column { Point, Cycle, Area, Stage, Replicates, Mean, Median, Low, High, Columns };

constexpr long long LargestWhole = std::numeric_limits<std::int32_t>::max();
// Values longer than this are cut short in messages.
constexpr std::size_t LongestShownValue = 40;

// The header's name of each column.
const std::vector<std::string>& ColumnNames()
{
    static const std::vector<std::string> names = [] {
        std::string header = CEnsembleSummary::Header();
        header.pop_back();
        return *CsvLine::Fields(header);
    }();
    return names;
}

// The line without the CR of a CR LF line end.
void DropCarriageReturn(std::string& line)
{
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

// A value as a message names it.
std::string Shown(const std::string& value)
{
    if (value.empty()) return "an empty field";
    if (value.size() <= LongestShownValue) return value;
    return value.substr(0, LongestShownValue) + "...";
}

std::string RangeText(long long lowest, long long highest)
{
    return " (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
}

// The whole number text, from lowest to LargestWhole, into value; else why
// it is not one, what naming the quantity.
std::string ParseWhole(const std::string& text, long long lowest, const char* what, long long& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ptr != end || result.ec == std::errc::invalid_argument) {
        return Shown(text) + " is not a whole number";
    }
    // Digits beyond a long long are out of range as well.
    if (result.ec != std::errc() || value < lowest || value > LargestWhole) {
        return Shown(text) + " is not " + what + RangeText(lowest, LargestWhole);
    }
    return {};
}

// The count of hosts text into value; else why it is not one.
std::string ParseCount(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ptr != end || result.ec == std::errc::invalid_argument) {
        return Shown(text) + " is not a number";
    }
    if (result.ec == std::errc() && !std::isfinite(value)) return Shown(text) + " is not a finite number";
    // Beyond what a double holds is out of range as well.
    if (result.ec != std::errc() || value < 0.0 || value > CEnsembleBands::MaximumCount) {
        return Shown(text) + " is not a count of hosts" +
               RangeText(0, static_cast<long long>(CEnsembleBands::MaximumCount));
    }
    return {};
}

// The figures of one line of a summary.
struct CFigures {
    long long Point = 0;
    long long Cycle = 0;
    long long Replicates = 0;
    double Mean = 0.0;
    double Median = 0.0;
    double Low = 0.0;
    double High = 0.0;
};

// The figures of a line's fields; else the column at fault and why.
std::string ParseFigures(const std::vector<std::string>& fields, CFigures& figures, Column& fault)
{
    const auto whole = [&](Column column, long long lowest, const char* what, long long& value) {
        fault = column;
        return ParseWhole(fields[column], lowest, what, value);
    };
    const auto count = [&](Column column, double& value) {
        fault = column;
        return ParseCount(fields[column], value);
    };
    std::string why = whole(Point, 1, "a point", figures.Point);
    if (why.empty()) why = whole(Cycle, 0, "a display cycle", figures.Cycle);
    if (why.empty()) why = whole(Replicates, 1, "a number of replicates", figures.Replicates);
    if (why.empty()) why = count(Mean, figures.Mean);
    if (why.empty()) why = count(Median, figures.Median);
    if (why.empty()) why = count(Low, figures.Low);
    if (why.empty()) why = count(High, figures.High);
    return why;
}

// The figures of a line split into fields; else what is wrong with it,
// worded to follow "line N".
std::string LineFault(const std::optional<std::vector<std::string>>& fields, CFigures& figures)
{
    if (!fields) return " is not a line of a summary (a quoted field is not closed)";
    if (fields->size() != Columns) {
        const std::string count = std::to_string(fields->size()) + (fields->size() == 1 ? " field" : " fields");
        return " is not a line of a summary (it has " + count + ", not " + std::to_string(Columns) + ")";
    }
    Column fault = Point;
    const std::string why = ParseFigures(*fields, figures, fault);
    if (why.empty()) return {};
    return ", column " + std::to_string(fault + 1) + " (" + ColumnNames()[fault] + "): " + why;
}

// Gathers the lines of one point into bands, each line in constant time.
// A summary gives its lines cycle by cycle, and within a cycle area by area
// and stage by stage in the same order each time, so a line's band is first
// guessed: its area is the last line's or the one after, its band the one
// after its area's last. When the guess fails, areas are looked up by name,
// and a band among its area's few bands one by one; an area with more
// bands than that has its bands looked up by area number and stage.
class CBandCollector {
public:
    void Add(const std::string& area, const std::string& stage, const CFigures& figures)
    {
        const std::size_t areaNumber = AreaNumber(area);
        CEnsembleBands::CBand& band = Areas[areaNumber].Bands[BandNumber(areaNumber, stage)];
        band.Cycles.push_back(static_cast<int>(figures.Cycle));
        band.Median.push_back(figures.Median);
        band.Low.push_back(figures.Low);
        band.High.push_back(figures.High);
    }

    std::vector<CEnsembleBands::CArea> Take() { return std::move(Areas); }

private:
    // An area with fewer bands than this has them searched one by one; one
    // with this many or more, looked up in the table.
    static constexpr std::size_t FewBands = 16;

    std::size_t AreaNumber(const std::string& area)
    {
        for (const std::size_t guess : {LastArea, LastArea + 1}) {
            if (guess < Areas.size() && Areas[guess].Name == area) return LastArea = guess;
        }
        const auto [at, added] = AreaNumbers.try_emplace(area, Areas.size());
        if (added) {
            Areas.push_back({area, {}});
            LastBands.push_back(0);
        }
        return LastArea = at->second;
    }

    // The band's place among its area's bands.
    std::size_t BandNumber(std::size_t area, const std::string& stage)
    {
        const std::vector<CEnsembleBands::CBand>& bands = Areas[area].Bands;
        std::size_t& last = LastBands[area];
        if (last + 1 < bands.size() && bands[last + 1].Stage == stage) return ++last;
        return last = FindOrAddBand(area, stage);
    }

    std::size_t FindOrAddBand(std::size_t area, const std::string& stage)
    {
        std::vector<CEnsembleBands::CBand>& bands = Areas[area].Bands;
        if (bands.size() >= FewBands) {
            const auto [at, added] = BandNumbers.try_emplace(Key(area, stage), bands.size());
            if (added) bands.push_back({stage, {}, {}, {}, {}});
            return at->second;
        }
        for (std::size_t i = 0; i < bands.size(); ++i) {
            if (bands[i].Stage == stage) return i;
        }
        bands.push_back({stage, {}, {}, {}, {}});
        // From now on the area's bands are found in the table.
        if (bands.size() == FewBands) {
            for (std::size_t i = 0; i < bands.size(); ++i) BandNumbers.emplace(Key(area, bands[i].Stage), i);
        }
        return bands.size() - 1;
    }

    // An area's number ends at the comma, so no two pairs share a key.
    static std::string Key(std::size_t area, const std::string& stage) { return std::to_string(area) + "," + stage; }

    std::vector<CEnsembleBands::CArea> Areas;
    // By area, the place of the band of its last line.
    std::vector<std::size_t> LastBands;
    std::size_t LastArea = 0;
    std::unordered_map<std::string, std::size_t> AreaNumbers;
    // The bands of areas with FewBands or more, by area and stage.
    std::unordered_map<std::string, std::size_t> BandNumbers;
};

} // namespace

std::optional<std::vector<CEnsembleBands::CArea>> CEnsembleBands::Read(const std::string& path, int point,
                                                                       std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    // A folder opens as a file here but holds no text to read.
    std::error_code ec;
    if (!file || std::filesystem::is_directory(path, ec)) {
        error = CliText::CannotRead("ensemble summary", path);
        return std::nullopt;
    }
    return Read(file, path, point, error);
}

std::optional<std::vector<CEnsembleBands::CArea>> CEnsembleBands::Read(std::istream& in, const std::string& name,
                                                                       int point, std::string& error)
{
    std::string line;
    if (!std::getline(in, line)) {
        error = name + ": is empty, not the summary of an ensemble";
        return std::nullopt;
    }
    DropCarriageReturn(line);
    if (line + "\n" != CEnsembleSummary::Header()) {
        error = name + ": not the summary of an ensemble";
        return std::nullopt;
    }
    CBandCollector collector;
    for (long long number = 2; std::getline(in, line); ++number) {
        DropCarriageReturn(line);
        const auto fields = CsvLine::Fields(line);
        CFigures figures;
        if (const std::string fault = LineFault(fields, figures); !fault.empty()) {
            error = name + ": line " + std::to_string(number) + fault;
            return std::nullopt;
        }
        if (figures.Point == point) collector.Add((*fields)[Area], (*fields)[Stage], figures);
    }
    if (in.bad()) {
        error = CliText::CannotRead("ensemble summary", name);
        return std::nullopt;
    }
    std::vector<CArea> areas = collector.Take();
    if (areas.empty()) {
        error = name + ": has no point " + std::to_string(point);
        return std::nullopt;
    }
    return areas;
}
