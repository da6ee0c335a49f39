/*
 * Marking the model modified sets its flag; both change hooks do nothing.
 */
#include "EditorHost.h"

#include "OutbraxDoc.h"

void CEditorHost::MarkModified(COutbraxDoc& model) { model.SetModified(); }

void CEditorHost::BeginChange(COutbraxDoc&) {}

void CEditorHost::EndChange(COutbraxDoc&, const QString&, bool) {}
