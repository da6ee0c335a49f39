#pragma once
// The model's areas in list order. An empty name finds no area.

#include "Area.h"
#include "RecordList.h"

class CAreaList : public CRecordList<CArea> {
public:
    std::shared_ptr<CArea> FindByName(const std::string& name) const
    {
        if (name.empty()) return nullptr;
        return CRecordList<CArea>::FindByName(name);
    }
};
