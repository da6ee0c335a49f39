#pragma once
// The location editor: creates and deletes the model's locations and edits
// one at a time: its cells, whether it is a transport node between areas,
// the groups it draws hosts from, up to five contact routes with their
// frequencies, and the skew K of the contact distribution, shown as a curve.
//
// Edits stay in the form until "Apply" (or "New", which applies first);
// picking or removing a group to draw from changes the location at once.
// Every change goes through the host, so none is made while a run is going.

#include <array>
#include <memory>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"
#include "Location.h"

class CContactDistributionPicture;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;

class LocationDefinitionPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit LocationDefinitionPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refills the groups to pick from when the group editor adds or deletes groups.
    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills the groups to pick from and the location list, keeping the
    // selection, and shows the selected location as stored.
    void ReloadAll() override;

private:
    QWidget* BuildLocationColumn();
    QGroupBox* BuildGeneralGroup();
    QGroupBox* BuildDrawGroup();
    QGroupBox* BuildContactGroup();
    QGroupBox* BuildDistributionGroup();
    QWidget* BuildFormula();
    void BindFields();

    void FillGroupsList();
    void LoadForm();

    bool ApplyLocation();
    void NewLocation();
    void AddDrawGroup(const QString& groupName);
    void RemoveDrawGroup();

    // Applies the cell texts, holding a transport node to one cell.
    void ApplyCells(CLocation& location);
    void LoadContacts(const CLocation& location);
    void ApplyContacts(CLocation& location);
    void ClearContacts();
    // Adds the route at a row's list position to the bit set.
    int XlateContactFrom(int position, int bits);

    void ShowSkew(float skew);
    void MoveSkewSlider(int position);
    void SkewSliderMoved(int position);
    void UpdateFormula();
    void PlaceSquares();

    CFormFields<CLocation> Fields{this};
    CDefinitionCommands<CLocationsList> Commands{Host,
                                                 this,
                                                 &COutbraxDoc::Locations,
                                                 {DefinitionKind::Locations, "Location",
                                                  "Selected location not found internally"}};
    // The skew the form shows and applies: the loaded location's, or the slider's.
    float Skew = 3.0f;

    QLineEdit* NewName = nullptr;
    QListWidget* LocationList = nullptr;
    QLineEdit* CellCount = nullptr;
    QLineEdit* HumansAverage = nullptr;
    QLineEdit* HumansMax = nullptr;
    QComboBox* GroupPicker = nullptr;
    QListWidget* DrawGroups = nullptr;
    std::array<QComboBox*, CLocation::ContactSlots> ContactRows{};
    std::array<QLineEdit*, CLocation::ContactSlots> Frequencies{};
    CContactDistributionPicture* Picture = nullptr;
    QSlider* SkewSlider = nullptr;
    QLabel* Formula = nullptr;
    std::array<QLabel*, 3> Squares{};
};
