#pragma once
// The totals of replicates as one text, for sending from the process that ran
// them to the one that writes the summary. A replicate's rows come back
// exactly as they went (every count, flag, cycle and area name), so the
// summary does not depend on where a replicate ran.

#include <cstddef>
#include <string>
#include <vector>

#include "ReplayTable.h"

class CTotalsPacket {
public:
    // The rows of every replicate, by point and replicate.
    using Tables = std::vector<std::vector<std::vector<CReplayRow>>>;

    // Adds the rows of one replicate (point and replicate counted from 0).
    void Add(std::size_t point, std::size_t replicate, const std::vector<CReplayRow>& rows);
    const std::string& Text() const { return Packed; }

    // Puts the replicates of text into their places in tables, which has
    // every point and replicate; how many it put, or -1 when the text is
    // damaged or names a place that tables does not have.
    static std::ptrdiff_t Unpack(const std::string& text, Tables& tables);

private:
    std::string Packed;
};
