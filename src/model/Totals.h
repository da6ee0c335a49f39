#pragma once
// The counts of one area, or of all areas of a configuration, at one display
// cycle of a run: the living hosts, the hosts in each counted disease stage,
// and the dead and removed since the run started. Susceptible hosts are not
// counted on their own.

#include <cstdint>
#include <limits>

struct CTotals {
    std::int32_t LivingPopulation = 0;
    std::int32_t Removed = 0;
    std::int32_t Incubating = 0;
    std::int32_t Prodromal = 0;
    std::int32_t Manifestation = 0;
    std::int32_t Chronic = 0;
    std::int32_t DiseaseDead = 0;
    std::int32_t Immune = 0;
    // A pause had been requested when the counts were taken.
    bool Paused = false;
    // The cycle at which the counts were taken.
    std::int32_t Cycle = 0;

    // Adds the eight counts of other to these; the flag and the cycle are
    // left alone. Sums
    // stop at the limits of the field instead of wrapping, because a replay
    // adds whatever numbers a results file holds.
    void AddCounts(const CTotals& other)
    {
        Add(LivingPopulation, other.LivingPopulation);
        Add(Removed, other.Removed);
        Add(Incubating, other.Incubating);
        Add(Prodromal, other.Prodromal);
        Add(Manifestation, other.Manifestation);
        Add(Chronic, other.Chronic);
        Add(DiseaseDead, other.DiseaseDead);
        Add(Immune, other.Immune);
    }

    bool operator==(const CTotals&) const = default;

private:
    static void Add(std::int32_t& sum, std::int32_t value)
    {
        const std::int64_t wide = static_cast<std::int64_t>(sum) + value;
        if (wide > std::numeric_limits<std::int32_t>::max()) {
            sum = std::numeric_limits<std::int32_t>::max();
        } else if (wide < std::numeric_limits<std::int32_t>::min()) {
            sum = std::numeric_limits<std::int32_t>::min();
        } else {
            sum = static_cast<std::int32_t>(wide);
        }
    }
};
