#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AreaList.h"
#include "NameIndex.h"
#include "VectorList.h"

namespace {

// The index finds what the list's own lookup finds: the first of two
// records of one name, nothing for a name not there, and an empty name as
// the list treats it (an area's list finds none, other lists the record).
template <class List, class Record>
void ExpectSameAsList()
{
    List list;
    for (const char* name : {"North", "", "South", "North", ""}) list.AddTail(std::make_shared<Record>(name));
    const CNameIndex<List> index(list);
    for (const std::string name : {"North", "South", "", "East", "north"}) {
        SCOPED_TRACE("name \"" + name + "\"");
        EXPECT_EQ(index.Find(name), list.FindByName(name));
    }
}

TEST(NameIndex, FindsWhatTheListFinds)
{
    ExpectSameAsList<CAreaList, CArea>();
    ExpectSameAsList<CVectorList, CVector>();
}

} // namespace
