#pragma once
// The model's run configurations in list order.

#include "RecordList.h"
#include "RunConfiguration.h"

class CRunConfigurationList : public CRecordList<CRunConfiguration> {};
