#pragma once
// The run-wide tables behind the numbers a host record keeps for its disease
// and its group population: a host record holds a small number instead of a
// pointer. Number 0 stands for "none" in both tables. Entries are numbered
// in the order of their first use and stay for the life of the run; a
// lookup costs the same however many entries there are.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Human.h"

class CDisease;
class CGroupPopulation;

class CHostTables {
public:
    const CDisease* DiseaseOf(const CHuman& host) const { return Diseases[host.DiseaseNumber()]; }
    CGroupPopulation* GroupOf(const CHuman& host) const { return Groups[host.GroupNumber()]; }

    void SetDisease(CHuman& host, const CDisease* disease) { host.SetDiseaseNumber(DiseaseNumber(disease)); }
    void SetGroup(CHuman& host, CGroupPopulation* population) { host.SetGroupNumber(GroupNumber(population)); }

    // The number of an entry, which is added when not yet in the table.
    std::uint16_t DiseaseNumber(const CDisease* disease);
    std::uint32_t GroupNumber(CGroupPopulation* population);

private:
    std::vector<const CDisease*> Diseases{nullptr};
    std::vector<CGroupPopulation*> Groups{nullptr};
    // The number of each entry of the tables above.
    std::unordered_map<const void*, std::uint32_t> DiseaseIndex;
    std::unordered_map<const void*, std::uint32_t> GroupIndex;
};
