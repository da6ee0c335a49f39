#pragma once
// A response taking part in a run configuration, by name, with the response
// as resolved for a run.

#include <memory>
#include <string>
#include <utility>

class CResponse;

class ConfigResponseItem {
public:
    explicit ConfigResponseItem(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::weak_ptr<CResponse> Response;
};
