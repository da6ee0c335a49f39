#pragma once
// A value per route of contact, indexed by contact type 1..8; index 0 is
// unused. Holds a group's per-route susceptibilities.

#include <array>

#include "ContactType.h"

class CDiseaseInteractionArray {
public:
    float Get(int contactType) const { return ContactType::IsRoute(contactType) ? Values[contactType] : 0.0f; }
    void Set(int contactType, float value)
    {
        if (ContactType::IsRoute(contactType)) Values[contactType] = value;
    }

private:
    std::array<float, 9> Values{};
};
