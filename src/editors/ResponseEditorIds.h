#pragma once
// The ids of the response editor's controls.

namespace ResponseEditorIds {
constexpr int NewName = 1180;
constexpr int New = 1181;
constexpr int Responses = 1182;
constexpr int Delete = 1183;
constexpr int Apply = 1041;
// "Alert Method ".
constexpr int AlertTrigger = 1184;
constexpr int AlertPeriodDays = 1185;
constexpr int AlertOccurrences = 1199;
constexpr int AlertDetectProbability = 1200;
constexpr int IncubationAlertFraction = 1201;
constexpr int ProdromalAlertFraction = 1202;
constexpr int ManifestationAlertFraction = 1203;
constexpr int ChronicAlertFraction = 1204;
// "Post Alert Detection Method".
constexpr int DetectionMethod = 1186;
constexpr int IncubationDetectFraction = 1187;
constexpr int ProdromalDetectFraction = 1188;
constexpr int ManifestationDetectFraction = 1189;
constexpr int ChronicDetectFraction = 1190;
// "Mitigation by contact type  ", in contact-type order.
constexpr int BloodStick = 1191;
constexpr int BloodOralMucosal = 1192;
constexpr int Sex = 1193;
constexpr int Skin = 1194;
constexpr int CloseAirborne = 1195;
constexpr int CasualAirborne = 1196;
constexpr int SurfaceHandMucosa = 1197;
constexpr int Food = 1198;
} // namespace ResponseEditorIds
