#pragma once
// The totals of one area, or of a whole configuration, in the order they
// were taken: one record per display cycle of the last run or replay.
//
// The run or replay thread appends while the user-interface thread draws
// from the same list, so every operation takes the list's own lock and
// readers get copies, never references into the list.

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "Totals.h"

class CTotalsList {
public:
    CTotalsList() = default;
    // Copies are snapshots of the records; each list keeps its own lock.
    CTotalsList(const CTotalsList& other);
    CTotalsList& operator=(const CTotalsList& other);

    void Append(const CTotals& totals);
    // Adds the counts of totals to the newest record; nothing when empty.
    void AddToBack(const CTotals& totals);
    void Clear();
    // Exchanges the records of the two lists without copying them.
    void Swap(CTotalsList& other);

    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }
    // The newest record, or none when the list is empty.
    std::optional<CTotals> Back() const;
    // Every record, oldest first.
    std::vector<CTotals> Copy() const;

private:
    mutable std::mutex Lock;
    std::vector<CTotals> Records;
};
