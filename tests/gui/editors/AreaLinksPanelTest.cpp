// The area-linkage editor: the transport-node locations listed per area, the
// tree of every linkage, the fraction shown for the chosen pair, "Set
// Fraction" replacing a linkage at the end of the list, the total from a
// location and its beep, the selection in the tree, the reloads, the
// modified flag and the guard against changes during a run.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AreaLinksEditorIds.h"
#include "AreaLinksPanel.h"
#include "PanelTest.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = AreaLinksEditorIds;

using Links = std::vector<std::pair<std::string, float>>;

// Transport nodes port and dock, and Home, which is none. Area a has port
// (with a linkage of 0.3 to dock of B) and Home; B has port, dock and Home;
// Inland has only Home.
class AreaLinksPanelTest : public CPanelTest<CAreaLinksPanel> {
protected:
    AreaLinksPanelTest()
    {
        // Only port and dock get InterAreaTransport, so only they appear in the location lists and
        // the tree; Home is in every area but is never listed.
        for (const char* name : {"port", "dock"}) {
            auto location = std::make_shared<CLocation>(name);
            location->InterAreaTransport = true;
            Doc.Locations.AddTail(location);
        }
        Doc.Locations.AddTail(std::make_shared<CLocation>("Home"));
        // B is added before a, so the model order, which the tree follows, is B, a, Inland, while
        // both area lists show a, B, Inland; "a" before "B" is not plain character-code order.
        AddArea("B", {"port", "dock", "Home"});
        // The linkage is written into the model before any form opens, so every test starts with
        // exactly this one linkage.
        AddArea("a", {"port", "Home"}).FindLocationEntry("port")->SetLink("B", "dock", 0.3f);
        AddArea("Inland", {"Home"});
    }

    // Location names are looked up in Doc.Locations, so each must already be added there; the area
    // held by the model is returned so callers can add linkages to it.
    CArea& AddArea(const std::string& name, const std::vector<std::string>& locations)
    {
        CArea& area = Doc.Areas.AddTail(std::make_shared<CArea>(name));
        for (const std::string& location : locations) area.AddLocationEntry(Doc.Locations.FindByName(location));
        return area;
    }

    QTreeWidget* Tree() { return Control<QTreeWidget>(Id::Linkages); }

    // A default QString is null, so leaving out the location chooses only the area; an empty
    // non-null string would still be passed to SelectIn.
    void ChooseFrom(const QString& area, const QString& location = QString())
    {
        SelectIn(Id::FromAreas, area);
        if (!location.isNull()) SelectIn(Id::FromLocations, location);
    }

    void ChooseTo(const QString& area, const QString& location = QString())
    {
        SelectIn(Id::ToAreas, area);
        if (!location.isNull()) SelectIn(Id::ToLocations, location);
    }

    // The text is read only when the button is clicked, so checking and storing both happen on the
    // click.
    void SetFraction(const QString& typed)
    {
        Control<QLineEdit>(Id::Fraction)->setText(typed);
        Control<QPushButton>(Id::SetFraction)->click();
    }

    // The tree, one line per item, indented by two blanks per level.
    QStringList TreeLines()
    {
        QStringList lines;
        // A std::function lets the lambda call itself. The tree nests area, location, fraction,
        // target location, target area, so a target area sits four levels down, as in "        B".
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
            for (int row = 0; row < item->childCount(); ++row) {
                lines.append(QString(depth * 2, ' ') + item->child(row)->text(0));
                walk(item->child(row), depth + 1);
            }
        };
        walk(Tree()->invisibleRootItem(), 0);
        return lines;
    }

    // The linkages of an area's location: target location and fraction, in order.
    Links LinksOf(const std::string& area, const std::string& location)
    {
        Links links;
        // Both lookups are dereferenced unchecked, so the area and location must exist; entries
        // keep list order so tests can see where a replaced linkage ends up.
        for (const AreaLocationLinksItem& link :
             Doc.Areas.FindByName(area)->FindLocationEntry(location)->AreaLocationLinks)
            links.emplace_back(link.LinkAreaName + "/" + link.LinkLocationName, link.FractionToSendToThisLink);
        return links;
    }

};

TEST_F(AreaLinksPanelTest, OpensWithTheAreasAndTheTreeOfEveryLinkageAndNothingChosen)
{
    for (int id : {Id::FromAreas, Id::ToAreas}) {
        EXPECT_EQ(Entries(id), (QStringList{"a", "B", "Inland"}));
        EXPECT_TRUE(Control<QListWidget>(id)->selectedItems().isEmpty());
    }
    EXPECT_TRUE(Entries(Id::FromLocations).isEmpty());
    EXPECT_TRUE(Entries(Id::ToLocations).isEmpty());
    // Areas in model order; only transport nodes; an area without any has no items below it.
    EXPECT_EQ(TreeLines(), (QStringList{"B", "  port", "  dock", "a", "  port", "    0.300000", "      dock",
                                        "        B", "Inland"}));
    EXPECT_EQ(Tree()->currentItem(), nullptr);
    // Streaming id names the failing control; every text field, the total included, starts empty.
    for (int id : {Id::FromArea, Id::FromLocation, Id::ToArea, Id::ToLocation, Id::Fraction, Id::Total})
        EXPECT_EQ(Text(id), "") << id;
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_EQ(Dialogs.Beeps, 0);
}

TEST_F(AreaLinksPanelTest, AnAreaListsOnlyItsTransportNodes)
{
    struct Case {
        const char* Area;
        QStringList Locations;
    };
    // B's nodes list as dock, port although added port, dock, so the location lists are sorted;
    // Inland lists nothing.
    const std::vector<Case> cases{
        {"a", {"port"}},
        {"B", {"dock", "port"}},
        {"Inland", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Area);
        ChooseFrom(c.Area);
        ChooseTo(c.Area);
        EXPECT_EQ(Entries(Id::FromLocations), c.Locations);
        EXPECT_EQ(Entries(Id::ToLocations), c.Locations);
        EXPECT_EQ(Text(Id::FromArea), c.Area);
        EXPECT_EQ(Text(Id::ToArea), c.Area);
    }
}

TEST_F(AreaLinksPanelTest, TheFractionOfTheChosenPairIsShownAndANewFromAreaEmptiesIt)
{
    ChooseFrom("a", "port");
    ChooseTo("B", "dock");
    EXPECT_EQ(Text(Id::FromLocation), "port");
    EXPECT_EQ(Text(Id::ToLocation), "dock");
    // The fraction is shown with "%f", six decimals, only while the From location has a linkage to
    // exactly the To pair.
    EXPECT_EQ(Text(Id::Fraction), "0.300000");

    // B's port has no linkage from a's port, so the field empties instead of keeping 0.300000.
    ChooseTo("B", "port");
    EXPECT_EQ(Text(Id::Fraction), "");
    ChooseTo("B", "dock");
    EXPECT_EQ(Text(Id::Fraction), "0.300000");

    // A new From area clears the From location and the fraction, while the To side keeps both its
    // choices.
    ChooseFrom("B");
    EXPECT_EQ(Text(Id::FromArea), "B");
    EXPECT_EQ(Text(Id::FromLocation), "");
    EXPECT_EQ(Text(Id::Fraction), "");
    EXPECT_EQ(Text(Id::ToArea), "B");
    EXPECT_EQ(Text(Id::ToLocation), "dock");
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(AreaLinksPanelTest, SetFractionReplacesTheLinkageAtTheEndOfTheList)
{
    struct Case {
        const char* Typed;
        float Stored;
        const char* Total;
        const char* Told = nullptr;
    };
    // Neither 0 nor a total above 1 is refused; a fraction outside 0 to 1,
    // or no number, is, and the linkages stay as they were.
    const std::vector<Case> cases{
        {"0.2", 0.2f, "0.300000"},
        {"0", 0.0f, "0.100000"},
        {"1", 1.0f, "1.100000"},
        {"1.5", 0.3f, nullptr, "Fraction to move must lie between 0 and 1"},
        {"none", 0.3f, nullptr, "Fraction to move must be a number"},
    };
    // This puts B/port 0.1 after the constructor's B/dock 0.3, so a replaced dock linkage can be
    // seen moving behind port.
    Doc.Areas.FindByName("a")->FindLocationEntry("port")->SetLink("B", "port", 0.1f);
    ChooseFrom("a", "port");
    ChooseTo("B", "dock");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Doc.ClearModified();
        Dialogs.Questions.clear();
        // With "0.2" the list becomes port 0.1, dock 0.2 and the total 0.1 + 0.2 = 0.3; "1" gives
        // 1.1 and is stored without a message.
        SetFraction(c.Typed);
        EXPECT_EQ(Dialogs.Texts(), c.Told ? std::vector<QString>{c.Told} : std::vector<QString>{});
        if (c.Told) {
            EXPECT_EQ(LinksOf("a", "port"), (Links{{"B/dock", c.Stored}, {"B/port", 0.1f}}));
            // On refusal the field keeps the typed text and the list, order included, is
            // untouched.
            EXPECT_EQ(Text(Id::Fraction), c.Typed);
        } else {
            EXPECT_EQ(LinksOf("a", "port"), (Links{{"B/port", 0.1f}, {"B/dock", c.Stored}}));
            // After storing, the field is rewritten from the stored float, so "1" shows as
            // "1.000000".
            EXPECT_EQ(Text(Id::Fraction), QString::asprintf("%f", static_cast<double>(c.Stored)));
            EXPECT_EQ(Text(Id::Total), c.Total);
        }
        // The flag is cleared before each case, so only that case's stored change can set it.
        EXPECT_EQ(Doc.IsModified(), c.Told == nullptr);
        // Set the other way round for the next case, so the replaced linkage was first.
        Doc.Areas.FindByName("a")->FindLocationEntry("port")->SetLink("B", "dock", 0.3f);
        Doc.Areas.FindByName("a")->FindLocationEntry("port")->SetLink("B", "port", 0.1f);
    }
    // Refused input is reported by message only; the host's refusal count stays at 0.
    EXPECT_EQ(Host.Refusals, 0);
}

TEST_F(AreaLinksPanelTest, TheTotalAddsEveryLinkageOfTheFromLocationAndBeepsAboveOne)
{
    struct Case {
        const char* Name;
        std::vector<float> Fractions;
        const char* Total;
        int Beeps;
    };
    const std::vector<Case> cases{
        {"none", {}, "0.000000", 0},
        {"one", {0.3f}, "0.300000", 0},
        {"exactly one", {0.25f, 0.75f}, "1.000000", 0},
        {"above one", {0.7f, 0.5f}, "1.200000", 1},
    };
    const std::vector<std::string> targets{"dock", "port"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        LocationsForAreaItem* port = Doc.Areas.FindByName("a")->FindLocationEntry("port");
        port->AreaLocationLinks.clear();
        for (std::size_t i = 0; i < c.Fractions.size(); ++i) port->SetLink("B", targets[i], c.Fractions[i]);
        // Reset after the setup, so only a beep from the From choice is counted.
        Dialogs.Beeps = 0;
        ChooseFrom("a", "port");
        // 0.25 and 0.75 are exact in binary, so they sum to exactly 1.0 with no beep; 0.7 + 0.5
        // shows 1.200000 and beeps once, so only a total above one beeps.
        EXPECT_EQ(Text(Id::Total), c.Total);
        EXPECT_EQ(Dialogs.Beeps, c.Beeps);
        // The To choice, with or without a linkage, leaves the total as it is.
        ChooseTo("Inland");
        EXPECT_EQ(Text(Id::Total), c.Total);
        ChooseTo("B", "port");
        EXPECT_EQ(Text(Id::Total), c.Total);
    }
}

TEST_F(AreaLinksPanelTest, ALinkageFromALocationToItselfIsAccepted)
{
    ChooseFrom("B", "port");
    ChooseTo("B", "port");
    SetFraction("0.4");
    EXPECT_EQ(LinksOf("B", "port"), (Links{{"B/port", 0.4f}}));
    // The new linkage shows at once under B's port, before B's dock.
    EXPECT_EQ(TreeLines().mid(0, 6), (QStringList{"B", "  port", "    0.400000", "      port", "        B", "  dock"}));
    EXPECT_EQ(Dialogs.Beeps, 0);
}

TEST_F(AreaLinksPanelTest, SetFractionWithoutBothEndsFoundBeepsAndChangesNothing)
{
    struct Case {
        const char* Name;
        std::function<void()> Choose;
    };
    const std::vector<Case> cases{
        {"no To chosen", [&] { ChooseFrom("a", "port"); }},
        {"no From location chosen",
         [&] {
             ChooseFrom("a");
             ChooseTo("B", "dock");
         }},
        {"the To area deleted behind the form",
         [&] {
             ChooseFrom("a", "port");
             ChooseTo("B", "dock");
             Doc.Areas.RemoveRecord(Doc.Areas.FindByName("B").get());
         }},
        {"the From location taken out of its area behind the form",
         [&] {
             ChooseFrom("B", "dock");
             ChooseTo("a", "port");
             CArea& b = *Doc.Areas.FindByName("B");
             b.RemoveLocationEntry(b.FindLocationEntry("dock"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForm();
        // One case deletes B and another takes dock out of B, so the areas are rebuilt for each
        // case; Inland is left out.
        Doc.Areas.Clear();
        AddArea("B", {"port", "dock", "Home"});
        AddArea("a", {"port", "Home"}).FindLocationEntry("port")->SetLink("B", "dock", 0.3f);
        c.Choose();
        // Reset after the choices, so the one expected beep comes from Set Fraction.
        Dialogs.Beeps = 0;
        SetFraction("0.9");
        EXPECT_EQ(Dialogs.Beeps, 1);
        EXPECT_EQ(LinksOf("a", "port"), (Links{{"B/dock", 0.3f}}));
        // B is gone in the deleted-area case, and LinksOf would dereference the missing area.
        if (Doc.Areas.FindByName("B")) {
            EXPECT_TRUE(LinksOf("B", "port").empty());
        }
        EXPECT_FALSE(Doc.IsModified());
        EXPECT_TRUE(Dialogs.Questions.empty());
    }
}

TEST_F(AreaLinksPanelTest, TheChosenLinkageIsSelectedInTheTree)
{
    struct Case {
        const char* Name;
        QString ToLocation;
        QString Current;
        QString Parent;
    };
    const std::vector<Case> cases{
        {"a linkage to the pair", "dock", "0.300000", "port"},
        {"no linkage to the pair: the From location", "port", "port", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChooseFrom("a", "port");
        ChooseTo("B", c.ToLocation);
        // With a linkage to the pair, its fraction item is current under the From location;
        // without one, the From location item is current under its area.
        const QTreeWidgetItem* current = Tree()->currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->text(0), c.Current);
        ASSERT_NE(current->parent(), nullptr);
        EXPECT_EQ(current->parent()->text(0), c.Parent);
        EXPECT_TRUE(current->parent()->isExpanded());
    }
    // The selected linkage shows where it goes.
    ChooseTo("B", "dock");
    // The linkage and its target location are both expanded, so the target area below them is
    // visible.
    EXPECT_TRUE(Tree()->currentItem()->isExpanded());
    EXPECT_TRUE(Tree()->currentItem()->child(0)->isExpanded());
}

TEST_F(AreaLinksPanelTest, ChoosingALocationOfAnAreaDeletedBehindTheFormSaysSo)
{
    ChooseFrom("B");
    Doc.Areas.RemoveRecord(Doc.Areas.FindByName("B").get());
    // B still shows in the form after deletion, so its port can be picked, but the lookup by name
    // fails.
    SelectIn(Id::FromLocations, "port");
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Error - Area selected not found internally."});
    EXPECT_EQ(Text(Id::FromLocation), "");
}

TEST_F(AreaLinksPanelTest, ReloadsRefillTheListsKeepingTheChoicesAndRebuildTheTree)
{
    ChooseFrom("a", "port");
    ChooseTo("B", "dock");
    // Coast and a's new dock entry are added behind the open form, so only the reloads below can
    // show them.
    CArea& coast = AddArea("Coast", {"dock"});
    coast.FindLocationEntry("dock")->SetLink("a", "port", 0.2f);
    Doc.Areas.FindByName("a")->AddLocationEntry(Doc.Locations.FindByName("dock"));

    // A Groups reload changes neither the lists nor the tree: three areas, three top-level items.
    Form().ReloadDefinitions(DefinitionKind::Groups);
    EXPECT_EQ(Entries(Id::FromAreas).size(), 3);
    EXPECT_EQ(Tree()->topLevelItemCount(), 3);

    Form().ReloadDefinitions(DefinitionKind::Locations);
    // A Locations reload refills the chosen area's locations, now dock and port, but not the area
    // list.
    EXPECT_EQ(Entries(Id::FromLocations), (QStringList{"dock", "port"}));
    EXPECT_EQ(Entries(Id::FromAreas).size(), 3);

    // An Areas reload refills all four lists and selects the earlier choices again by their text.
    Form().ReloadDefinitions(DefinitionKind::Areas);
    for (int id : {Id::FromAreas, Id::ToAreas})
        EXPECT_EQ(Entries(id), (QStringList{"a", "B", "Coast", "Inland"}));
    EXPECT_EQ(Control<QListWidget>(Id::FromAreas)->selectedItems().first()->text(), "a");
    EXPECT_EQ(Control<QListWidget>(Id::ToAreas)->selectedItems().first()->text(), "B");
    EXPECT_EQ(Control<QListWidget>(Id::FromLocations)->selectedItems().first()->text(), "port");
    EXPECT_EQ(Control<QListWidget>(Id::ToLocations)->selectedItems().first()->text(), "dock");
    // Skipping ten lines passes B (3), a (6, its new dock without linkages) and Inland (1); Coast
    // comes last in model order.
    EXPECT_EQ(TreeLines().mid(10), (QStringList{"Coast", "  dock", "    0.200000", "      port", "        a"}));
    // The pair a/port to B/dock stays chosen, so its fraction is shown and its item is current
    // again.
    EXPECT_EQ(Text(Id::Fraction), "0.300000");
    EXPECT_EQ(Tree()->currentItem()->text(0), "0.300000");
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(AreaLinksPanelTest, NothingChangesWhileTheModelMayNotChange)
{
    ChooseFrom("a", "port");
    ChooseTo("B", "dock");
    // With MayChange false the host refuses the change once and nothing is stored.
    Host.MayChange = false;
    SetFraction("0.8");
    EXPECT_EQ(Host.Refusals, 1);
    EXPECT_EQ(LinksOf("a", "port"), (Links{{"B/dock", 0.3f}}));
    // The field returns to the stored 0.300000 instead of keeping the typed 0.8.
    EXPECT_EQ(Text(Id::Fraction), "0.300000");
    EXPECT_FALSE(Doc.IsModified());
}

} // namespace
