#pragma once
// The model's diseases in list order. The file reader adds at the head, the
// editor at the tail.

#include "Disease.h"
#include "RecordList.h"

class CDiseaseList : public CRecordList<CDisease> {};
