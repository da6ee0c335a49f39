#pragma once
// A demographic group: the susceptibility of its hosts, its yearly removal
// and addition rates, its default share of an area's population and its
// movement cycle, the locations its hosts visit one per cycle, repeated.

#include <list>
#include <memory>
#include <string>

#include "DiseaseInteractionArray.h"
#include "MovementCycleItem.h"

class CGroup {
public:
    explicit CGroup(std::string name);

    // Stores f unless it is above 1 (tested in single precision); returns
    // false when the value was refused, so the caller can beep.
    bool SetPopulationFraction(float f);
    float GetPopulationFraction() const { return PopulationFraction; }

    // Susceptibility to one route: the per-route value when UseContacts is on.
    float SusceptibilityFor(int contactType) const;

    std::size_t MovementCycleLength() const { return MovementCycle.size(); }
    // The step at a position from 0, or none past the end.
    const MovementCycleItem* MovementCycleEntry(std::size_t position) const;
    void AppendMovementStep(const std::shared_ptr<CLocation>& location);
    void InsertMovementStep(std::size_t position, const std::shared_ptr<CLocation>& location);
    bool RemoveMovementStep(std::size_t position);

    std::string Name;
    std::string GroupDescription;
    float Susceptibility = 1.0f;
    float RemovalRate = 0.0087f;
    float AdditionRate = 0.00141f;
    bool UseContacts = false;
    CDiseaseInteractionArray ContactSusceptibility;
    std::list<MovementCycleItem> MovementCycle;

private:
    float PopulationFraction = 0.0f;
};
