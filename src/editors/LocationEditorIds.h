#pragma once
// The ids of the location editor's controls; each control carries "id" and
// its number as its object name.

#include <array>

namespace LocationEditorIds {
constexpr int NewName = 1052;
constexpr int New = 1053;
constexpr int Locations = 1054;
constexpr int Delete = 1055;
constexpr int Apply = 1041;

// "General".
constexpr int CellCount = 1056;
constexpr int HumansAverage = 1057;
constexpr int HumansMax = 1069;
constexpr int ExchangeFraction = 1058;
constexpr int TransportNode = 1093;

// "Draw from Groups".
constexpr int DrawFraction = 1068;
constexpr int GroupPicker = 1089;
constexpr int DrawGroups = 1090;
constexpr int RemoveDrawGroup = 1091;

// "Contacts at this location": the route and the frequency of rows 1 to 5.
constexpr std::array<int, 5> ContactRows{1060, 1062, 1063, 1064, 1065};
constexpr std::array<int, 5> Frequencies{1059, 1061, 1066, 1067, 1071};

// "Contact Distribution".
constexpr int Picture = 1154;
constexpr int Skew = 1150;
constexpr int Formula = 1153;
// The "2"s written as the squares of the formula: after each K and after x.
constexpr std::array<int, 3> Squares{1152, 1155, 1156};
} // namespace LocationEditorIds
