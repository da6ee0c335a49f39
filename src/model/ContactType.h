#pragma once
// Routes of contact. Type t in 1..8 is bit 2^(t-1) of a location's contact
// bit set; the bit set 255 stands for all routes at once (type All).

namespace ContactType {
constexpr int None = 0;
constexpr int BloodStick = 1;
constexpr int BloodOralMucosal = 2;
constexpr int Sex = 3;
constexpr int Skin = 4;
constexpr int CloseAirborne = 5;
constexpr int CasualAirborne = 6;
constexpr int SurfaceHandMucosa = 7;
constexpr int Food = 8;
constexpr int All = 9;

constexpr int First = BloodStick;
constexpr int Last = Food;
constexpr int AllBits = 255;

constexpr bool IsRoute(int type) { return type >= First && type <= Last; }
constexpr int Bit(int type) { return 1 << (type - 1); }
} // namespace ContactType
