#pragma once
// The ids of the nine editor forms' controls under short names, for tests
// that work several forms at once.

#include "AreaEditorIds.h"
#include "AreaLinksEditorIds.h"
#include "DiseaseEditorIds.h"
#include "GroupEditorIds.h"
#include "LocationEditorIds.h"
#include "MovementCycleEditorIds.h"
#include "ResponseEditorIds.h"
#include "RunConfigurationEditorIds.h"
#include "VectorEditorIds.h"

namespace A = AreaEditorIds;
namespace AL = AreaLinksEditorIds;
namespace D = DiseaseEditorIds;
namespace G = GroupEditorIds;
namespace L = LocationEditorIds;
namespace M = MovementCycleEditorIds;
namespace R = ResponseEditorIds;
namespace RC = RunConfigurationEditorIds;
namespace V = VectorEditorIds;
