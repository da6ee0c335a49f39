#pragma once
// The ids of the disease editor's controls; each control carries "id" and
// its number as object name.

namespace DiseaseEditorIds {

// Choosing, creating, deleting and applying a disease.
constexpr int Prompt = 1001;
constexpr int NewName = 1003;
constexpr int New = 1004;
constexpr int Diseases = 1000;
constexpr int Delete = 1005;
constexpr int Apply = 1041;

// The four periods: day range, symptom and mobility lists, infectivity.
constexpr int IncubationDaysLow = 1015;
constexpr int IncubationDaysHigh = 1022;
constexpr int IncubationSymptoms = 1042;
constexpr int IncubationMobility = 1043;
constexpr int IncubationInfectivity = 1032;

constexpr int ProdromalDaysLow = 1023;
constexpr int ProdromalDaysHigh = 1024;
constexpr int ProdromalSymptoms = 1044;
constexpr int ProdromalMobility = 1045;
constexpr int ProdromalInfectivity = 1033;

constexpr int ManifestationDaysLow = 1025;
constexpr int ManifestationDaysHigh = 1026;
constexpr int ManifestationSymptoms = 1046;
constexpr int ManifestationMobility = 1047;
constexpr int ManifestationInfectivity = 1034;
constexpr int ManifestationFatality = 1027;
constexpr int ManifestationRecovery = 1028;

constexpr int ChronicDaysLow = 1035;
constexpr int ChronicDaysHigh = 1037;
constexpr int ChronicSymptoms = 1049;
constexpr int ChronicMobility = 1050;
constexpr int ChronicInfectivity = 1038;
constexpr int ChronicFatality = 1039;
constexpr int ChronicRecovery = 1040;

// Infectivity of one contact of each type.
constexpr int ContactGroup = 1014;
constexpr int BloodStick = 1016;
constexpr int BloodOralMucosal = 1018;
constexpr int Sex = 1019;
constexpr int Skin = 1020;
constexpr int CloseAirborne = 1021;
constexpr int CasualAirborne = 1029;
constexpr int SurfaceHandMucosa = 1030;
constexpr int FoodContact = 1031;

// Immunity after recovery and its preview.
constexpr int ImmunityDegree = 1017;
constexpr int DeclinePeriod = 1036;
constexpr int ImmunityType = 1048;
constexpr int CurvePicture = 1154;
constexpr int ExponentSlider = 1150;
constexpr int Equation = 1153;
constexpr int Exponent = 1152;

} // namespace DiseaseEditorIds
