#pragma once
// The records of a definition list by name, for code that looks up many
// names in a long list (thousands of areas): each lookup finds what the
// list's own FindByName finds, the first record of that name, without
// walking the list. The index is a picture of the list when it was made;
// it must not outlive a change to the list or to a name.

#include <string>
#include <unordered_map>

template <class List>
class CNameIndex {
public:
    using Pointer = typename List::Pointer;

    explicit CNameIndex(const List& list)
    {
        Records.reserve(list.Count());
        for (const Pointer& record : list) {
            if (Records.contains(record->Name)) continue;
            // A list may refuse to find a name (an area's list finds no
            // empty one): the index finds what the list finds.
            Records.emplace(record->Name, record->Name.empty() ? list.FindByName(record->Name) : record);
        }
    }

    Pointer Find(const std::string& name) const
    {
        const auto found = Records.find(name);
        return found == Records.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, Pointer> Records;
};
