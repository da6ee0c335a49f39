#pragma once
// The sizes editor windows open at, found before any model is open: each
// kind's form is made on an empty model of its own, measured in its window
// and thrown away, unseen.

#include <QSize>
#include <memory>

#include "EditorHost.h"

class CEditorWindowSizes : private CEditorHost {
public:
    // The largest opening size of the editor windows and the chart window.
    static QSize Largest();

private:
    CEditorWindowSizes();
    ~CEditorWindowSizes() override;

    COutbraxDoc* Model() override;
    void ShowStatus(const QString&) override {}
    bool MayChangeModel() override { return false; }
    void RunConfiguration(std::shared_ptr<CRunConfiguration>) override {}
    void DefinitionsChanged(DefinitionKind) override {}

    std::unique_ptr<COutbraxDoc> Empty;
};
