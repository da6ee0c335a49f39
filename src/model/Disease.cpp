/*
 * Maps each of the four infection periods to the disease's own field for that period. It also
 * turns the per-period mobility and symptom-clarity indexes into factors from two fixed tables. A
 * stage outside the four periods gets index -1, is not infectious and has the range {0, 0}. Any
 * index outside a table gives 1.0, so no lookup leaves its table.
 */
#include "Disease.h"

#include <array>
#include <utility>

#include "ContactType.h"

namespace {
constexpr std::array<float, 4> MobilityFactors = {1.0f, 0.9f, 0.5f, 0.25f};
constexpr std::array<float, 8> SymptomFactors = {1.0f, 0.98f, 0.96f, 0.96f, 0.95f, 0.92f, 0.92f, 0.9f};
} // namespace

CDisease::CDisease(std::string name) : Name(std::move(name)) {}

// The table has four entries: a MobilityDuringProdromal of 2 gives 0.5, while an index of 4, or
// the -1 of a stage outside the periods, gives 1.0.
float CDisease::MobilityFactorOfIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(MobilityFactors.size())) return 1.0f;
    return MobilityFactors[static_cast<std::size_t>(index)];
}

// Indexes 0 to 7 are in the table, so 7 gives 0.9 and 8 gives 1.0.
float CDisease::SymptomFactorOfIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(SymptomFactors.size())) return 1.0f;
    return SymptomFactors[static_cast<std::size_t>(index)];
}

int CDisease::MobilityIndex(InfectionStage stage) const
{
    switch (stage) {
    case InfectionStage::Incubation: return MobilityDuringIncubation;
    case InfectionStage::Prodromal: return MobilityDuringProdromal;
    case InfectionStage::Manifestation: return MobilityDuringManifestation;
    case InfectionStage::Chronic: return MobilityDuringChronic;
    default: return -1;
    }
}

int CDisease::SymptomIndex(InfectionStage stage) const
{
    switch (stage) {
    case InfectionStage::Incubation: return IndexOfSymptomClarityDuringIncubation;
    case InfectionStage::Prodromal: return IndexOfSymptomClarityDuringProdromal;
    case InfectionStage::Manifestation: return IndexOfSymptomClarityDuringManifestation;
    case InfectionStage::Chronic: return IndexOfSymptomClarityDuringChronic;
    default: return -1;
    }
}

float CDisease::MobilityFactor(InfectionStage stage) const { return MobilityFactorOfIndex(MobilityIndex(stage)); }

float CDisease::SymptomFactor(InfectionStage stage) const { return SymptomFactorOfIndex(SymptomIndex(stage)); }

bool CDisease::IsStageInfectious(InfectionStage stage) const
{
    switch (stage) {
    // Only a fraction above zero counts; a fraction of zero or below makes the stage not
    // infectious.
    case InfectionStage::Incubation: return IncubationPeriodInfectFraction > 0.0f;
    case InfectionStage::Prodromal: return ProdromalPeriodInfectFraction > 0.0f;
    case InfectionStage::Manifestation: return ManifestationPeriodInfectFraction > 0.0f;
    case InfectionStage::Chronic: return ChronicPeriodInfectFraction > 0.0f;
    default: return false;
    }
}

float CDisease::Infectivity(int contactType) const
{
    // Only the eight routes are mapped; None and All both give 0.
    switch (contactType) {
    case ContactType::BloodStick: return ContactBloodStick;
    case ContactType::BloodOralMucosal: return ContactBloodOralMucosal;
    case ContactType::Sex: return ContactSex;
    case ContactType::Skin: return ContactSkin;
    case ContactType::CloseAirborne: return ContactCloseAirborne;
    case ContactType::CasualAirborne: return ContactCasualAirborne;
    case ContactType::SurfaceHandMucosa: return ContactSurfaceHandMucosa;
    case ContactType::Food: return ContactFoodMucosa;
    default: return 0.0f;
    }
}

CDisease::DayRange CDisease::PeriodRange(InfectionStage stage) const
{
    switch (stage) {
    // Low and high are returned as stored, in the order the fields hold them.
    case InfectionStage::Incubation: return {IncubationPeriodRangeDaysLow, IncubationPeriodRangeDaysHigh};
    case InfectionStage::Prodromal: return {ProdromalPeriodRangeDaysLow, ProdromalPeriodRangeDaysHigh};
    case InfectionStage::Manifestation: return {ManifestationPeriodRangeDaysLow, ManifestationPeriodRangeDaysHigh};
    case InfectionStage::Chronic: return {ChronicPeriodRangeDaysLow, ChronicPeriodRangeDaysHigh};
    default: return {0, 0};
    }
}
