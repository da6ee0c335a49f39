#pragma once
// The model's responses in list order.

#include "RecordList.h"
#include "Response.h"

class CResponseList : public CRecordList<CResponse> {};
