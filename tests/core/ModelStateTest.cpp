// Putting a model back as it was: the same text, the same record objects,
// and what a run left in the records kept.

#include <functional>
#include <gtest/gtest.h>

#include "ModelFile.h"
#include "ModelState.h"
#include "OutbraxDoc.h"
#include "TestSupport.h"

namespace {

// The example is read from the source tree. EXPECT_NE, not ASSERT, is used because ASSERT cannot
// return a value from this function. When the load fails, the loader's error is printed and the
// returned pointer is null.
std::unique_ptr<COutbraxDoc> TwoTowns()
{
    CModelFile::LoadResult loaded = CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
    EXPECT_NE(loaded.Doc, nullptr) << loaded.Error;
    return std::move(loaded.Doc);
}

// A single parameterised case: Name becomes the instantiated test's suffix, and Change edits a
// loaded document in place.
struct ChangeCase {
    const char* Name;
    std::function<void(COutbraxDoc&)> Change;
};

class ModelStateChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ModelStateChanges, RestoringGivesBackTheTextAndTheRecordsThemselves)
{
    auto doc = TwoTowns();
    const std::string before = CModelFile::Text(*doc);
    // Shared pointers to two records are taken before the change. Restoring can then be checked
    // for giving back the very same objects by pointer, not merely equal text.
    const std::shared_ptr<CGroup> adults = doc->Groups.FindByName("adults");
    const std::shared_ptr<CArea> north = doc->Areas.FindByName("Northtown");
    const CModelState state = CModelState::Of(*doc);

    GetParam().Change(*doc);
    const std::string after = CModelFile::Text(*doc);
    // ASSERT stops a case whose change leaves the saved text as it was, since such a case would
    // make every restore check below pass for nothing.
    ASSERT_NE(after, before) << "the case changes nothing";
    // A second state of the changed document lets the test restore in both directions. An earlier
    // state must still restore correctly after a later one has been put back.
    const CModelState changed = CModelState::Of(*doc);

    state.RestoreInto(*doc);
    EXPECT_EQ(CModelFile::Text(*doc), before);
    EXPECT_EQ(doc->Groups.FindByName("adults"), adults);
    EXPECT_EQ(doc->Areas.FindByName("Northtown"), north);
    // The area's entry must point at the object now held in the group list, not at a separate
    // record of the same name.
    EXPECT_EQ(north->FindGroupEntry("adults")->Group.Get(), adults) << "references lead to the same records";

    changed.RestoreInto(*doc);
    EXPECT_EQ(CModelFile::Text(*doc), after);
    state.RestoreInto(*doc);
    EXPECT_EQ(CModelFile::Text(*doc), before);
}

// Each case edits a different kind of thing: a field value, a record name, an added record,
// removed records, an area's entries and links, a group's movement steps, and a run
// configuration's count and lists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelStateChanges,
    ::testing::Values(
        ChangeCase{"Field", [](COutbraxDoc& doc) { doc.Diseases.FindByName("Grippe")->FatalProbability = 0.25f; }},
        ChangeCase{"Rename", [](COutbraxDoc& doc) { doc.Groups.FindByName("adults")->Name = "grown-ups"; }},
        ChangeCase{"New", [](COutbraxDoc& doc) { doc.Responses.AddTail(std::make_shared<CResponse>("Quarantine")); }},
        ChangeCase{"Delete",
                   [](COutbraxDoc& doc) {
                       // The removed group is one that Northtown's entries refer to, and a whole
                       // area goes as well. Restoring must bring back both the records and the
                       // references to them.
                       doc.Groups.RemoveRecord(doc.Groups.FindByName("adults").get());
                       doc.Areas.RemoveRecord(doc.Areas.FindByName("Southtown").get());
                   }},
        ChangeCase{"AreaEntries",
                   [](COutbraxDoc& doc) {
                       CArea& north = *doc.Areas.FindByName("Northtown");
                       north.RemoveGroupEntry(north.FindGroupEntry("children"));
                       north.LocationsForArea.front().SetLink("Southtown", "station", 0.5f);
                   }},
        ChangeCase{"MovementStep",
                   [](COutbraxDoc& doc) {
                       doc.Groups.FindByName("elderly")->AppendMovementStep(doc.Locations.FindByName("clinic"));
                   }},
        ChangeCase{"Configuration",
                   [](COutbraxDoc& doc) {
                       CRunConfiguration& baseline = *doc.Configurations.FindByName("Baseline");
                       baseline.NumberOfCyclesForRun = 12;
                       baseline.ConfigAreas.pop_back();
                       baseline.ConfigResponses.clear();
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.Name); });

TEST(ModelState, ADeletedRecordIsKeptByTheStateAndComesBackItself)
{
    auto doc = TwoTowns();
    // A weak_ptr gives the test no ownership. After the removal the record stays alive only while
    // something else, here the saved state, still owns it.
    std::weak_ptr<CLocation> clinic = doc->Locations.FindByName("clinic");
    const CModelState state = CModelState::Of(*doc);
    doc->Locations.RemoveRecord(clinic.lock().get());
    ASSERT_FALSE(clinic.expired()) << "the state holds it";

    state.RestoreInto(*doc);
    // Restoring puts back the same object the state kept, not a new record rebuilt from its
    // fields.
    EXPECT_EQ(doc->Locations.FindByName("clinic"), clinic.lock());
    const CArea& north = *doc->Areas.FindByName("Northtown");
    // The area's entry for clinic must refer to the record that is now in the document's location
    // list again.
    EXPECT_TRUE(north.FindLocationEntry("clinic")->Location.IsIn(doc->Locations));
}

TEST(ModelState, WhatARunLeftInTheRecordsStays)
{
    auto doc = TwoTowns();
    const CModelState state = CModelState::Of(*doc);
    CRunConfiguration& baseline = *doc->Configurations.FindByName("Baseline");
    const std::shared_ptr<CArea> north = doc->Areas.FindByName("Northtown");
    const std::shared_ptr<CResponse> watch = doc->Responses.FindByName("Symptom watch");
    // A run resolves the configuration's items, counts and scores.
    baseline.ConfigAreas.front().Area = north;
    // These assignments are made outside the saved state. The test then checks that restoring
    // keeps them, while model fields such as Population go back.
    baseline.ConfigResponses.front().Response = watch;
    CTotals totals;
    totals.LivingPopulation = 99;
    // One totals row is appended to the area and one to the configuration, so a count of 1 after
    // restoring shows that the rows survived.
    north->Totals.Append(totals);
    baseline.Totals.Append(totals);
    watch->AlertScore = 3.5f;
    // Population is an ordinary model field, so it must not stay at 1 after restoring, unlike the
    // run's totals, score and resolved references.
    north->Population = 1;

    state.RestoreInto(*doc);
    EXPECT_NE(north->Population, 1);
    EXPECT_EQ(north->Totals.Count(), 1u);
    EXPECT_EQ(baseline.Totals.Count(), 1u);
    EXPECT_EQ(watch->AlertScore, 3.5f);
    EXPECT_EQ(baseline.ConfigAreas.front().Area.lock(), north) << "the chart of the last run still finds its areas";
    EXPECT_EQ(baseline.ConfigResponses.front().Response.lock(), watch);
}

} // namespace
