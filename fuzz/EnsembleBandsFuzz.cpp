// Fuzz target: any bytes read as an ensemble's summary.csv for its chart.
// What the reader gives back must be what the chart can draw: every area
// has bands, every band its four lists of one length, every cycle a
// display cycle and every count a finite count of hosts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "EnsembleBands.h"

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "summary read back with %s\n", what);
    std::abort();
}

bool IsCount(double value) { return std::isfinite(value) && value >= 0.0 && value <= CEnsembleBands::MaximumCount; }

void Check(const CEnsembleBands::CBand& band)
{
    const std::size_t points = band.Cycles.size();
    if (points == 0) Fail("a band without points");
    if (band.Median.size() != points || band.Low.size() != points || band.High.size() != points) {
        Fail("lists of different lengths in a band");
    }
    for (std::size_t i = 0; i < points; ++i) {
        if (band.Cycles[i] < 0) Fail("a negative cycle");
        if (!IsCount(band.Median[i]) || !IsCount(band.Low[i]) || !IsCount(band.High[i])) {
            Fail("a count that is no count of hosts");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto areas = CEnsembleBands::Read(in, "summary.csv", 1, error);
    if (!areas) {
        if (error.empty()) Fail("no areas and no reason");
        return 0;
    }
    if (areas->empty()) Fail("no areas");
    for (const CEnsembleBands::CArea& area : *areas) {
        if (area.Bands.empty()) Fail("an area without bands");
        for (const CEnsembleBands::CBand& band : area.Bands) Check(band);
    }
    return 0;
}
