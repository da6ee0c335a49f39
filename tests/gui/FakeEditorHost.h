#pragma once
// An editor host for the forms' tests: a model of the test's own, a switch
// for whether the model may change, and a record of what the form asked.
// Tests that open several forms at once list them in OpenForms, and each
// change of a kind of definitions is passed on to them, as the application
// passes it on to its open editors.

#include <QString>
#include <memory>
#include <vector>

#include "EditorHost.h"
#include "EditorPanel.h"
#include "OutbraxDoc.h"

class CFakeEditorHost : public CEditorHost {
public:
    explicit CFakeEditorHost(COutbraxDoc& doc) : Doc(doc) {}

    COutbraxDoc* Model() override { return &Doc; }
    void ShowStatus(const QString& text) override { Status.push_back(text); }
    bool MayChangeModel() override
    {
        if (!MayChange) ++Refusals;
        return MayChange;
    }
    void RunConfiguration(std::shared_ptr<CRunConfiguration> configuration) override
    {
        RunRequests.push_back(std::move(configuration));
    }
    void DefinitionsChanged(DefinitionKind kind) override
    {
        Changed.push_back(kind);
        for (CEditorPanel* form : OpenForms) form->ReloadDefinitions(kind);
    }

    // One change made through ChangeModel: its name and whether it changed
    // anything.
    struct Change {
        QString Description;
        bool Changed;
    };

    // The names of the changes that changed something, in order.
    std::vector<QString> Descriptions() const
    {
        std::vector<QString> names;
        for (const Change& change : Changes) {
            if (change.Changed) names.push_back(change.Description);
        }
        return names;
    }

    COutbraxDoc& Doc;
    bool MayChange = true;
    int Refusals = 0;
    // The configurations the form asked to run, in order.
    std::vector<std::shared_ptr<CRunConfiguration>> RunRequests;
    std::vector<QString> Status;
    std::vector<DefinitionKind> Changed;
    std::vector<CEditorPanel*> OpenForms;
    std::vector<Change> Changes;

protected:
    void EndChange(COutbraxDoc&, const QString& description, bool changed) override
    {
        Changes.push_back({description, changed});
    }
};
