#include "EditorHost.h"

#include "OutbraxDoc.h"

void CEditorHost::MarkModified(COutbraxDoc& model) { model.SetModified(); }
