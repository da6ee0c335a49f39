/*
 * Builds the area-linkage editor from two Side columns, a linkage tree and a fraction group.
 * Selecting in a Side's lists only writes names into that Side's read-only texts, and every later
 * lookup goes through those texts via ChosenEntry rather than through the list selections. Each
 * choice and each Set Fraction ends in Refresh. Refresh shows the chosen linkage's fraction,
 * rebuilds the whole tree from the model, then selects the chosen items again and sums the From
 * location's fractions. The tree is thrown away and rebuilt each time, so no tree item outlives
 * one Refresh.
 */
#include "AreaLinksPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AreaLinksEditorIds.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace Id = AreaLinksEditorIds;
using namespace FormControls;

namespace {

// Where a linkage's fraction item keeps the fraction itself, so the total
// adds the stored values rather than their six-decimal texts.
constexpr int FractionRole = Qt::UserRole;

// An entry whose location cannot be got counts as no transport node, so it is left out of both the
// lists and the tree.
bool IsTransportNode(const LocationsForAreaItem& entry)
{
    const auto location = entry.Location.Get();
    return location && location->InterAreaTransport;
}

// Appends a one-column item under parent, which owns it; used for the area, location and
// link-target items.
QTreeWidgetItem* Item(QTreeWidgetItem* parent, const std::string& text)
{
    return new QTreeWidgetItem(parent, QStringList{QString::fromStdString(text)});
}

// The first child of the item with the text, or none.
QTreeWidgetItem* ChildNamed(const QTreeWidgetItem* parent, const QString& text)
{
    // Only the first match is returned, so of two siblings with the same text the later one is
    // never found.
    for (int row = 0; row < parent->childCount(); ++row) {
        if (parent->child(row)->text(0) == text) return parent->child(row);
    }
    return nullptr;
}

// Whether the fraction item's linkage goes to that location of that area:
// its child names the location and the child's child the area.
bool LinksTo(const QTreeWidgetItem* fraction, const QString& area, const QString& location)
{
    const QTreeWidgetItem* locationItem = ChildNamed(fraction, location);
    return locationItem && ChildNamed(locationItem, area);
}

// Selects the item, opening the items above it so that it shows.
void Select(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Expands from the nearest ancestor upwards; a top-level item has no parent and is only
    // selected.
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent()) above->setExpanded(true);
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
}

} // namespace

CAreaLinksPanel::CAreaLinksPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* layout = new QGridLayout(this);
    // Both sides must be built before BuildFractionGroup fills in the same Side's Area and
    // Location texts; the lambdas made in BuildSide use those texts only when a selection changes.
    layout->addWidget(BuildSide(From, "From Area Locations", Id::FromAreas, Id::FromLocations), 0, 0);
    layout->addWidget(BuildSide(To, "To Area Locations", Id::ToAreas, Id::ToLocations), 0, 1);
    layout->addWidget(BuildLinkageGroup(), 1, 0);
    layout->addWidget(BuildFractionGroup(), 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);

    // Nothing is chosen yet, so nothing is selected in the tree.
    FillAreaLists();
    BuildTree();
}

QGroupBox* CAreaLinksPanel::BuildSide(Side& side, const QString& title, int areasId, int locationsId)
{
    QGroupBox* group = Group(this, title);
    side.Areas = NameList(group, areasId);
    side.Locations = NameList(group, locationsId);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel("Areas", group));
    layout->addWidget(side.Areas, 1);
    layout->addWidget(new QLabel("Locations Flagged as Inter-AreaTransport Nodes", group));
    layout->addWidget(side.Locations, 1);

    // side is the panel's own From or To member, so capturing it by reference stays valid as long
    // as the panel lives.
    connect(side.Areas, &QListWidget::itemSelectionChanged, this, [this, &side] { ChooseArea(side); });
    connect(side.Locations, &QListWidget::itemSelectionChanged, this, [this, &side] { ChooseLocation(side); });
    return group;
}

QGroupBox* CAreaLinksPanel::BuildLinkageGroup()
{
    QGroupBox* group = Group(this, "Linkages");
    Tree = FormControls::Tree(group, Id::Linkages);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Tree);
    return group;
}

QGroupBox* CAreaLinksPanel::BuildFractionGroup()
{
    QGroupBox* group = Group(this, "Location Fractionto move ");
    From.Area = ReadOnlyEdit(group, Id::FromArea);
    From.Location = ReadOnlyEdit(group, Id::FromLocation);
    Fraction = Edit(group, Id::Fraction);
    QPushButton* set = Button(group, Id::SetFraction, "Set Fraction");
    To.Area = ReadOnlyEdit(group, Id::ToArea);
    To.Location = ReadOnlyEdit(group, Id::ToLocation);
    Total = ReadOnlyEdit(group, Id::Total);
    auto* note = new QLabel("Note: Population fraction not moved returns to cycle in this area after mixing", group);
    note->setWordWrap(true);

    auto* layout = new QGridLayout(group);
    auto* fraction = new QLabel("Fraction", group);
    fraction->setBuddy(Fraction);
    layout->addWidget(new QLabel("From", group), 0, 0);
    layout->addWidget(From.Area, 0, 1);
    layout->addWidget(From.Location, 0, 2);
    layout->addWidget(fraction, 1, 0);
    layout->addWidget(Fraction, 1, 1);
    layout->addWidget(set, 1, 2);
    layout->addWidget(new QLabel("To", group), 2, 0);
    layout->addWidget(To.Area, 2, 1);
    layout->addWidget(To.Location, 2, 2);
    layout->addWidget(new QLabel("Total from this location", group), 3, 0, 1, 2);
    layout->addWidget(Total, 3, 2);
    layout->addWidget(note, 4, 0, 1, 3);
    layout->setRowStretch(5, 1);

    connect(set, &QPushButton::clicked, this, &CAreaLinksPanel::SetFraction);
    return group;
}

void CAreaLinksPanel::ReloadDefinitions(DefinitionKind kind)
{
    // Only area and location changes can alter what this panel lists; every other kind is ignored.
    if (kind != DefinitionKind::Areas && kind != DefinitionKind::Locations) return;
    if (kind == DefinitionKind::Areas) FillAreaLists();
    // Locations are refilled for either kind, keeping each side's selected location when its area
    // still has it.
    for (Side* side : {&From, &To}) FillLocations(*side, EditorLists::SelectedText(side->Locations));
    Refresh();
}

// Passing Areas refills everything: both area lists, both location lists, and then Refresh.
void CAreaLinksPanel::ReloadAll() { ReloadDefinitions(DefinitionKind::Areas); }

void CAreaLinksPanel::FillAreaLists()
{
    const COutbraxDoc* doc = Host.Model();
    // With no model both lists are emptied; otherwise each keeps its own selection when the name
    // is still present.
    const QStringList names = doc ? EditorLists::NamesOf(doc->Areas) : QStringList();
    for (Side* side : {&From, &To})
        EditorLists::FillNameList(side->Areas, names, EditorLists::SelectedText(side->Areas));
}

void CAreaLinksPanel::FillLocations(Side& side, const QString& selected)
{
    QStringList names;
    const COutbraxDoc* doc = Host.Model();
    const auto area =
        doc ? doc->Areas.FindByName(EditorLists::SelectedText(side.Areas).toStdString()) : nullptr;
    if (area) {
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            if (IsTransportNode(entry)) names.append(QString::fromStdString(entry.Name()));
        }
    }
    EditorLists::FillNameList(side.Locations, names, selected);
}

void CAreaLinksPanel::ChooseArea(Side& side)
{
    const COutbraxDoc* doc = Host.Model();
    const auto area =
        doc ? doc->Areas.FindByName(EditorLists::SelectedText(side.Areas).toStdString()) : nullptr;
    // The texts change only when the selected area exists. The location text is cleared because
    // the old location belonged to the previous area. When no area is found, both texts keep the
    // former choice.
    if (area) {
        side.Area->setText(QString::fromStdString(area->Name));
        side.Location->clear();
    }
    // Called without a name, so no location is selected in the new list.
    FillLocations(side);
    Refresh();
}

void CAreaLinksPanel::ChooseLocation(Side& side)
{
    const COutbraxDoc* doc = Host.Model();
    const QString areaName = EditorLists::SelectedText(side.Areas);
    // The checks run in order: no area selected, area no longer in the model, then a location
    // selection. Deselecting a location leaves the location text as it was.
    if (side.Areas->selectedItems().isEmpty()) {
        CUserDialogs::Current().Tell(this, "An area must be active to edit area. Please select.");
    } else if (!doc || !doc->Areas.FindByName(areaName.toStdString())) {
        CUserDialogs::Current().Tell(this, "Error - Area selected not found internally.");
    } else if (!side.Locations->selectedItems().isEmpty()) {
        side.Location->setText(EditorLists::SelectedText(side.Locations));
    }
    Refresh();
}

LocationsForAreaItem* CAreaLinksPanel::ChosenEntry(const Side& side) const
{
    const COutbraxDoc* doc = Host.Model();
    // Looks up by the texts, so a choice survives the lists being refilled or deselected; an
    // unknown area or location name gives none.
    const auto area = doc ? doc->Areas.FindByName(side.Area->text().toStdString()) : nullptr;
    return area ? area->FindLocationEntry(side.Location->text().toStdString()) : nullptr;
}

// The fraction lies between 0 and 1; a total above 1 only beeps.
void CAreaLinksPanel::SetFraction()
{
    const COutbraxDoc* doc = Host.Model();
    // With no model or no areas, nothing happens but Refresh.
    if (doc && !doc->Areas.IsEmpty()) {
        LocationsForAreaItem* from = ChosenEntry(From);
        // Both entries must exist; the To entry is only checked, because the link is stored on the
        // From entry.
        if (!from || !ChosenEntry(To)) {
            CUserDialogs::Current().Beep();
        } else {
            // A refused fraction stays in its field, to be put right.
            if (!Accepts(CFieldRefusal::Of(Fraction, FieldLimits::Area::LinkFraction))) return;
            const float fraction = RealOf(Fraction->text());
            // For example, choosing North/Dock and South/Port names the change "Set Fraction
            // North/Dock > South/Port".
            const QString change = "Set Fraction " + From.Area->text() + '/' + From.Location->text() + " > " +
                                   To.Area->text() + '/' + To.Location->text();
            // The captured From entry is changed inside the host's change, so the host can refuse
            // it or mark the model modified; either way, Refresh then shows what the model holds.
            Host.ChangeModel(change, [&](COutbraxDoc&) {
                from->SetLink(To.Area->text().toStdString(), To.Location->text().toStdString(), fraction);
            });
        }
    }
    Refresh();
}

void CAreaLinksPanel::Refresh()
{
    // ShowFraction and the tree come first because SelectAndTotal finds items in the freshly built
    // tree by their texts.
    ShowFraction();
    BuildTree();
    SelectAndTotal();
}

void CAreaLinksPanel::ShowFraction()
{
    const LocationsForAreaItem* from = ChosenEntry(From);
    const AreaLocationLinksItem* link =
        from && ChosenEntry(To) ? from->FindLink(To.Area->text().toStdString(), To.Location->text().toStdString())
                                : nullptr;
    // With no linkage between the chosen entries the field is emptied, so a new linkage starts
    // blank.
    Fraction->setText(link ? RealText(link->FractionToSendToThisLink) : QString());
}

// Area, its transport-node locations, each linkage's fraction, and under it
// the location and then the area it sends to.
void CAreaLinksPanel::BuildTree()
{
    // Clearing drops the selection too; SelectAndTotal puts it back.
    Tree->clear();
    const COutbraxDoc* doc = Host.Model();
    if (!doc) return;
    for (const auto& area : doc->Areas) {
        QTreeWidgetItem* areaItem = Item(Tree->invisibleRootItem(), area->Name);
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            if (!IsTransportNode(entry)) continue;
            QTreeWidgetItem* locationItem = Item(areaItem, entry.Name());
            for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
                const float sent = link.FractionToSendToThisLink;
                auto* fraction = new QTreeWidgetItem(locationItem, QStringList{RealText(sent)});
                fraction->setData(0, FractionRole, sent);
                // Each fraction item always gets exactly one location child with one area child
                // under it, which LinksTo and SelectAndTotal rely on.
                Item(Item(fraction, link.LinkLocationName), link.LinkAreaName);
            }
        }
    }
}

// The total adds every linkage of the From location, whatever the To
// choice; the To choice only picks the linkage to select.
void CAreaLinksPanel::SelectAndTotal()
{
    // An empty tree means no model or no areas, so no total is shown.
    if (Tree->topLevelItemCount() == 0) {
        Total->clear();
        return;
    }
    float total = 0.0f;
    // A From choice missing from the tree, such as an empty text, leaves areaItem or locationItem
    // null, and the total shown is then 0.
    QTreeWidgetItem* areaItem = ChildNamed(Tree->invisibleRootItem(), From.Area->text());
    QTreeWidgetItem* locationItem = areaItem ? ChildNamed(areaItem, From.Location->text()) : nullptr;
    QTreeWidgetItem* linkage = nullptr;
    for (int row = 0; locationItem && row < locationItem->childCount(); ++row) {
        QTreeWidgetItem* fraction = locationItem->child(row);
        total += fraction->data(0, FractionRole).toFloat();
        // The first linkage to the To names is the one selected; later duplicates still count
        // towards the total.
        if (!linkage && LinksTo(fraction, To.Area->text(), To.Location->text())) linkage = fraction;
    }
    // Selecting from the top down leaves the deepest found item current and scrolled to.
    for (QTreeWidgetItem* item : {areaItem, locationItem, linkage}) {
        if (item) Select(Tree, item);
    }
    // The chosen linkage is opened down to the area it sends to.
    if (linkage) {
        linkage->setExpanded(true);
        // child(0) is the location item that BuildTree always adds under a fraction, so it exists.
        linkage->child(0)->setExpanded(true);
    }
    Total->setText(RealText(total));
    // For example, linkages of 0.6 and 0.5 give a total of 1.1, which is shown and beeps; nothing
    // is refused.
    if (total > 1.0f) CUserDialogs::Current().Beep();
}
