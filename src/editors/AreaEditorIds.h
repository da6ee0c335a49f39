/*
 * Fixed integer ids of the area editor's controls. The panel passes each id to the form helpers,
 * and for the group report turns it into the object name with Ids::Name, so a control's name
 * follows from its value here.
 */
#pragma once
// The ids of the area editor's controls.

namespace AreaEditorIds {
// Each constant is used by name, so the order of the listing carries no meaning.
constexpr int NewName = 1098;
constexpr int New = 1102;
constexpr int Areas = 1097;
constexpr int Delete = 1100;
constexpr int Apply = 1041;
constexpr int Population = 1099;
constexpr int GroupPicker = 1089;
constexpr int AddAllGroups = 1210;
constexpr int GroupRows = 1092;
constexpr int RemoveGroup = 1091;
constexpr int OverrideFraction = 1101;
constexpr int SetFraction = 1096;
constexpr int OverrideRemoval = 1103;
constexpr int SetRemoval = 1104;
constexpr int OverrideAddition = 1105;
constexpr int SetAddition = 1106;
constexpr int FractionTotal = 1086;
constexpr int RemovalTotal = 1095;
constexpr int AdditionTotal = 1107;
constexpr int LocationPicker = 1090;
constexpr int AddAllLocations = 1211;
constexpr int LocationSet = 1094;
constexpr int RemoveLocation = 1093;
} // namespace AreaEditorIds
