/*
 * Builds the table of the nine editor kinds once and hands the same table to every caller. Callers
 * index it by EditorKindIndex.
 */
#include "EditorKinds.h"

const std::array<CEditorKind, EditorKindCount>& EditorKinds()
{
    // Built on the first call and kept for the program's life. The entries must stay in the order
    // of EditorKindIndex, because the array has exactly EditorKindCount slots and is read by that
    // enum.
    static const std::array<CEditorKind, EditorKindCount> kinds{{
        {"Disease", 101, "Disease Definitions", "CChildFrameDisease", "Disease Definition ", QSize(798, 530)},
        {"Location", 130, "Locations Definitions", "CChildFrameLocation", "Location Definition ", QSize(798, 465)},
        {"Group", 131, "Group Definitions", "CChildFrameGroup", "Group Definition ", QSize(700, 430)},
        {"Area", 133, "Area Definitions", "CChildFrameAreas", "Area Definition", QSize(790, 560)},
        {"AreaLinks", 134, "Area Linkage Definitions", "CChildFrameAreaLinks", "Area Linkage Definition ",
         QSize(690, 550)},
        {"MovementCycle", 135, "Group Movement Cycle Definitions", "CChildFrameMovementCycle",
         "Movement Cycle Definition ", QSize(700, 400)},
        {"Vector", 136, "Vector Definition", "CChildFrameVector", "Vector Definition ", QSize(760, 550)},
        {"Response", 156, "Responses", "CChildFrameResponse", "Response Definition ", QSize(750, 570)},
        {"RunConfiguration", 137, "Configuration", "CChildFrameConfig", "Run Configuration Definition ",
         QSize(740, 520)},
    }};
    return kinds;
}
