#include "HostTables.h"

#include <limits>
#include <stdexcept>

namespace {
// The number of an entry, which is added when not yet in the table; the
// index finds it without a search, however many entries the run has (a
// group population per group and area: many thousands in a large model).
template <class Number, class T>
Number NumberIn(std::vector<T*>& table, std::unordered_map<const void*, std::uint32_t>& index, T* entry)
{
    if (entry == nullptr) return 0;
    const auto found = index.find(entry);
    if (found != index.end()) return static_cast<Number>(found->second);
    if (table.size() > std::numeric_limits<Number>::max()) throw std::length_error("too many host table entries");
    const auto number = static_cast<Number>(table.size());
    table.push_back(entry);
    index.emplace(entry, number);
    return number;
}
} // namespace

std::uint16_t CHostTables::DiseaseNumber(const CDisease* disease)
{
    return NumberIn<std::uint16_t>(Diseases, DiseaseIndex, disease);
}

std::uint32_t CHostTables::GroupNumber(CGroupPopulation* population)
{
    return NumberIn<std::uint32_t>(Groups, GroupIndex, population);
}
