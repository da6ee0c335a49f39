#pragma once
// The disease editor: creates and deletes the model's diseases, shows the
// chosen disease's fields and writes them back with "Apply", and previews
// the decline of immunity after recovery, whose exponent is set with a
// slider.
//
// The form's controls hold the field values as text between loading a
// disease and applying it; choosing another disease discards what was not
// applied. New, Delete and Apply are the only changes to the model; each
// marks it modified and none is made while the host says the model may not
// change. New and Delete tell the other editors that the diseases changed.

#include <QString>
#include <memory>
#include <optional>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"

class CImmunityCurvePicture;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;

class DiseaseDefinitionPanel : public CEditorPanel {
    Q_OBJECT
public:
    explicit DiseaseDefinitionPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refills the disease list, keeping the selection, and shows the
    // selected disease as stored.
    void ReloadAll() override;

    // The name of the selected entry of the disease list, empty when none.
    QString SelectedDiseaseName() const;
    // The exponent of the immunity curve as the preview holds it; Apply
    // writes it to the disease.
    float CurveExponent() const { return Exponent; }

private:
    QWidget* BuildSelection();
    QWidget* BuildDefinition();
    QWidget* BuildContacts();
    QWidget* BuildImmunity();
    QWidget* BuildCurve(QWidget* parent);
    void BindFields();

    void FillLists();
    void LoadSelected();

    // Makes the preview fit the immunity type chosen in "Type".
    void SetUpPreview(int type);
    void TypeChosen();
    void SliderMoved();
    // The exponent and its label from the slider's position.
    void TakeSliderExponent();
    // Moves the slider without counting it as a movement of the user's.
    void PlaceSlider(int position, bool enabled);
    void ClearCurveLabels();
    void RedrawPicture();

    CFormFields<CDisease> Fields{this};
    CDefinitionCommands<CDiseaseList> Commands{Host,
                                               this,
                                               &COutbraxDoc::Diseases,
                                               {DefinitionKind::Diseases, "Disease",
                                                "Selected disease not found internally"}};
    QLineEdit* NewName = nullptr;
    QListWidget* Diseases = nullptr;
    QComboBox* TypeList = nullptr;
    QSlider* ExponentSlider = nullptr;
    QLabel* Equation = nullptr;
    QLabel* ExponentLabel = nullptr;
    CImmunityCurvePicture* Picture = nullptr;

    // The immunity type last taken from "Type" (none before the first)
    // and the exponent of the curve.
    std::optional<int> CurveType;
    float Exponent = 0.0f;
};
