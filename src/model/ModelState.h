#pragma once
// What a model holds at one moment, kept so that the model can be put back
// as it was (undo and redo): for each of the seven lists, its records in
// order, each as the record itself and a copy of its values.
//
// Records are put back by identity: the record objects of the moment are
// the ones the lists hold again, with their values copied back into them.
// Whatever else holds a record (a run, paused or ended, the chart of the
// last run, a reference from another record) therefore sees the same
// object before and after, and a record that left the lists is kept alive
// by the states that still name it. What belongs to a run rather than to
// the model stays as the run left it: the totals of areas and
// configurations, the alert scores of responses, and which area, vector,
// disease and response each item of a configuration was resolved to (kept
// for the items of the same name).
//
// A state keeps no totals of its own, so it costs about what a model file
// of the model does.

#include <memory>
#include <vector>

class COutbraxDoc;
class CArea;
class CDisease;
class CGroup;
class CLocation;
class CResponse;
class CRunConfiguration;
class CVector;

class CModelState {
public:
    // The records of the model now, with copies of their values.
    static CModelState Of(const COutbraxDoc& doc);

    // Makes the model's lists hold this state's records in this state's
    // order, each with this state's values. Records of the lists that are
    // not in this state leave the lists.
    void RestoreInto(COutbraxDoc& doc) const;

private:
    template <class T>
    struct Entry {
        std::shared_ptr<T> Record;
        T Values;
    };
    template <class T>
    using Entries = std::vector<Entry<T>>;

    template <class T, class List>
    static void Take(const List& list, Entries<T>& entries);
    template <class T, class List>
    static void PutBack(const Entries<T>& entries, List& list);

    Entries<CDisease> Diseases;
    Entries<CGroup> Groups;
    Entries<CLocation> Locations;
    Entries<CArea> Areas;
    Entries<CVector> Vectors;
    Entries<CRunConfiguration> Configurations;
    Entries<CResponse> Responses;
};
