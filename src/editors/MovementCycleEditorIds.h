#pragma once
// The ids of the movement-cycle editor's controls.

namespace MovementCycleEditorIds {
constexpr int Groups = 1072;
constexpr int Cycle = 1073;
constexpr int Locations = 1054;
constexpr int Add = 1116;
constexpr int Remove = 1118;
} // namespace MovementCycleEditorIds
