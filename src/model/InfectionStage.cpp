#include "InfectionStage.h"

bool IsIllStage(InfectionStage stage)
{
    return stage == InfectionStage::Incubation || stage == InfectionStage::Prodromal ||
           stage == InfectionStage::Manifestation || stage == InfectionStage::Chronic;
}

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
    return "";
}
