#include "EnsembleBands.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "CliText.h"
#include "EnsembleSummary.h"

namespace {

// The columns of a summary line.
enum Column { Point, Cycle, Area, Stage, Replicates, Mean, Median, Low, High, Columns };

template <class Number> bool ParseNumber(const std::string& text, Number& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

CEnsembleBands::CBand& BandOf(std::vector<CEnsembleBands::CBand>& bands, const std::string& area,
                              const std::string& stage)
{
    for (CEnsembleBands::CBand& band : bands) {
        if (band.Area == area && band.Stage == stage) return band;
    }
    bands.push_back({area, stage, {}, {}, {}, {}});
    return bands.back();
}

// Adds one line's figures to its band; false when the line is not one of
// a summary.
bool AddLine(const std::vector<std::string>& fields, int point, std::vector<CEnsembleBands::CBand>& bands)
{
    int linePoint = 0;
    int cycle = 0;
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
    if (fields.size() != Columns || !ParseNumber(fields[Point], linePoint) || !ParseNumber(fields[Cycle], cycle) ||
        !ParseNumber(fields[Median], median) || !ParseNumber(fields[Low], low) || !ParseNumber(fields[High], high)) {
        return false;
    }
    if (linePoint != point) return true;
    CEnsembleBands::CBand& band = BandOf(bands, fields[Area], fields[Stage]);
    band.Cycles.push_back(cycle);
    band.Median.push_back(median);
    band.Low.push_back(low);
    band.High.push_back(high);
    return true;
}

} // namespace

std::optional<std::vector<CEnsembleBands::CBand>> CEnsembleBands::Read(const std::string& path, int point,
                                                                       std::string& error)
{
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) {
        error = CliText::CannotRead("ensemble summary", path);
        return std::nullopt;
    }
    if (line + "\n" != CEnsembleSummary::Header()) {
        error = path + ": not the summary of an ensemble";
        return std::nullopt;
    }
    std::vector<CBand> bands;
    for (int number = 2; std::getline(file, line); ++number) {
        const auto fields = CliText::CsvFields(line);
        if (!fields || !AddLine(*fields, point, bands)) {
            error = path + ": line " + std::to_string(number) + " is not a line of a summary";
            return std::nullopt;
        }
    }
    if (bands.empty()) {
        error = path + ": has no point " + std::to_string(point);
        return std::nullopt;
    }
    return bands;
}
