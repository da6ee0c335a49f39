#include "EditorPanels.h"

#include "DiseaseDefinitionPanel.h"
#include "EditorKinds.h"
#include "PlaceholderPanel.h"
#include "RunConfigurationPanel.h"

namespace EditorPanels {

CEditorPanel* Create(int kind, CEditorHost& host, QWidget* parent)
{
    switch (kind) {
    case DiseaseEditor: return new DiseaseDefinitionPanel(host, parent);
    case RunConfigurationEditor: return new CRunConfigurationPanel(host, parent);
    default: break;
    }
    const QString title = QString::fromUtf8(EditorKinds()[static_cast<std::size_t>(kind)].TitleStem).trimmed();
    return new CPlaceholderPanel(host, title, parent);
}

} // namespace EditorPanels
