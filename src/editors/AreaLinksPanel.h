#pragma once
// The area-linkage editor: for a transport-node location of one area (From),
// the fraction of its hosts that travels each cycle to a transport-node
// location of an area (To, which may be the same). A tree shows every
// linkage of the model; the total sent from the From location is shown,
// with a warning beep when it is above 1.
//
// Choosing in the lists only chooses names; "Set Fraction" changes the From
// location's linkages at once, through the host, which refuses while a run
// is going on and otherwise marks the model modified. The lists reload when
// another editor adds or deletes areas or locations.

#include <QString>

#include "EditorPanel.h"

class LocationsForAreaItem;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

class CAreaLinksPanel : public CEditorPanel {
    Q_OBJECT

public:
    explicit CAreaLinksPanel(CEditorHost& host, QWidget* parent = nullptr);

    void ReloadDefinitions(DefinitionKind kind) override;
    // Refills the lists, keeping what is chosen where it is still there,
    // and shows the chosen linkage, the tree and the total as stored.
    void ReloadAll() override;

private:
    // One column of choices: the areas, the chosen area's transport-node
    // locations, and the texts that keep the names chosen.
    struct Side {
        QListWidget* Areas = nullptr;
        QListWidget* Locations = nullptr;
        QLineEdit* Area = nullptr;
        QLineEdit* Location = nullptr;
    };

    QGroupBox* BuildSide(Side& side, const QString& title, int areasId, int locationsId);
    QGroupBox* BuildLinkageGroup();
    QGroupBox* BuildFractionGroup();

    // Refills the areas of both sides, keeping what was selected.
    void FillAreaLists();
    // Refills the side's locations from its selected area, selecting the
    // entry named selected when one is given.
    void FillLocations(Side& side, const QString& selected = QString());
    void ChooseArea(Side& side);
    void ChooseLocation(Side& side);
    void SetFraction();

    // The location entry named by the side's texts, or none.
    LocationsForAreaItem* ChosenEntry(const Side& side) const;

    // Shows the fraction of the chosen linkage, rebuilds the tree, selects
    // the chosen linkage in it and shows the total from the From location.
    void Refresh();
    void ShowFraction();
    void BuildTree();
    void SelectAndTotal();

    Side From;
    Side To;
    QTreeWidget* Tree = nullptr;
    QLineEdit* Fraction = nullptr;
    QLineEdit* Total = nullptr;
};
