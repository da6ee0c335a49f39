/*
 * Measures editor windows unseen: each kind's form is built on an empty model, wrapped in a frame
 * that is never shown, and its opening size is read.
 */
#include "EditorWindowSizes.h"

#include "ChildFrm.h"
#include "EditorKinds.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "OutbraxDoc.h"

CEditorWindowSizes::CEditorWindowSizes() : Empty(std::make_unique<COutbraxDoc>()) {}

CEditorWindowSizes::~CEditorWindowSizes() = default;

COutbraxDoc* CEditorWindowSizes::Model() { return Empty.get(); }

QSize CEditorWindowSizes::Largest()
{
    CEditorWindowSizes host;
    QSize largest = MainFrameSize;
    for (int kind = 0; kind < EditorKindCount; ++kind) {
        const CEditorKind& editor = EditorKinds()[static_cast<std::size_t>(kind)];
        const CChildFrame measured(kind, EditorPanels::Create(kind, host), QString::fromLatin1(editor.FrameName),
                                   editor.FrameSize);
        // The frame and its form are destroyed at each iteration's end; only the size is kept.
        largest = largest.expandedTo(measured.InitialSize());
    }
    return largest;
}
