#pragma once
// The ids of the vector editor's controls.

namespace VectorEditorIds {
constexpr int NewName = 1117;
constexpr int New = 1118;
constexpr int Vectors = 1119;
constexpr int Delete = 1120;
constexpr int Disease = 1127;
constexpr int Cycles = 1109;
constexpr int Delay = 1110;
constexpr int Continuous = 1125;
constexpr int SetCycles = 1128;
constexpr int Tree = 1121;
// The arrows between the tree and the area and location lists.
constexpr int AddPair = 1122;
constexpr int RemovePair = 1126;
constexpr int Areas = 1124;
constexpr int Locations = 1094;
constexpr int CountChoice = 1204;
constexpr int Count = 1111;
constexpr int RateChoice = 1205;
constexpr int Rate = 1108;
constexpr int SetPair = 1123;
} // namespace VectorEditorIds
