#pragma once
// The nine editor forms open at once on one host, each in a window of its
// frame's size, in the order of the editor kinds. Each is listed in the
// host's open forms, so a change of one kind of definitions reaches all of
// them, as it reaches the application's open editors.

#include <memory>
#include <vector>

#include "EditorKinds.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "FakeEditorHost.h"
#include "FormUser.h"

class COpenForms {
public:
    explicit COpenForms(CFakeEditorHost& host) : Host(host)
    {
        for (int kind = 0; kind < EditorKindCount; ++kind) {
            Forms.emplace_back(EditorPanels::Create(kind, host));
            Forms.back()->resize(EditorKinds()[kind].FrameSize);
            Forms.back()->show();
            host.OpenForms.push_back(Forms.back().get());
        }
    }
    ~COpenForms() { Host.OpenForms.clear(); }
    COpenForms(const COpenForms&) = delete;
    COpenForms& operator=(const COpenForms&) = delete;

    CFormUser User(EditorKindIndex kind) const { return CFormUser(Forms[kind].get()); }

private:
    CFakeEditorHost& Host;
    std::vector<std::unique_ptr<CEditorPanel>> Forms;
};
