#pragma once
// A reference from one model record to a record of another list: the object
// and a copy of its name.
//
// The object is held weakly, so the reference never keeps a record alive and
// never dangles: once the record is destroyed the reference reads as empty.
// A record that was removed from its list but is still kept alive elsewhere
// (by a run) is told apart with IsIn, which compares identities, so a new
// record can never be mistaken for the removed one.

#include <memory>
#include <string>

#include "RecordList.h"

template <class T>
class CRecordRef {
public:
    CRecordRef() = default;
    explicit CRecordRef(const std::shared_ptr<T>& record)
        : Record(record), Name(record ? record->Name : std::string())
    {
    }

    // The referenced record while it exists, else none.
    std::shared_ptr<T> Get() const { return Record.lock(); }

    // Whether the referenced record is still one of the records of the list.
    bool IsIn(const CRecordList<T>& list) const
    {
        const std::shared_ptr<T> record = Record.lock();
        return record && list.Contains(record.get());
    }

    bool IsSet() const { return !Record.expired(); }

    // The record's current name while it exists, else the last name known.
    std::string CurrentName() const
    {
        const std::shared_ptr<T> record = Record.lock();
        return record ? record->Name : Name;
    }

    std::weak_ptr<T> Record;
    std::string Name;
};
