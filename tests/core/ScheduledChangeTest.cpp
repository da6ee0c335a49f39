// Scheduled changes of the model during a run: made at the top of their
// cycle as a pause and an edit there would make them, logged with the value
// the model file would hold, refused before the run when they cannot be
// made; and a pause's edits logged the same way.

#include <gtest/gtest.h>

#include <chrono>

#include "ChangesFile.h"
#include "ModelFieldSetter.h"
#include "ModelFile.h"
#include "OutbraxDoc.h"
#include "RunConfiguration.h"
#include "RunLogFile.h"
#include "RunSession.h"
#include "TestRunDriver.h"
#include "TestSupport.h"

namespace {

using namespace std::chrono_literals;

// One seed for every run in these tests, so that two runs that differ only in their changes can be
// compared byte for byte.
constexpr std::uint32_t Seed = 41;

// Loads a fresh copy of the example model from the source tree. A failed load fails the test with
// the loader's error and returns the empty document.
std::unique_ptr<COutbraxDoc> TwoTowns()
{
    CModelFile::LoadResult loaded = CModelFile::Load((TestSupport::SourceDir() / "examples/twotowns.obmf").string());
    EXPECT_TRUE(loaded.Doc) << loaded.Error;
    return std::move(loaded.Doc);
}

// Every change made here carries the source "test". The value stays as text, as it would be given
// on the command line.
CScheduledChange Change(std::int32_t cycle, const std::string& kind, const std::string& name, const std::string& key,
                        const std::string& value)
{
    return CScheduledChange{cycle, CFieldPath{kind, name, key}, value, "test"};
}

// The texts of a log's records without their time stamps.
std::vector<std::string> LogTexts(const std::string& path)
{
    std::vector<std::string> texts;
    const auto records = CRunLogFile::ReadRecords(path, 0, 100000);
    // An unreadable log fails the test and yields an empty list.
    EXPECT_TRUE(records) << path;
    if (!records) return texts;
    // Only what follows the first " | " is kept, so logs of runs made at different times compare
    // equal when their texts do.
    for (const std::string& record : *records) texts.push_back(record.substr(record.find(" | ") + 3));
    return texts;
}

class ScheduledChangeTest : public ::testing::Test {
protected:
    // Every run gets the same seed and start time and its own results base in the scratch folder.
    // Overwriting is allowed, so one name can be reused from case to case.
    CRunSession::Setup MakeSetup(const std::string& name, std::vector<CScheduledChange> changes = {}) const
    {
        CRunSession::Setup setup;
        setup.ModelPath = (Scratch.Path() / "twotowns.obmf").string();
        setup.Seed = Seed;
        setup.StartTime = 1165000000;
        setup.ResultsBase = Base(name);
        setup.Overwrite = true;
        setup.AnswerYes = true;
        setup.Snapshot = false;
        setup.Changes = std::move(changes);
        return setup;
    }

    // The base has no extension: ".rpx" and ".log" are added to it for the results and the log.
    std::string Base(const std::string& name) const { return (Scratch.Path() / name).string(); }

    // Runs a fresh copy of the example to its end; the results file's bytes.
    std::string Run(const std::string& name, std::vector<CScheduledChange> changes = {},
                    const std::function<void(COutbraxDoc&)>& before = {})
    {
        std::unique_ptr<COutbraxDoc> doc = TwoTowns();
        // The hook edits the loaded model before the session is made from it, which is how a test
        // sets a value before the run.
        if (before) before(*doc);
        CRunSession run(*doc, doc->Configurations.FindByName("Baseline"), MakeSetup(name, std::move(changes)));
        // An empty text from CheckChanges means every change was accepted. The run goes on either
        // way, so a refusal shows as a failed expectation rather than a stop.
        EXPECT_EQ(run.CheckChanges(), "");
        run.RunToEnd();
        // A run that missed cycles fails the test, with the session's failure and messages
        // attached.
        EXPECT_TRUE(run.RanEveryCycle()) << run.Failure() << run.Messages();
        return TestSupport::ReadFile(Base(name) + ".rpx");
    }

    TestSupport::CScratchDir Scratch;
};

TEST_F(ScheduledChangeTest, AChangeOfWhatTheModelHoldsChangesNothingButTheLog)
{
    // The test expects the example to hold 8 there already, so scheduling that value must leave
    // the results file identical to a run with no change.
    const std::string plain = Run("plain");
    EXPECT_EQ(Run("same", {Change(0, "Location", "school", "ContactFrequency1", "8")}), plain);
    std::vector<std::string> withChange = LogTexts(Base("same") + ".log");
    const auto record = std::find(withChange.begin(), withChange.end(),
                                  "Info: Model changed at cycle 0: Location:school:ContactFrequency1=8");
    ASSERT_NE(record, withChange.end());
    // The change record comes just before the iteration record of cycle 0, which places the change
    // at the top of that cycle.
    EXPECT_EQ(*std::next(record), "Info: *** Model Iteration number: 0");
    // With that one record removed, the log must equal the plain run's, stamps aside, so the
    // change left no other trace.
    withChange.erase(record);
    EXPECT_EQ(withChange, LogTexts(Base("plain") + ".log"));
}

// A change at the top of cycle 0 has the effect of the same value given
// before the run; later, it changes the run from that cycle on.
TEST_F(ScheduledChangeTest, AChangeAtCycleZeroEqualsTheValueSetBeforeTheRun)
{
    struct Case {
        const char* Kind;
        const char* Name;
        const char* Key;
        const char* Value;
    };
    // There is one case for each kind of record a change can reach. Each value must differ from
    // what the example holds, or the checks below that expect a difference would fail.
    const Case cases[] = {
        {"Disease", "Grippe", "FatalProbability", "0.120000"},
        {"Location", "school", "ContactFrequency1", "2"},
        {"Group", "children", "CloseAirborneSusceptibility", "0.2"},
        {"Vector", "Index cases", "NumberOfCyclesToDelay", "5"},
        {"Response", "Symptom watch", "AlertDetectProbability", "1"},
        {"RunConfiguration", "Baseline", "DisplayInterval", "4"},
    };
    // A response changes what the log says, not the results.
    const auto outcome = [this](const std::string& name) {
        // The outcome is the results bytes plus every log record except the change records. A run
        // with a scheduled change and a run with the value set beforehand, which logs no such
        // record, can then be compared.
        std::string text = TestSupport::ReadFile(Base(name) + ".rpx");
        for (const std::string& record : LogTexts(Base(name) + ".log")) {
            // rfind from position 0 matches only at the start, so every record not beginning with
            // the change prefix is kept.
            if (record.rfind("Info: Model changed at cycle", 0) != 0) text += record + "\n";
        }
        return text;
    };
    // The run without a change is made once, and every case is compared against its outcome.
    Run("plain");
    const std::string plain = outcome("plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + ":" + c.Key);
        // Every case reuses the same three names, and each run overwrites the previous case's
        // files before they are read.
        Run("changed", {Change(0, c.Kind, c.Name, c.Key, c.Value)});
        Run("set", {}, [&c](COutbraxDoc& doc) {
            EXPECT_EQ(CModelFieldSetter("test").Set(doc, CFieldPath{c.Kind, c.Name, c.Key}, "Baseline", c.Value), "");
        });
        Run("later", {Change(3, c.Kind, c.Name, c.Key, c.Value)});
        const std::string changed = outcome("changed");
        EXPECT_TRUE(changed == outcome("set"));
        EXPECT_FALSE(changed == plain);
        // A change at cycle 3 must still alter the outcome, so it takes effect even after the run
        // has begun.
        EXPECT_FALSE(outcome("later") == plain);
    }
}

// The window's pause at the top of a cycle with fields edited gives what
// the same changes scheduled for that cycle give: the same results and the
// same log, a record per changed field.
TEST_F(ScheduledChangeTest, APauseWithEditsEqualsTheChangesScheduledThere)
{
    // Both changes fall on cycle 12, the cycle the paused run below holds at.
    const std::vector<CScheduledChange> changes = {
        Change(12, "Disease", "Grippe", "ManifestationPeriodInfectFraction", "0.25"),
        Change(12, "Location", "work", "ContactFrequency2", "1"),
    };
    const std::string scheduled = Run("scheduled", changes);

    std::unique_ptr<COutbraxDoc> doc = TwoTowns();
    CTestDriver driver(Base("paused"));
    CRunSession run(*doc, doc->Configurations.FindByName("Baseline"), MakeSetup("paused"), &driver);
    // The hold is set before Start, so the run stops at the top of cycle 12 before running it. The
    // wait is bounded, so a run that never pauses fails instead of hanging.
    run.HoldAtCycle(12);
    run.Start();
    ASSERT_TRUE(run.WaitUntilPaused(60s));
    EXPECT_EQ(run.CurrentCycle(), 12);
    for (const CScheduledChange& change : changes) {
        // The source here is "edit", not Change's "test", yet the logs are expected equal, so the
        // source is not part of a logged record.
        EXPECT_EQ(CModelFieldSetter("edit").Set(*doc, change.Field, "Baseline", change.Value), "");
    }
    // Resume lets the run go on from cycle 12, and Wait returns once it has ended.
    run.Resume();
    run.Wait();
    ASSERT_TRUE(run.RanEveryCycle());
    EXPECT_EQ(TestSupport::ReadFile(Base("paused") + ".rpx"), scheduled);
    const std::vector<std::string> log = LogTexts(Base("paused") + ".log");
    EXPECT_EQ(log, LogTexts(Base("scheduled") + ".log"));
    // The value 0.25 is logged as 0.250000, as the model file would hold it, while the whole
    // number 1 stays 1. The records follow the order of the edits, then the iteration record of
    // cycle 12.
    const auto first = std::find(log.begin(), log.end(),
                                 "Info: Model changed at cycle 12: Disease:Grippe:ManifestationPeriodInfectFraction=0.250000");
    ASSERT_NE(first, log.end());
    EXPECT_EQ(*std::next(first), "Info: Model changed at cycle 12: Location:work:ContactFrequency2=1");
    EXPECT_EQ(*std::next(first, 2), "Info: *** Model Iteration number: 12");
}

TEST_F(ScheduledChangeTest, ChangesThatCannotBeMadeAreRefusedBeforeTheRun)
{
    struct Case {
        const char* Text;
        const char* Refusal;
    };
    // Every text here parses, so each refusal comes from Check against the model and Baseline. The
    // cell count and population cases are refused by their field. Cycle 90 is refused because
    // Baseline ends at 89. A configuration other than the running one is refused even for
    // DisplayInterval, a key the running one may change.
    const Case cases[] = {
        {"5:Virus:Grippe:FatalProbability=0.1", "unknown kind \"Virus\""},
        {"5:Disease:Flu:FatalProbability=0.1", "the model has no Disease named \"Flu\""},
        {"5:Disease:Grippe:Fatality=0.1", "a Disease has no key \"Fatality\""},
        {"5:Location:school:ContactFrequency1=0.5", "ContactFrequency1 cannot take the value \"0.5\" (not a whole number)"},
        {"5:Disease:Grippe:FatalProbability=nan", "not a finite number"},
        {"5:Disease:Grippe:FatalProbability=1.5", "Manifestation period Fatality must lie between 0 and 1"},
        {"5:Location:school:ContactFrequency2=-1", "must be at least 0"},
        {"5:Location:school:CellCount=4", "Location:school:CellCount cannot change while a run goes on"},
        {"5:Area:Northtown:Population=10", "Area:Northtown:Population cannot change while a run goes on"},
        {"5:Group:children:PopulationFraction=0.3", "cannot change while a run goes on"},
        {"90:Location:school:ContactFrequency1=0", "cycle 90 is at or past the end of the run (Baseline runs cycles 0 to 89)"},
        {"5:RunConfiguration:Other:DisplayInterval=2", "only the configuration that runs"},
    };
    std::unique_ptr<COutbraxDoc> doc = TwoTowns();
    const std::string before = TestSupport::StoreToText(*doc);
    for (const Case& c : cases) {
        std::string error;
        // The second argument is the source that opens every error, here as the command-line
        // option would show it.
        const std::optional<CScheduledChange> change = CScheduledChange::Parse(c.Text, std::string("--change ") + c.Text, error);
        ASSERT_TRUE(change) << error;
        const std::string refusal = CScheduledChange::Check({*change}, *doc, "Baseline");
        // A starts-with check: the refusal must open with the source, the text and ": ".
        EXPECT_EQ(refusal.rfind(std::string("--change ") + c.Text + ": ", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(c.Refusal), std::string::npos) << refusal;
    }
    // Checking tries values on copies: the model is as it was.
    EXPECT_EQ(TestSupport::StoreToText(*doc), before);
}

TEST(ScheduledChangeText, MalformedChangesAreRefusedWithWhy)
{
    // Parse fails on these and reports the source, a colon and the reason. A missing cycle is read
    // as the cycle "Disease", and an empty name counts as a malformed form.
    const std::pair<const char*, const char*> cases[] = {
        {"Disease:Grippe:FatalProbability=0.1", "the cycle \"Disease\" is not a whole number from 0"},
        {"-1:Disease:Grippe:FatalProbability=0.1", "the cycle \"-1\" is not a whole number from 0"},
        {"5:Disease:Grippe=0.1", "not of the form CYCLE:KIND:NAME:KEY=VALUE"},
        {"5:Disease:Grippe:FatalProbability", "not of the form CYCLE:KIND:NAME:KEY=VALUE"},
        {"5:Disease::FatalProbability=1", "not of the form CYCLE:KIND:NAME:KEY=VALUE"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(CScheduledChange::Parse(text, "--change", error)) << text;
        EXPECT_EQ(error, std::string("--change: ") + why) << text;
    }
    std::string error;
    // The cycle, kind and key come from the ends of the text. The name keeps the colon inside
    // "a:b", and the value is everything after the first '=', further '=' and commas included.
    const auto change = CScheduledChange::Parse("7:Group:a:b:GroupDescription=x=y, z", "--change", error);
    ASSERT_TRUE(change) << error;
    EXPECT_EQ(change->Field.Name, "a:b");
    EXPECT_EQ(change->Value, "x=y, z");
}

TEST(ChangesFileText, ReadsChangesAndNamesTheLineOfADamagedOne)
{
    // Comment lines (indented ones too), blank lines and CRLF endings are skipped. A quoted field
    // may hold commas and doubled quotes, and a comment line may come before the header.
    const std::string good = "# close the schools\r\n"
                             "cycle,kind,name,key,value\r\n"
                             "\n"
                             "60,Location,school,ContactFrequency1,0\r\n"
                             "  # reopen\n"
                             "144,Group,\"adults, working\",GroupDescription,\"said \"\"hi\"\"\"\n";
    std::string error;
    const auto changes = CChangesFile::Parse(good, "c.changes", error);
    ASSERT_TRUE(changes) << error;
    ASSERT_EQ(changes->size(), 2u);
    EXPECT_EQ((*changes)[0].Cycle, 60);
    EXPECT_EQ((*changes)[0].Text(), "Location:school:ContactFrequency1=0");
    EXPECT_EQ((*changes)[0].Source, "c.changes line 4");
    EXPECT_EQ((*changes)[1].Field.Name, "adults, working");
    EXPECT_EQ((*changes)[1].Value, "said \"hi\"");

    const std::pair<const char*, const char*> damaged[] = {
        {"", "c.changes: no header cycle,kind,name,key,value (an empty changes file)"},
        {"cycle,kind,name,key\n", "c.changes line 1: the first line must be the header cycle,kind,name,key,value"},
        {"cycle,kind,name,key,value\n5,Location,school,ContactFrequency1\n",
         "c.changes line 2: not five fields cycle,kind,name,key,value"},
        {"cycle,kind,name,key,value\n#\nx,Location,school,ContactFrequency1,0\n",
         "c.changes line 3: the cycle \"x\" is not a whole number from 0"},
        {"cycle,kind,name,key,value\n5,Location,\"school,ContactFrequency1,0\n",
         "c.changes line 2: not five fields cycle,kind,name,key,value"},
        {"cycle,kind,name,key,value\n5,,school,ContactFrequency1,0\n",
         "c.changes line 2: the kind, name and key must not be empty"},
    };
    for (const auto& [text, why] : damaged) {
        EXPECT_FALSE(CChangesFile::Parse(text, "c.changes", error)) << text;
        EXPECT_EQ(error, why);
    }
    // A file that cannot be read is refused with its path, not a line number.
    EXPECT_FALSE(CChangesFile::Read("/nonexistent/c.changes", error));
    EXPECT_EQ(error, "cannot read the changes file /nonexistent/c.changes");
}

} // namespace
