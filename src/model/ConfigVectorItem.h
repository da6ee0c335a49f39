#pragma once
// A vector taking part in a run configuration, by name, with the vector and
// its disease as resolved for a run.

#include <memory>
#include <string>
#include <utility>

class CVector;
class CDisease;

class ConfigVectorItem {
public:
    explicit ConfigVectorItem(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::weak_ptr<CVector> Vector;
    std::weak_ptr<CDisease> Disease;
};
