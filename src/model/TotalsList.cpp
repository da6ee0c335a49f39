/*
 * Each operation holds the list's mutex for the whole of its step. A copy of the source is taken
 * under the source's lock alone.
 */
#include "TotalsList.h"

CTotalsList::CTotalsList(const CTotalsList& other) : Records(other.Copy()) {}

void CTotalsList::Swap(CTotalsList& other)
{
    if (this == &other) return;
    // scoped_lock takes both mutexes without deadlock, even when another thread swaps the same two
    // lists the other way round. The self-check above keeps the one mutex from being locked twice.
    std::scoped_lock guard(Lock, other.Lock);
    Records.swap(other.Records);
}

CTotalsList& CTotalsList::operator=(const CTotalsList& other)
{
    if (this == &other) return *this;
    // The copy is made before this list's lock is taken, so the two locks are never held together.
    std::vector<CTotals> records = other.Copy();
    std::lock_guard guard(Lock);
    Records = std::move(records);
    return *this;
}

void CTotalsList::Append(const CTotals& totals)
{
    std::lock_guard guard(Lock);
    Records.push_back(totals);
}

void CTotalsList::AddToBack(const CTotals& totals)
{
    std::lock_guard guard(Lock);
    // On an empty list the counts are dropped.
    if (!Records.empty()) Records.back().AddCounts(totals);
}

void CTotalsList::Clear()
{
    std::lock_guard guard(Lock);
    Records.clear();
}

std::size_t CTotalsList::Count() const
{
    std::lock_guard guard(Lock);
    return Records.size();
}

std::optional<CTotals> CTotalsList::Back() const
{
    std::lock_guard guard(Lock);
    if (Records.empty()) return std::nullopt;
    return Records.back();
}

std::vector<CTotals> CTotalsList::Copy() const
{
    std::lock_guard guard(Lock);
    return Records;
}
