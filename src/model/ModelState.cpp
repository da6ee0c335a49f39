#include "ModelState.h"

#include <string>

#include "OutbraxDoc.h"

namespace {

// A copy keeps none of the figures a run leaves in a record.
template <class T>
void DropRunFigures(T&)
{
}

void DropRunFigures(CArea& area) { area.Totals.Clear(); }

void DropRunFigures(CRunConfiguration& configuration) { configuration.Totals.Clear(); }

// The values go back into the record; what a run left in it stays.
template <class T>
void Assign(T& record, const T& values)
{
    record = values;
}

// The values carry no totals (DropRunFigures); the record's own are moved
// aside and back rather than copied.
void Assign(CArea& area, const CArea& values)
{
    CTotalsList totals;
    totals.Swap(area.Totals);
    area = values;
    area.Totals.Swap(totals);
}

void Assign(CResponse& response, const CResponse& values)
{
    const float score = response.AlertScore;
    response = values;
    response.AlertScore = score;
}

// Each item takes what the item of the same name was resolved to, when
// there was one; resolve copies the resolution from one item to another.
template <class Item, class Resolve>
void KeepResolutions(std::list<Item>& items, const std::list<Item>& before, Resolve resolve)
{
    for (Item& item : items) {
        for (const Item& old : before) {
            if (old.Name == item.Name) {
                resolve(item, old);
                break;
            }
        }
    }
}

void Assign(CRunConfiguration& configuration, const CRunConfiguration& values)
{
    CTotalsList totals;
    totals.Swap(configuration.Totals);
    const CRunConfiguration before(configuration);
    configuration = values;
    configuration.Totals.Swap(totals);
    KeepResolutions(configuration.ConfigAreas, before.ConfigAreas,
                    [](ConfigAreaItem& item, const ConfigAreaItem& old) { item.Area = old.Area; });
    KeepResolutions(configuration.ConfigVectors, before.ConfigVectors,
                    [](ConfigVectorItem& item, const ConfigVectorItem& old) {
                        item.Vector = old.Vector;
                        item.Disease = old.Disease;
                    });
    KeepResolutions(configuration.ConfigResponses, before.ConfigResponses,
                    [](ConfigResponseItem& item, const ConfigResponseItem& old) { item.Response = old.Response; });
}

} // namespace

template <class T, class List>
void CModelState::Take(const List& list, Entries<T>& entries)
{
    entries.reserve(list.Count());
    for (const std::shared_ptr<T>& record : list) {
        entries.push_back({record, *record});
        DropRunFigures(entries.back().Values);
    }
}

template <class T, class List>
void CModelState::PutBack(const Entries<T>& entries, List& list)
{
    // The entries keep their records alive while the list lets go of them.
    list.Clear();
    for (const Entry<T>& entry : entries) {
        Assign(*entry.Record, entry.Values);
        list.AddTail(entry.Record);
    }
}

CModelState CModelState::Of(const COutbraxDoc& doc)
{
    CModelState state;
    Take(doc.Diseases, state.Diseases);
    Take(doc.Groups, state.Groups);
    Take(doc.Locations, state.Locations);
    Take(doc.Areas, state.Areas);
    Take(doc.Vectors, state.Vectors);
    Take(doc.Configurations, state.Configurations);
    Take(doc.Responses, state.Responses);
    return state;
}

void CModelState::RestoreInto(COutbraxDoc& doc) const
{
    PutBack(Diseases, doc.Diseases);
    PutBack(Groups, doc.Groups);
    PutBack(Locations, doc.Locations);
    PutBack(Areas, doc.Areas);
    PutBack(Vectors, doc.Vectors);
    PutBack(Configurations, doc.Configurations);
    PutBack(Responses, doc.Responses);
}
