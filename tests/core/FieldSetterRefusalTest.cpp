// What a refusal leaves behind: a value the field setter refuses leaves the
// model as it was (the Python module's Model.set goes on with the same
// model), and a run the model check refuses says what it found.

#include <gtest/gtest.h>

#include "ModelFieldSetter.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "RunSession.h"
#include "TestSupport.h"

namespace {

std::unique_ptr<COutbraxDoc> TwoTowns()
{
    CModelFile::LoadResult loaded = CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
    EXPECT_TRUE(loaded.Doc) << loaded.Error;
    return std::move(loaded.Doc);
}

} // namespace

TEST(FieldSetterRefusal, ARefusedValueLeavesTheModelAsItWas)
{
    // Each is read into the field before the setter sees that the model file
    // could not hold it.
    const struct {
        CFieldPath Path;
        const char* Value;
    } cases[] = {
        {{"Disease", "Grippe", "FatalProbability"}, "1e-9"},
        {{"Area", "Northtown", "station>Southtown/station"}, "0.0000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.Label() + "=" + c.Value);
        const std::unique_ptr<COutbraxDoc> doc = TwoTowns();
        const auto before = CModelFieldSetter::Listing(*doc, std::string());
        EXPECT_NE(CModelFieldSetter("test").Set(*doc, c.Path, std::string(), c.Value), "");
        EXPECT_EQ(CModelFieldSetter::Listing(*doc, std::string()), before);
    }
}

TEST(FieldSetterRefusal, ARunRefusedByTheModelCheckKeepsItsFindings)
{
    const std::unique_ptr<COutbraxDoc> doc = TwoTowns();
    ASSERT_EQ(CModelFieldSetter("test").Set(*doc, {"Area", "Northtown", "Population"}, std::string(), "0"), "");
    const TestSupport::CScratchDir scratch;
    CRunSession::Setup setup;
    setup.ModelPath = (scratch.Path() / "twotowns.obmf").string();
    setup.ResultsBase = (scratch.Path() / "refused").string();
    setup.LogInMemory = true;
    CRunSession run(*doc, doc->Configurations.FindByName("Baseline"), setup);
    EXPECT_FALSE(run.Prepare());
    EXPECT_TRUE(run.WasRefused());
    const std::string findings = TestSupport::JoinLines(run.Findings());
    EXPECT_NE(findings.find("*Error: Northtown: Area  Population = 0. Run aborted."), std::string::npos) << findings;
}
