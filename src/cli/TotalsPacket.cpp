#include "TotalsPacket.h"

#include <sstream>

// Each replicate is a line "replicate POINT REPLICATE ROWS" followed by one
// line per row: the cycle, the paused flag, the eight counts and the cycle of
// the counts, then the area as its length, a colon and its text.
void CTotalsPacket::Add(std::size_t point, std::size_t replicate, const std::vector<CReplayRow>& rows)
{
    std::ostringstream out;
    out << "replicate " << point << ' ' << replicate << ' ' << rows.size() << '\n';
    for (const CReplayRow& row : rows) {
        const CTotals& t = row.Totals;
        out << row.Cycle << ' ' << (t.Paused ? 1 : 0) << ' ' << t.LivingPopulation << ' ' << t.Removed << ' '
            << t.Incubating << ' ' << t.Prodromal << ' ' << t.Manifestation << ' ' << t.Chronic << ' '
            << t.DiseaseDead << ' ' << t.Immune << ' ' << t.Cycle << ' ' << row.Area.size() << ':' << row.Area << '\n';
    }
    Packed += out.str();
}

namespace {

bool ReadRow(std::istream& in, CReplayRow& row)
{
    CTotals& t = row.Totals;
    int paused = 0;
    std::size_t length = 0;
    char colon = 0;
    in >> row.Cycle >> paused >> t.LivingPopulation >> t.Removed >> t.Incubating >> t.Prodromal >> t.Manifestation >>
        t.Chronic >> t.DiseaseDead >> t.Immune >> t.Cycle >> length;
    if (!in || !in.get(colon) || colon != ':' || (paused != 0 && paused != 1)) return false;
    t.Paused = paused == 1;
    row.Area.assign(length, '\0');
    return length == 0 || static_cast<bool>(in.read(row.Area.data(), static_cast<std::streamsize>(length)));
}

} // namespace

std::ptrdiff_t CTotalsPacket::Unpack(const std::string& text, Tables& tables)
{
    std::istringstream in(text);
    std::ptrdiff_t placed = 0;
    std::string word;
    while (in >> word) {
        std::size_t point = 0, replicate = 0, count = 0;
        in >> point >> replicate >> count;
        if (!in || word != "replicate" || point >= tables.size() || replicate >= tables[point].size()) return -1;
        // Each row takes more than ten characters: a count beyond that is damage.
        if (count > text.size() / 10) return -1;
        std::vector<CReplayRow> rows(count);
        for (CReplayRow& row : rows) {
            if (!ReadRow(in, row)) return -1;
        }
        tables[point][replicate] = std::move(rows);
        ++placed;
    }
    return placed;
}
