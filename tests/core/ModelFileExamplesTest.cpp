// The example models shipped in examples/: they load, and loading and saving
// gives their bytes back.

#include <gtest/gtest.h>

#include "ModelFile.h"
#include "ModelFileFixture.h"

using namespace TestSupport;
using namespace ModelFileFixture;

namespace {

std::vector<std::filesystem::path> ExampleFiles()
{
    std::vector<std::filesystem::path> files;
    // Only the top level of the examples directory is scanned, and only .obmf files are kept, in
    // whatever order the iterator yields them.
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "examples")) {
        if (entry.path().extension() == ".obmf") files.push_back(entry.path());
    }
    return files;
}

// One store reverses the head-inserted blocks. A second load and store reverses them again, so the
// original bytes must come back.
TEST(ModelFileExamples, EveryExampleRoundTripsByteForByte)
{
    const std::vector<std::filesystem::path> files = ExampleFiles();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string original = ReadFile(file);
        CModelFile::LoadResult first = CModelFile::Load(file.string());
        ASSERT_NE(first.Doc, nullptr) << first.Error;
        // Reading alone must not mark the document as changed.
        EXPECT_FALSE(first.Doc->IsModified());

        const std::string once = StoreToText(*first.Doc);
        EXPECT_EQ(once, WithHeadInsertedBlocksReversed(original));
        EXPECT_EQ(StoreToText(*LoadOrFail(once)), original);
    }
}

TEST(ModelFileExamples, TwoTownsIsACompleteModel)
{
    CModelFile::LoadResult loaded = CModelFile::Load(ExampleModel().string());
    ASSERT_NE(loaded.Doc, nullptr) << loaded.Error;
    const COutbraxDoc& doc = *loaded.Doc;

    ASSERT_EQ(doc.Diseases.Count(), 1u);
    const CDisease& disease = **doc.Diseases.begin();
    for (InfectionStage stage : {InfectionStage::Incubation, InfectionStage::Prodromal,
                                 InfectionStage::Manifestation, InfectionStage::Chronic}) {
        // Each of the four stages needs a positive lower bound on its period.
        EXPECT_GT(disease.PeriodRange(stage).Low, 0);
    }

    ASSERT_EQ(doc.Groups.Count(), 3u);
    float fractions = 0.0f;
    for (const auto& group : doc.Groups) {
        EXPECT_EQ(group->MovementCycleLength(), 3u) << group->Name;
        for (const MovementCycleItem& step : group->MovementCycle) EXPECT_TRUE(step.Location.IsSet());
        fractions += group->GetPopulationFraction();
    }
    // The fractions are summed in float, so a tolerant float comparison is used rather than exact
    // equality.
    EXPECT_FLOAT_EQ(fractions, 1.0f);

    int multiCell = 0;
    // This counts the locations that have more than one cell.
    for (const auto& location : doc.Locations) multiCell += location->CellCount() > 1 ? 1 : 0;
    EXPECT_GE(multiCell, 2);
    EXPECT_EQ(doc.Locations.FindByName("clinic")->GroupsToDrawFrom.size(), 1u);

    ASSERT_EQ(doc.Areas.Count(), 2u);
    for (const auto& area : doc.Areas) {
        EXPECT_EQ(area->GroupsForArea.size(), 3u);
        const LocationsForAreaItem* station = area->FindLocationEntry("station");
        ASSERT_NE(station, nullptr);
        ASSERT_EQ(station->AreaLocationLinks.size(), 1u);
        const AreaLocationLinksItem& link = station->AreaLocationLinks.front();
        // Each area's station link must point to the other area, which must exist, and to a
        // location marked for inter-area transport.
        EXPECT_NE(link.LinkAreaName, area->Name);
        ASSERT_NE(doc.Areas.FindByName(link.LinkAreaName), nullptr);
        EXPECT_TRUE(doc.Locations.FindByName(link.LinkLocationName)->InterAreaTransport);
    }

    ASSERT_EQ(doc.Vectors.Count(), 1u);
    // The single vector must name the model's only disease.
    EXPECT_EQ((*doc.Vectors.begin())->DiseaseName, disease.Name);
    ASSERT_EQ(doc.Responses.Count(), 1u);
    ASSERT_EQ(doc.Configurations.Count(), 1u);
    const CRunConfiguration& config = **doc.Configurations.begin();
    // The configuration must cover both areas, the vector and the response.
    EXPECT_EQ(config.ConfigAreas.size(), 2u);
    EXPECT_EQ(config.ConfigVectors.size(), 1u);
    EXPECT_EQ(config.ConfigResponses.size(), 1u);
}

} // namespace
