/*
 * Builds the editor form for an editor kind number. An internal switch makes the matching panel on
 * the given host and parent. Create then passes each panel it made, with its kind, to
 * FieldTips::Apply before returning it.
 */
#include "EditorPanels.h"

#include "AreaDefinitionPanel.h"
#include "AreaLinksPanel.h"
#include "DiseaseDefinitionPanel.h"
#include "EditorKinds.h"
#include "FieldTips.h"
#include "GroupDefinitionPanel.h"
#include "LocationDefinitionPanel.h"
#include "MovementCyclePanel.h"
#include "ResponseDefinitionPanel.h"
#include "RunConfigurationPanel.h"
#include "VectorPanel.h"

namespace EditorPanels {

namespace {

CEditorPanel* Make(int kind, CEditorHost& host, QWidget* parent)
{
    switch (kind) {
    case DiseaseEditor: return new DiseaseDefinitionPanel(host, parent);
    case LocationEditor: return new LocationDefinitionPanel(host, parent);
    case GroupEditor: return new GroupDefinitionPanel(host, parent);
    case AreaEditor: return new CAreaDefinitionPanel(host, parent);
    case AreaLinksEditor: return new CAreaLinksPanel(host, parent);
    case MovementCycleEditor: return new CMovementCyclePanel(host, parent);
    case VectorEditor: return new CVectorPanel(host, parent);
    case ResponseEditor: return new ResponseDefinitionPanel(host, parent);
    case RunConfigurationEditor: return new CRunConfigurationPanel(host, parent);
    default: break;
    }
    // Numbers that match no case fall through to here.
    return nullptr;
}

} // namespace

CEditorPanel* Create(int kind, CEditorHost& host, QWidget* parent)
{
    CEditorPanel* panel = Make(kind, host, parent);
    // For an unknown kind the tips step is skipped and the caller gets null, so callers must check
    // the result.
    if (panel) FieldTips::Apply(panel, kind);
    return panel;
}

} // namespace EditorPanels
