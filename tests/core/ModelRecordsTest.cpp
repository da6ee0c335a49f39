/*
 * Tests the model's record types: the values a new record starts with, lookup and removal in the
 * record lists, and the references that area, group and configuration entries keep to records in
 * those lists. Lists own records through shared pointers, and entries hold references that are
 * checked against a list with IsIn and against any remaining owner with IsSet. The cleaning calls
 * on areas and configurations rely on those checks to drop entries whose record has left its list.
 * Each test builds its own records, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "ContactType.h"
#include "OutbraxDoc.h"

namespace {

TEST(ModelRecords, NewRecordsHaveTheirDefaults)
{
    const CDisease disease("d");
    EXPECT_EQ(disease.ProdromalPeriodInfectFraction, 0.5f);
    EXPECT_EQ(disease.ManifestationPeriodInfectFraction, 1.0f);
    EXPECT_EQ(disease.ImmuneAsymptoticExponent, 6.0f);
    EXPECT_EQ(disease.IncubationPeriodInfectFraction, 0.0f);
    EXPECT_EQ(disease.ContactFoodMucosa, 0.0f);

    const CGroup group("g");
    EXPECT_EQ(group.Susceptibility, 1.0f);
    EXPECT_EQ(group.RemovalRate, 0.0087f);
    EXPECT_EQ(group.AdditionRate, 0.00141f);
    EXPECT_FALSE(group.UseContacts);
    EXPECT_EQ(group.GetPopulationFraction(), 0.0f);
    // Every contact route starts at zero even though the group-wide Susceptibility starts at 1.
    for (int t = ContactType::First; t <= ContactType::Last; ++t) EXPECT_EQ(group.ContactSusceptibility.Get(t), 0.0f);

    const CLocation location("l");
    EXPECT_EQ(location.CellCount(), 1);
    EXPECT_EQ(location.HumansAveragePerCell(), 1);
    EXPECT_EQ(location.HumansMaxPerCell(), 1);
    EXPECT_FALSE(location.InterAreaTransport);
    EXPECT_EQ(location.RandomExchangeCellFraction, 0.0001f);
    EXPECT_EQ(location.RandomGroupDrawFraction, 0.00001f);
    EXPECT_EQ(location.Cauchy_K_Skew, 3.0f);

    const CVector vector("v");
    EXPECT_EQ(vector.IDAR_NumberOfCyclesToOperate, 1);
    EXPECT_EQ(vector.NumberOfCyclesToDelay, 0);

    const CResponse response("r");
    EXPECT_EQ(response.AlertOccurrences, 1);
    EXPECT_EQ(response.AlertDetectProbability, 1.0f);
    EXPECT_EQ(response.eAlertType, 0);

    const CRunConfiguration config("c");
    EXPECT_EQ(config.DisplayInterval, 1);
    EXPECT_EQ(config.NumberOfCyclesForRun, 1000);
    EXPECT_EQ(config.NumberOfCyclesPerDay, 3);
    EXPECT_TRUE(config.ShowPanel);
    EXPECT_TRUE(config.WriteFiles);
    for (bool shown : config.ChartSeries) EXPECT_TRUE(shown);
}

// The second "Flu" is added at the head, so lookup returns it before the one added first; the
// match is case-sensitive and does not trim spaces.
TEST(ModelRecords, FindByNameIsExactAndFirstFromTheHead)
{
    CDiseaseList list;
    list.AddTail(std::make_shared<CDisease>("Flu"));
    auto second = std::make_shared<CDisease>("Flu");
    list.AddHead(second);
    EXPECT_EQ(list.FindByName("Flu"), second);
    EXPECT_EQ(list.FindByName("flu"), nullptr);
    EXPECT_EQ(list.FindByName("Flu "), nullptr);

    CAreaList areas;
    areas.AddTail(std::make_shared<CArea>(""));
    // A record whose name is empty is not found by looking up the empty name.
    EXPECT_EQ(areas.FindByName(""), nullptr);
}

TEST(ModelRecords, RemoveRecordOnlyRemovesItsOwnRecords)
{
    CGroupsList list;
    auto kept = std::make_shared<CGroup>("kept");
    list.AddTail(kept);
    CGroup stranger("kept");
    // Removal goes by identity, not by name: a record with the same name that the list does not
    // hold is refused and the count stays at 1. Removing the same record twice gives false the
    // second time.
    EXPECT_FALSE(list.RemoveRecord(&stranger));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.RemoveRecord(kept.get()));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(list.RemoveRecord(kept.get()));
}

// A reference to a removed record must never be taken for a reference to a
// new record, even when the new one is built where the old one was.
TEST(ModelRecords, IdentitySurvivesAddressReuse)
{
    CGroupsList groups;
    MovementCycleItem step;
    {
        auto group = std::make_shared<CGroup>("children");
        groups.AddTail(group);
        // The entry is built while the group is in the list, so its reference is a member until
        // the group is removed.
        GroupsForAreaItem entry(group);
        step.Location.Name = "unused";
        EXPECT_TRUE(entry.Group.IsIn(groups));
        groups.RemoveRecord(group.get());
        EXPECT_FALSE(entry.Group.IsIn(groups));
    }
    CArea area("town");
    {
        auto removed = std::make_shared<CGroup>("old");
        groups.AddTail(removed);
        area.AddGroupEntry(removed);
        groups.RemoveRecord(removed.get());
    }
    // Many new groups; one of them may well take the removed group's memory.
    for (int i = 0; i < 64; ++i) groups.AddTail(std::make_shared<CGroup>("new"));
    // Once no owner remains, the entry's reference is neither in the list nor set, even if a new
    // group now sits at the old address. It still answers with the name it last had.
    EXPECT_FALSE(area.GroupsForArea.front().Group.IsIn(groups));
    EXPECT_FALSE(area.GroupsForArea.front().Group.IsSet());
    EXPECT_EQ(area.GroupsForArea.front().Name(), "old");
}

TEST(ModelRecords, ARemovedRecordKeptAliveElsewhereIsNotAMember)
{
    CLocationsList locations;
    auto home = std::make_shared<CLocation>("home");
    locations.AddTail(home);
    CRecordRef<CLocation> reference(home);
    locations.RemoveRecord(home.get());
    // Something (a run) still holds the location: it is readable but gone.
    EXPECT_TRUE(reference.IsSet());
    EXPECT_FALSE(reference.IsIn(locations));
}

TEST(ModelRecords, AreaNamesLoseCommasAndSemicolons)
{
    struct Case {
        std::string Given;
        std::string Stored;
    };
    // Each comma and each semicolon becomes one space, so "North, South" keeps its own space and
    // gains a second one.
    const Case cases[] = {{"a,b;c", "a b c"}, {"North, South", "North  South"}, {"plain", "plain"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CArea(c.Given).Name, c.Stored);
        EXPECT_EQ(AreaLocationLinksItem(c.Given, "x,y", 0.5f).LinkAreaName, c.Stored);
        EXPECT_EQ(ConfigAreaItem(c.Given).Name, c.Stored);
        EXPECT_EQ(VectorAreaLocationsItem(c.Given, "loc,1").VectorAreaName, c.Stored);
    }
    // Only the area name is rewritten; the location name keeps its comma.
    EXPECT_EQ(VectorAreaLocationsItem("a", "loc,1").VectorLocationName, "loc,1");
}

TEST(ModelRecords, PopulationFractionsAboveOneAreRefused)
{
    struct Case {
        float Value;
        bool Accepted;
    };
    // Only values above 1 are refused: 1, 0 and even -0.5 are accepted. A refused value leaves the
    // earlier 0.25 in place.
    const Case cases[] = {{1.0f, true}, {0.0f, true}, {1.01f, false}, {1.5f, false}, {-0.5f, true}};
    for (const Case& c : cases) {
        CGroup group("g");
        ASSERT_TRUE(group.SetPopulationFraction(0.25f));
        EXPECT_EQ(group.SetPopulationFraction(c.Value), c.Accepted) << c.Value;
        EXPECT_EQ(group.GetPopulationFraction(), c.Accepted ? c.Value : 0.25f);

        GroupsForAreaItem entry(std::make_shared<CGroup>("g"));
        ASSERT_TRUE(entry.SetPopulationFraction(0.25f));
        EXPECT_EQ(entry.SetPopulationFraction(c.Value), c.Accepted) << c.Value;
        EXPECT_EQ(entry.GetPopulationFraction(), c.Accepted ? c.Value : 0.25f);
    }
    // A double just above 1 that rounds to 1 in single precision is accepted.
    CGroup group("g");
    // 1.00000001 converts to exactly 1.0f, so it is not above 1.
    EXPECT_TRUE(group.SetPopulationFraction(static_cast<float>(1.00000001)));
}

TEST(ModelRecords, GroupEntryCopiesTheGroupOnce)
{
    auto group = std::make_shared<CGroup>("g");
    group->SetPopulationFraction(0.25f);
    group->RemovalRate = 0.01f;
    // The entry takes its fraction and rates from the group when it is built, so the later changes
    // to the group do not reach it.
    GroupsForAreaItem entry(group);
    group->SetPopulationFraction(0.5f);
    group->RemovalRate = 0.5f;
    EXPECT_EQ(entry.GetPopulationFraction(), 0.25f);
    EXPECT_EQ(entry.RemovalRate, 0.01f);
    EXPECT_EQ(entry.AdditionRate, 0.00141f);
}

TEST(ModelRecords, SusceptibilityFollowsUseContacts)
{
    CGroup group("g");
    group.Susceptibility = 0.7f;
    group.ContactSusceptibility.Set(ContactType::Sex, 0.2f);
    // With UseContacts off, every route reports the group-wide 0.7 and the 0.2 set for Sex is
    // ignored.
    for (int t = ContactType::First; t <= ContactType::Last; ++t) EXPECT_EQ(group.SusceptibilityFor(t), 0.7f);
    group.UseContacts = true;
    EXPECT_EQ(group.SusceptibilityFor(ContactType::Sex), 0.2f);
    // With UseContacts on, each route reports its own value, and a route never set (Food) gives 0.
    EXPECT_EQ(group.SusceptibilityFor(ContactType::Food), 0.0f);
}

TEST(ModelRecords, ContactSlotsTakeTheLowestBitsFirst)
{
    using Slots = std::array<int, 5>;
    struct Case {
        int Bits;
        Slots Types;
    };
    // Set bits fill the five slots from the lowest bit up, and unused slots stay 0. For example, 5
    // (bits 0 and 2) gives BloodStick then Sex, and 255 collapses to the single type All.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}},
        {5, {ContactType::BloodStick, ContactType::Sex, 0, 0, 0}},
        {255, {ContactType::All, 0, 0, 0, 0}},
        {32 + 16, {ContactType::CloseAirborne, ContactType::CasualAirborne, 0, 0, 0}},
        // Seven routes: the two highest are not used by any slot.
        {254, {2, 3, 4, 5, 6}},
        {128, {ContactType::Food, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(CLocation::ContactSlotTypes(c.Bits), c.Types) << c.Bits;

    // NextContactType returns the lowest route and clears its bits: 6 gives BloodOralMucosal and
    // leaves 4, while 255 gives All and leaves 0.
    int bits = 255;
    EXPECT_EQ(CLocation::NextContactType(bits), ContactType::All);
    EXPECT_EQ(bits, 0);
    bits = 6;
    EXPECT_EQ(CLocation::NextContactType(bits), ContactType::BloodOralMucosal);
    EXPECT_EQ(bits, 4);
}

// A link is keyed by area name and location name. Setting the B/port pair again replaces it, so
// the list keeps two links and the replaced one ends up at the back.
TEST(ModelRecords, LinksAreReplacedByAreaAndLocation)
{
    LocationsForAreaItem entry(std::make_shared<CLocation>("station"));
    entry.SetLink("B", "port", 0.1f);
    entry.SetLink("C", "port", 0.2f);
    entry.SetLink("B", "port", 0.3f);
    ASSERT_EQ(entry.AreaLocationLinks.size(), 2u);
    EXPECT_EQ(entry.AreaLocationLinks.back().LinkAreaName, "B");
    EXPECT_EQ(entry.LinkFraction("B", "port"), 0.3f);
    EXPECT_EQ(entry.LinkFraction("C", "port"), 0.2f);
    // -1 marks a pair that has no link.
    EXPECT_EQ(entry.LinkFraction("C", "dock"), -1.0f);
    EXPECT_EQ(entry.FindLink("b", "port"), nullptr);
}

TEST(ModelRecords, CleaningAnAreaDropsDeletedGroupsAndLocations)
{
    COutbraxDoc doc;
    CArea area("town", 100);
    float fractions[] = {0.2f, 0.3f, 0.5f};
    std::vector<std::shared_ptr<CGroup>> groups;
    for (int i = 0; i < 3; ++i) {
        groups.push_back(std::make_shared<CGroup>("g" + std::to_string(i)));
        doc.Groups.AddTail(groups.back());
        area.AddGroupEntry(groups.back()).SetPopulationFraction(fractions[i]);
    }
    auto home = std::make_shared<CLocation>("home");
    auto work = std::make_shared<CLocation>("work");
    doc.Locations.AddTail(home);
    doc.Locations.AddTail(work);
    area.AddLocationEntry(home);
    area.AddLocationEntry(work);

    // The fractions 0.2, 0.3 and 0.5 sum to 1, and nothing has been removed yet.
    EXPECT_FALSE(area.RefersToDeleted(doc.Groups, doc.Locations));
    const CArea::GroupCleaning untouched = area.CleanDeletedGroups(doc.Groups);
    EXPECT_EQ(untouched.Removed, 0);
    EXPECT_FLOAT_EQ(untouched.FractionTotal, 1.0f);

    doc.Groups.RemoveRecord(groups[1].get());
    EXPECT_TRUE(area.RefersToDeleted(doc.Groups, doc.Locations));
    // Removing g1 (0.3) drops one entry. The remaining total is 0.2 + 0.5 = 0.7, and the cleaning
    // does not rescale it back to 1.
    const CArea::GroupCleaning cleaned = area.CleanDeletedGroups(doc.Groups);
    EXPECT_EQ(cleaned.Removed, 1);
    EXPECT_FLOAT_EQ(cleaned.FractionTotal, 0.7f);
    EXPECT_EQ(area.GroupsForArea.size(), 2u);

    EXPECT_EQ(area.CleanDeletedLocations(doc.Locations), 0);
    EXPECT_FALSE(area.RefersToDeleted(doc.Groups, doc.Locations));
    doc.Locations.RemoveRecord(home.get());
    EXPECT_TRUE(area.RefersToDeleted(doc.Groups, doc.Locations));
    // Cleaning locations removes only "home", and afterwards the area no longer refers to any
    // deleted record.
    EXPECT_EQ(area.CleanDeletedLocations(doc.Locations), 1);
    EXPECT_FALSE(area.RefersToDeleted(doc.Groups, doc.Locations));
    ASSERT_EQ(area.LocationsForArea.size(), 1u);
    EXPECT_EQ(area.LocationsForArea.front().Name(), "work");
}

TEST(ModelRecords, ConfigurationCleaningAndExcludedLinks)
{
    COutbraxDoc doc;
    auto station = std::make_shared<CLocation>("station");
    station->InterAreaTransport = true;
    auto shop = std::make_shared<CLocation>("shop");
    doc.Locations.AddTail(station);
    doc.Locations.AddTail(shop);
    auto a = std::make_shared<CArea>("A");
    auto b = std::make_shared<CArea>("B");
    doc.Areas.AddTail(a);
    doc.Areas.AddTail(b);
    LocationsForAreaItem& node = a->AddLocationEntry(station);
    node.SetLink("B", "station", 0.1f);
    node.SetLink("C", "station", 0.1f);
    node.SetLink("D", "station", 0.1f);
    // Links on a location that is not a transport node are not counted.
    a->AddLocationEntry(shop).SetLink("E", "shop", 0.1f);

    CRunConfiguration config("run");
    config.ConfigAreas.emplace_back("A");
    // Only links on transport-node locations count. With only A configured, the links to B, C and
    // D give 3; the shop's link to E is not counted.
    EXPECT_EQ(config.CountLinksToExcludedAreas(doc.Areas), 3);
    config.ConfigAreas.emplace_back("B");
    // Once B is configured, only C and D are outside the run, giving 2.
    EXPECT_EQ(config.CountLinksToExcludedAreas(doc.Areas), 2);

    EXPECT_EQ(config.CleanDeletedAreas(doc.Areas), 0);
    doc.Areas.RemoveRecord(b.get());
    EXPECT_EQ(config.CleanDeletedAreas(doc.Areas), 1);
    ASSERT_EQ(config.ConfigAreas.size(), 1u);

    doc.Vectors.AddTail(std::make_shared<CVector>("seed"));
    config.ConfigVectors.emplace_back("seed");
    config.ConfigVectors.emplace_back("Seed");
    // "Seed" differs from "seed" only in case, and that difference is enough for it to count as
    // deleted.
    EXPECT_EQ(config.CleanDeletedVectors(doc.Vectors), 1);
    config.ConfigResponses.emplace_back("none");
    // The document has no responses, so "none" is removed.
    EXPECT_EQ(config.CleanDeletedResponses(doc.Responses), 1);
}

TEST(ModelRecords, MovementCycleEditing)
{
    auto home = std::make_shared<CLocation>("home");
    auto work = std::make_shared<CLocation>("work");
    CGroup group("g");
    group.AppendMovementStep(home);
    group.AppendMovementStep(home);
    // Appending home twice and then inserting at index 1 gives home, work, home.
    group.InsertMovementStep(1, work);
    ASSERT_EQ(group.MovementCycleLength(), 3u);
    EXPECT_EQ(group.MovementCycleEntry(1)->Name(), "work");
    EXPECT_EQ(group.MovementCycleEntry(3), nullptr);
    // Removing index 0 leaves work, home, so index 2 is out of range and refused.
    EXPECT_TRUE(group.RemoveMovementStep(0));
    EXPECT_FALSE(group.RemoveMovementStep(2));
    EXPECT_EQ(group.MovementCycleEntry(0)->Name(), "work");
    // A deleted location's step keeps the name it last had.
    work.reset();
    // Resetting the only owner leaves the step unset while it keeps the name "work".
    EXPECT_EQ(group.MovementCycleEntry(0)->Name(), "work");
    EXPECT_FALSE(group.MovementCycleEntry(0)->Location.IsSet());
}

TEST(ModelRecords, DiseaseStageFactors)
{
    CDisease disease("d");
    disease.MobilityDuringProdromal = 3;
    disease.IndexOfSymptomClarityDuringManifestation = 6;
    disease.MobilityDuringChronic = 9;
    disease.IndexOfSymptomClarityDuringIncubation = -1;
    // Mobility index 3 gives 0.25 and index 9 gives 1.0. A stage with no setting of its own, such
    // as Immune, gives 1.
    EXPECT_EQ(disease.MobilityFactor(InfectionStage::Prodromal), 0.25f);
    EXPECT_EQ(disease.MobilityFactor(InfectionStage::Chronic), 1.0f);
    EXPECT_EQ(disease.MobilityFactor(InfectionStage::Immune), 1.0f);
    // Symptom-clarity index 6 gives 0.92. An index of -1, and a stage with no setting, give 1.
    EXPECT_EQ(disease.SymptomFactor(InfectionStage::Manifestation), 0.92f);
    EXPECT_EQ(disease.SymptomFactor(InfectionStage::Incubation), 1.0f);
    EXPECT_EQ(disease.SymptomFactor(InfectionStage::Susceptible), 1.0f);
}

} // namespace
