/*
 * Turns each infection stage into the text that messages show.
 */
#include "InfectionStage.h"

const char* StageName(InfectionStage stage)
{
    switch (stage) {
    case InfectionStage::Susceptible: return "Susceptible";
    case InfectionStage::Incubation: return "Incubation";
    case InfectionStage::Prodromal: return "Prodromal";
    case InfectionStage::Manifestation: return "Manifestation";
    case InfectionStage::Chronic: return "Chronic";
    case InfectionStage::Dead: return "Dead";
    case InfectionStage::Immune: return "Immune";
    }
    // Reached only for a value outside the seven named stages, such as one cast from a stored
    // byte, which gets an empty text.
    return "";
}
