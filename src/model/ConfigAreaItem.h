#pragma once
// An area taking part in a run configuration, by name. The name is what is
// edited and stored; the area is filled in only for a run.

#include <memory>
#include <string>

#include "NameCleaning.h"

class CArea;

class ConfigAreaItem {
public:
    explicit ConfigAreaItem(const std::string& name) : Name(CleanAreaName(name)) {}

    std::string Name;
    std::weak_ptr<CArea> Area;
};
