#pragma once
// The response editor: creates and deletes the model's responses and edits
// one at a time: what triggers an alert and how likely each stage is to be
// noticed, how long an alert lasts, how infected hosts are detected during
// it, and what fraction of infectivity each route of contact keeps after
// detection.
//
// What is typed stays in the controls until "Apply" writes it to the
// selected response. A fraction or the probability typed above 1 is stored
// as 0, with one beep and a note in the status bar for the whole Apply.
// New, Delete and Apply go through the host, which refuses them while a run
// is going on and otherwise marks the model modified; each tells the other
// editors that the responses changed.

#include <QString>
#include <memory>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"
#include "Response.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;

class ResponseDefinitionPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit ResponseDefinitionPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refills the response list, keeping the selection, and shows the
    // selected response as stored.
    void ReloadAll() override;

private:
    QWidget* BuildListColumn();
    QGroupBox* BuildAlertGroup();
    QGroupBox* BuildDetectionGroup();
    QGroupBox* BuildMitigationGroup();
    void BindFields();

    void FillLists();
    void LoadSelected();
    // The alert's detected fractions count only for the triggers that look
    // at the stage of a case.
    void EnableAlertFractions();

    void ApplyResponse();

    CFormFields<CResponse> Fields{this};
    CDefinitionCommands<CResponseList> Commands{Host,
                                                this,
                                                &COutbraxDoc::Responses,
                                                {DefinitionKind::Responses, "Response",
                                                 "Selected Response not found internally"}};
    QLineEdit* NewName = nullptr;
    QListWidget* Responses = nullptr;
    QComboBox* AlertTrigger = nullptr;
    QComboBox* DetectionMethod = nullptr;
};
