#pragma once
// One infectious disease: its four periods (incubation, prodromal,
// manifestation, chronic), the outcomes at the end of manifestation and of
// each chronic period, the immunity after recovery and the infectivity of
// one contact on each of the eight routes. Plain data set directly by the
// editor, the file reader and the verifier; the operations that need a run's
// random draws live with the engine.

#include <string>

#include "InfectionStage.h"

class CDisease {
public:
    explicit CDisease(std::string name);

    // Mobility factor of the stage's mobility index (1.0 outside the periods).
    float MobilityFactor(InfectionStage stage) const;
    // Symptom factor of the stage's symptom-clarity index (1.0 outside the periods).
    float SymptomFactor(InfectionStage stage) const;
    // Whether the stage's infect fraction makes a host in it infectious.
    bool IsStageInfectious(InfectionStage stage) const;
    // Infectivity of one contact of the given type 1..8; 0 for any other type.
    float Infectivity(int contactType) const;
    // Day range of one of the four periods; {0, 0} for any other stage.
    struct DayRange {
        int Low;
        int High;
    };
    DayRange PeriodRange(InfectionStage stage) const;

    static float MobilityFactorOfIndex(int index);
    static float SymptomFactorOfIndex(int index);

    std::string Name;
    float IncubationPeriodInfectFraction = 0.0f;
    int IncubationPeriodRangeDaysLow = 0;
    int IncubationPeriodRangeDaysHigh = 0;
    int MobilityDuringIncubation = 0;
    int IndexOfSymptomClarityDuringIncubation = 0;
    float ProdromalPeriodInfectFraction = 0.5f;
    int ProdromalPeriodRangeDaysLow = 0;
    int ProdromalPeriodRangeDaysHigh = 0;
    int MobilityDuringProdromal = 0;
    int IndexOfSymptomClarityDuringProdromal = 0;
    float ManifestationPeriodInfectFraction = 1.0f;
    int ManifestationPeriodRangeDaysLow = 0;
    int ManifestationPeriodRangeDaysHigh = 0;
    int MobilityDuringManifestation = 0;
    int IndexOfSymptomClarityDuringManifestation = 0;
    float FatalProbability = 0.0f;
    float RecoveryProbability = 0.0f;
    float ChronicPeriodInfectFraction = 0.0f;
    int ChronicPeriodRangeDaysLow = 0;
    int ChronicPeriodRangeDaysHigh = 0;
    int MobilityDuringChronic = 0;
    int IndexOfSymptomClarityDuringChronic = 0;
    float ChronicFatalProbability = 0.0f;
    float ChronicRecoveryProbability = 0.0f;
    float FractionImmunityAfterRecovery = 0.0f;
    int PeriodOfImmunityDecline = 0;
    int ImmunityType = 0;
    float ImmuneAsymptoticExponent = 6.0f;
    float ContactBloodStick = 0.0f;
    float ContactBloodOralMucosal = 0.0f;
    float ContactSex = 0.0f;
    float ContactSkin = 0.0f;
    float ContactCloseAirborne = 0.0f;
    float ContactCasualAirborne = 0.0f;
    float ContactSurfaceHandMucosa = 0.0f;
    float ContactFoodMucosa = 0.0f;

private:
    int MobilityIndex(InfectionStage stage) const;
    int SymptomIndex(InfectionStage stage) const;
};
