#pragma once
// The model's groups in list order.

#include "Group.h"
#include "RecordList.h"

class CGroupsList : public CRecordList<CGroup> {};
