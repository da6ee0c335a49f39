#include "HostTables.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {
// Tables are short (a run has few diseases and group populations), and an
// entry is looked up once per infection or once per batch of new hosts.
template <class Number, class T>
Number NumberIn(std::vector<T*>& table, T* entry)
{
    if (entry == nullptr) return 0;
    const auto found = std::find(table.begin(), table.end(), entry);
    if (found != table.end()) return static_cast<Number>(found - table.begin());
    if (table.size() > std::numeric_limits<Number>::max()) throw std::length_error("too many host table entries");
    table.push_back(entry);
    return static_cast<Number>(table.size() - 1);
}
} // namespace

std::uint16_t CHostTables::DiseaseNumber(const CDisease* disease)
{
    return NumberIn<std::uint16_t>(Diseases, disease);
}

std::uint32_t CHostTables::GroupNumber(CGroupPopulation* population)
{
    return NumberIn<std::uint32_t>(Groups, population);
}
