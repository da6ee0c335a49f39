#pragma once
// The vector editor: creates and deletes the model's vectors and sets, for
// the selected one, its disease, how many cycles it acts and after what
// delay, and the area-location pairs where it forces infections, each with
// a count or a fraction of the hosts present per cycle. A tree shows every
// vector with its settings and pairs.
//
// There is no "Apply": each control changes the selected vector at once,
// through the host, which refuses while a run is going on and otherwise
// marks the model modified. The pair that the value controls act on is the
// area chosen in the areas list and the location chosen in its locations
// list; the arrows add that pair to the vector and take it out. New and
// Delete tell the other editors that the vectors changed.

#include <QString>
#include <memory>

#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"
#include "Vector.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CVectorPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit CVectorPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Diseases: refills the disease list. Areas: refills the areas list
    // with none chosen. Locations: refills the chosen area's locations.
    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills every list, keeping what is chosen where it is still there,
    // and shows the selected vector, its chosen pair and the tree as stored.
    void ReloadAll() override;

private:
    QWidget* BuildVectorColumn();
    QGroupBox* BuildApplicationGroup(QWidget* parent);
    QWidget* BuildPairColumn();
    QWidget* BuildArrowRow(QWidget* parent);
    QGroupBox* BuildValueGroup(QWidget* parent);
    void BindFields();

    void FillDiseaseList();
    void FillAreaList(const QString& selected = QString());
    // The names of the chosen area's locations that are still in the model.
    void FillLocationList(const QString& selected = QString());

    // The vector of the selected entry, or none.
    std::shared_ptr<CVector> SelectedVector() const;
    // The vector's pair for the chosen area and location when both are
    // chosen, else none.
    VectorAreaLocationsItem* ChosenPair(CVector& vector) const;

    void LoadSelected();
    void ShowDisease(const CVector& vector);
    // Shows the chosen pair's values and lets them be edited when the
    // vector has the pair and its area and location are in the model.
    void ShowChosenPair(CVector& vector);
    void EnablePairControls(bool enabled);
    // Enables the value edit of the checked radio button.
    void EnableValueEdits();
    void BuildTree();

    void DiseasePicked(int position);
    void ContinuousClicked(bool checked);
    void SetCycles();
    void AreaChosen();
    void LocationChosen();
    void AddPair();
    void RemovePair();
    void SetPair();
    void TreeItemClicked(QTreeWidgetItem* item);
    // Chooses the entry of the name in the list quietly; none when absent.
    static void Choose(QListWidget* list, const QString& name);

    CFormFields<CVector> VectorFields{this};
    CDefinitionCommands<CVectorList> Commands{
        Host, this, &COutbraxDoc::Vectors, {DefinitionKind::Vectors, "Vector", "Selected Vector not found internally"}};
    CFormFields<VectorAreaLocationsItem> PairFields{this};
    QLineEdit* NewName = nullptr;
    QListWidget* Vectors = nullptr;
    QComboBox* Diseases = nullptr;
    QLineEdit* Cycles = nullptr;
    QCheckBox* Continuous = nullptr;
    QTreeWidget* Tree = nullptr;
    QListWidget* Areas = nullptr;
    QListWidget* Locations = nullptr;
    QRadioButton* CountChoice = nullptr;
    QRadioButton* RateChoice = nullptr;
    QLineEdit* Count = nullptr;
    QLineEdit* Rate = nullptr;
};
