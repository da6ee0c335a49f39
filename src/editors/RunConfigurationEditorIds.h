#pragma once
// The ids of the run-configuration editor's controls. The eight display
// boxes carry the ids of the chart series (ChartSeries.h).

namespace RunConfigurationEditorIds {
constexpr int NewName = 1135;
constexpr int New = 1138;
constexpr int Configurations = 1136;
constexpr int Delete = 1137;
constexpr int CyclesForRun = 1131;
constexpr int CyclesPerDay = 1132;
constexpr int DisplayInterval = 1129;
constexpr int Set = 1139;
constexpr int ShowPanel = 1142;
constexpr int WriteFiles = 1143;
constexpr int VectorTree = 1140;
constexpr int RemoveVector = 1133;
constexpr int SelectVectors = 1130;
constexpr int AddAllVectors = 1144;
constexpr int ResponseTree = 1146;
constexpr int RemoveResponse = 1147;
constexpr int SelectResponses = 1148;
constexpr int AreaTree = 1141;
constexpr int RemoveArea = 1134;
constexpr int SelectAreas = 1128;
constexpr int AddAllAreas = 1145;
} // namespace RunConfigurationEditorIds
