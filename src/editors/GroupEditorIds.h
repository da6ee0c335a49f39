#pragma once
// The ids of the group editor's controls.

namespace GroupEditorIds {
constexpr int NewName = 1069;
constexpr int New = 1070;
constexpr int Groups = 1072;
constexpr int Delete = 1068;
constexpr int Apply = 1041;
constexpr int Description = 1074;
constexpr int PopulationFraction = 1073;
constexpr int Susceptibility = 1075;
constexpr int RemovalRate = 1076;
constexpr int AdditionRate = 1086;
constexpr int UseContacts = 1087;
// The per-route susceptibilities, in contact-type order from blood needle
// stick (type 1) to food (type 8).
constexpr int BloodStickNeedle = 1077;
constexpr int BloodOralMucosal = 1078;
constexpr int Sex = 1079;
constexpr int Skin = 1080;
constexpr int CloseAirborne = 1081;
constexpr int CasualAirborne = 1082;
constexpr int SurfaceHandMucosa = 1083;
constexpr int Food = 1084;
constexpr int Total = 1213;
} // namespace GroupEditorIds
