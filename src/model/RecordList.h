#pragma once
// An ordered, owning list of named model records.
//
// Records are held by shared ownership so that anything that must keep a
// removed record readable (a run in progress, an open editor) can hold on to
// it; the list itself is the only owner as far as the model is concerned.
// Records refer to each other through CRecordRef, which cannot be fooled by a
// new record taking the address of a removed one.

#include <cstddef>
#include <list>
#include <memory>
#include <string>

template <class T>
class CRecordList {
public:
    using Pointer = std::shared_ptr<T>;
    using Container = std::list<Pointer>;

    CRecordList() = default;
    CRecordList(const CRecordList&) = delete;
    CRecordList& operator=(const CRecordList&) = delete;

    // Destroys records from the head, as the model's owners expect.
    ~CRecordList() { Clear(); }

    T& AddHead(Pointer record)
    {
        Records.push_front(std::move(record));
        return *Records.front();
    }

    T& AddTail(Pointer record)
    {
        Records.push_back(std::move(record));
        return *Records.back();
    }

    // First record from the head whose Name equals name exactly; none otherwise.
    Pointer FindByName(const std::string& name) const
    {
        for (const Pointer& record : Records) {
            if (record->Name == name) return record;
        }
        return nullptr;
    }

    // Membership by identity: whether this very record is in the list.
    bool Contains(const T* record) const
    {
        if (record == nullptr) return false;
        for (const Pointer& held : Records) {
            if (held.get() == record) return true;
        }
        return false;
    }

    // Takes the record out of the list and releases the list's ownership.
    // Returns false and leaves everything alone when the record is not held.
    bool RemoveRecord(const T* record)
    {
        for (auto it = Records.begin(); it != Records.end(); ++it) {
            if (it->get() == record) {
                Records.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        while (!Records.empty()) Records.pop_front();
    }

    std::size_t Count() const { return Records.size(); }
    bool IsEmpty() const { return Records.empty(); }

    typename Container::const_iterator begin() const { return Records.begin(); }
    typename Container::const_iterator end() const { return Records.end(); }

private:
    Container Records;
};
