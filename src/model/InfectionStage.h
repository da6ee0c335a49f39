#pragma once
// A host's stage with respect to its disease. The numeric values are stored
// in results files and must not change.

#include <cstdint>

enum class InfectionStage : std::uint8_t {
    Susceptible = 0,
    Incubation = 1,
    Prodromal = 2,
    Manifestation = 3,
    Chronic = 4,
    Dead = 5,
    Immune = 6,
};

// Whether the stage is one of the four periods of an infection
// (incubation, prodromal, manifestation, chronic).
inline bool IsIllStage(InfectionStage stage)
{
    return stage >= InfectionStage::Incubation && stage <= InfectionStage::Chronic;
}

// The text of a stage as messages show it.
const char* StageName(InfectionStage stage);
