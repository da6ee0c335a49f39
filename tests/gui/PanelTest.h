#pragma once
// The fixture of one editor form's tests: a model of the test's own, a host
// on it, scripted dialogs, and the form, made on first use.

#include <memory>

#include "FakeEditorHost.h"
#include "FormTest.h"
#include "OutbraxDoc.h"
#include "ScriptedDialogs.h"

template <class Panel>
class CPanelTest : public CFormTest {
protected:
    Panel& Form()
    {
        if (!Made) {
            Made = std::make_unique<Panel>(Host);
            if (ShowForm) Made->show();
        }
        return *Made;
    }

    QWidget& FormWidget() override { return Form(); }

    // Closes the form; the next use makes a new one.
    void CloseForm() { Made.reset(); }

    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
    // Whether the form is shown when it is made (resizing reaches only a
    // shown widget).
    bool ShowForm = false;

private:
    std::unique_ptr<Panel> Made;
};
