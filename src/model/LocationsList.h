#pragma once
// The model's locations in list order.

#include "Location.h"
#include "RecordList.h"

class CLocationsList : public CRecordList<CLocation> {};
