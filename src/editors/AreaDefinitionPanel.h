#pragma once
// The area editor: creates and deletes the model's areas and edits one at a
// time: its population, the groups that populate it with the area's own
// population fractions and yearly removal and addition rates, and the
// locations it is made of. The totals of the fractions and of the rates
// weighted by them are shown, with a warning beep when the fractions add up
// to more than 1.
//
// Adding, removing and overriding groups and locations change the area at
// once; the population waits for "Apply". Showing or applying an area first
// drops its entries for groups and locations deleted from the model. Every
// change goes through the host, which refuses it while a run is going on and
// otherwise marks the model modified. "New" and "Delete Area" tell the other
// open editors that the areas changed.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "Area.h"
#include "DefinitionCommands.h"
#include "EditorPanel.h"
#include "FormFields.h"

class QComboBox;
class QGroupBox;
class CFieldLimit;
class QLineEdit;
class QListWidget;
class QTableWidget;

class CAreaDefinitionPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit CAreaDefinitionPanel(CEditorHost& host, QWidget* parent = nullptr);

    // Refills the groups or the locations to pick from.
    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills the pickers and the area list, keeping the selected area and
    // group row, and shows the selected area as stored; changes nothing.
    void ReloadAll() override;

private:
    // Sets one value of a group entry from the text of its override field.
    using OverrideSetter = std::function<void(GroupsForAreaItem&, float)>;

    QWidget* BuildAreaColumn();
    QGroupBox* BuildGroupsGroup();
    QWidget* BuildOverrides(QWidget* parent);
    QGroupBox* BuildLocationsGroup();
    void BindFields();

    void FillGroupPicker();
    void FillLocationPicker();
    // The typed name as an area would take it.
    QString TypedName() const;

    // The selected area for adding to it; says why when there is none.
    std::shared_ptr<CArea> AreaToEdit();

    // Shows the selected area, cleaned first, with the row of the group
    // named keptRow selected again.
    void LoadSelectedArea(const QString& keptRow = QString());
    // Shows the selected area as it is, cleaned or not.
    void ShowSelectedArea(const QString& keptRow);
    void CleanArea(CArea& area);

    void ShowGroupRows(const CArea& area);
    // Inserts the entry's row before the first row whose name is not less
    // than its own, ignoring case, so the rows stay in name order.
    void InsertGroupRow(const GroupsForAreaItem& entry);
    void SelectGroupRow(const QString& name);
    // The group name of the selected row, empty when none is selected.
    QString SelectedGroupName() const;
    // The totals of the area's entries; zeros without an area.
    void ShowTotals(const CArea* area);
    void ClearTotals();
    void ShowLocationSet(const CArea& area);

    void ApplyArea();
    void AddGroups(const QStringList& names, bool beepWhenPresent);
    void RemoveGroup();
    // what: the field's label, which names the change.
    void SetOverride(const QString& what, QLineEdit* field, const CFieldLimit& limit, const OverrideSetter& set);
    void AddLocations(const QStringList& names);
    void RemoveLocation();

    QLineEdit* NewName = nullptr;
    QListWidget* Areas = nullptr;
    QLineEdit* Population = nullptr;
    QComboBox* GroupPicker = nullptr;
    QTableWidget* GroupRows = nullptr;
    QLineEdit* FractionTotal = nullptr;
    QLineEdit* RemovalTotal = nullptr;
    QLineEdit* AdditionTotal = nullptr;
    QComboBox* LocationPicker = nullptr;
    QListWidget* LocationSet = nullptr;
    CFormFields<CArea> Fields{this};
    CDefinitionCommands<CAreaList> Commands{
        Host, this, &COutbraxDoc::Areas, {DefinitionKind::Areas, "Area", "Selected area not found internally"}};
};
