#pragma once
// The model's vectors in list order.

#include "RecordList.h"
#include "Vector.h"

class CVectorList : public CRecordList<CVector> {};
