#pragma once
// The ids of the program's commands and of the controls of its chart
// dialogs. A command's action and a control carry "id" and the number as
// their object name, so the code that builds the windows and the tests that
// find their controls use the same names. Each editor form keeps the ids of
// its own controls beside it.

#include <QString>

namespace Ids {

// The object name of the command or control with the id.
inline QString Name(int id) { return QStringLiteral("id%1").arg(id); }

// Commands of the menus.
namespace Command {
constexpr int New = 57600;
constexpr int Open = 57601;
constexpr int Close = 57602;
constexpr int Save = 57603;
constexpr int SaveAs = 57604;
constexpr int FirstRecentFile = 57616;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int About = 57664;
constexpr int FieldReference = 33100;
constexpr int Exit = 57665;
constexpr int NewWindow = 57648;
constexpr int Cascade = 57649;
constexpr int Tile = 57650;
constexpr int ArrangeIcons = 57651;
constexpr int MessageLog = 32775;
constexpr int DisplayOptions = 32776;
constexpr int SinePlot = 32780;
constexpr int Run = 32771;
constexpr int Ensemble = 33300;
constexpr int Compare = 33301;
constexpr int PauseResume = 1226;
constexpr int Stop = 1231;
constexpr int ExportChart = 33200;
constexpr int ExportTotals = 33201;
constexpr int LegendAndTimeAxis = 33202;
} // namespace Command

// The size of an exported chart.
namespace ImageSize {
constexpr int Width = 33203;
constexpr int Height = 33204;
} // namespace ImageSize

// "Display Options".
namespace DisplayOptions {
constexpr int Grid = 1206;
constexpr int IntervalText = 1208;
constexpr int YAxisLabels = 1207;
constexpr int PosterColors = 1241;
constexpr int ScaleSlider = 1233;
constexpr int ScalePercent = 1232;
} // namespace DisplayOptions

// "Sine Plotter".
namespace SinePlot {
constexpr int Amplitude = 1214;
constexpr int Phase = 1215;
constexpr int Period = 1218;
constexpr int Offset = 1220;
constexpr int AmplitudeText = 1216;
constexpr int PhaseText = 1217;
constexpr int PeriodText = 1219;
constexpr int OffsetText = 1221;
constexpr int FormulaA = 1223;
constexpr int FormulaP = 1222;
constexpr int FormulaPhase = 1224;
constexpr int FormulaC = 1225;
constexpr int ShowGraph = 1226;
constexpr int Ok = 1;
} // namespace SinePlot

// The Message Log dialog.
namespace MessageLog {
constexpr int List = 1148;
constexpr int PageCount = 1161;
constexpr int GotoText = 1163;
constexpr int SearchText = 1164;
constexpr int CurrentPage = 1166;
constexpr int Search = 1165;
constexpr int PageUp = 1158;
constexpr int PageDown = 1159;
constexpr int GotoPage = 1162;
constexpr int LogOpen = 1179;
} // namespace MessageLog

} // namespace Ids
