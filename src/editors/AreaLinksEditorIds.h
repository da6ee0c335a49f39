/*
 * Numeric ids of the area-linkage editor's controls, passed to the form-control builders so that
 * each control can later be found by its id.
 */
#pragma once
// The ids of the area-linkage editor's controls.

namespace AreaLinksEditorIds {
constexpr int FromAreas = 1114;
constexpr int FromLocations = 1115;
constexpr int ToAreas = 1098;
constexpr int ToLocations = 1095;
constexpr int Linkages = 1105;
constexpr int Total = 1112;
constexpr int FromArea = 1109;
constexpr int FromLocation = 1107;
constexpr int Fraction = 1108;
constexpr int SetFraction = 1113;
constexpr int ToArea = 1110;
constexpr int ToLocation = 1111;
} // namespace AreaLinksEditorIds
