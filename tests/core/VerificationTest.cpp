// The checks made on a model before a run: each finding's text, kind and
// effect on the list's outcome, the values set and references cleaned, and
// the order of the messages. Every case starts from a small model that
// verifies clean and breaks one thing (or a few) in it.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "ModelVerifier.h"
#include "OutbraxDoc.h"

namespace {

// One disease, one group moving between two locations, one area made of
// both, one vector, one response and one configuration that uses them all.
struct CModel {
    // Builds the smallest model that every single-list verification reports as clean. Each case
    // then breaks one thing, so its expected list holds only the findings of that break. Most
    // cases tell the record by name, because every message starts with its record's name.
    CModel()
    {
        Flu = Add(Doc.Diseases, std::make_shared<CDisease>("Flu"));
        // A contact infectivity of 0.1 lies inside 0 to 1. Values above 1 draw the disease's
        // single contact error, and values below 0 draw a limit finding.
        Flu->ContactSex = 0.1f;

        // Both locations come from AddLocation, so they already pass the location checks. Each has
        // one contact frequency above 0 and no random draw, which would need groups to draw from.
        Home = AddLocation("Home");
        School = AddLocation("School");

        Kids = Add(Doc.Groups, std::make_shared<CGroup>("Kids"));
        // The cycle is Home then School, and the order is relied on. StepNames checks expect
        // {"Home", "School"}, RemoveMovementStep(1) takes School out and RemoveMovementStep(0)
        // takes Home out.
        Kids->AppendMovementStep(Home);
        Kids->AppendMovementStep(School);

        // A population of 100 stays clear of the population check. The PopulationZero cases set it
        // to 0 through SetPopulation.
        Town = Add(Doc.Areas, std::make_shared<CArea>("Town", 100));
        // A single group with a share of 1.0 makes the area's total exactly 1. The share cases
        // show that totals of 0.995 and 1.005 pass and that 0.985 and 1.015 fail.
        Town->AddGroupEntry(Kids).SetPopulationFraction(1.0f);
        // Both locations of Kids' cycle are entered in Town. A step at a location the area lacks
        // draws the StepNotInArea warning.
        Town->AddLocationEntry(Home);
        Town->AddLocationEntry(School);

        // The vector finds its disease by name, and the match is case-sensitive, as
        // DiseaseNameIsCaseSensitive shows.
        Seed = Add(Doc.Vectors, std::make_shared<CVector>("Seed"));
        Seed->DiseaseName = "Flu";
        // The item's default type is judged by its count, so a count of 1 keeps the vector clean.
        // Rate(0, ...) cases judge the count and Rate(1, ...) cases judge the fraction.
        Seed->AddAreaLocation("Town", "Home").CountInfectedPerCycle = 1;

        // Alert type, alert days, detection type and one nonzero detection fraction are each
        // needed. A response built with none of them, like Fresh, draws all four "meaningless"
        // warnings.
        Watch = Add(Doc.Responses, std::make_shared<CResponse>("Watch"));
        Watch->eAlertType = 1;
        Watch->AlertPeriodDays = 10;
        Watch->eDetectionType = 1;
        Watch->ManifestationDetectInfectFraction = 0.5f;

        // The configuration refers to its area, vector and response by name, and names that match
        // no record are cleaned away. Its other defaults pass: DisplayInterval starts at 1, and
        // turning ShowPanel off alone stays clean.
        Base = Add(Doc.Configurations, std::make_shared<CRunConfiguration>("Base"));
        Base->ConfigAreas.emplace_back("Town");
        Base->ConfigVectors.emplace_back("Seed");
        Base->ConfigResponses.emplace_back("Watch");
    }

    template <class List, class T>
    static std::shared_ptr<T> Add(List& list, std::shared_ptr<T> record)
    {
        list.AddTail(record);
        return record;
    }

    // A location that the clean model would accept: one contact route, no
    // random draw.
    std::shared_ptr<CLocation> AddLocation(const std::string& name)
    {
        auto location = Add(Doc.Locations, std::make_shared<CLocation>(name));
        location->ContactsBitValues = 1;
        location->ContactFrequency[0] = 2;
        location->RandomGroupDrawFraction = 0.0f;
        return location;
    }

    // The group gets one step at Home, so its cycle is not empty and lies inside Town. Its Town
    // entry takes the given share, which lets cases build any total of shares. A share of 0 adds a
    // group without changing Town's total of 1.
    std::shared_ptr<CGroup> AddGroup(const std::string& name, float fractionInTown)
    {
        auto group = Add(Doc.Groups, std::make_shared<CGroup>(name));
        group->AppendMovementStep(Home);
        Town->AddGroupEntry(group).SetPopulationFraction(fractionInTown);
        return group;
    }

    // Takes a record out of the model; the fixture still holds it, as a run
    // or an editor might, so only identity tells it is gone.
    template <class List, class T>
    static void Delete(List& list, const std::shared_ptr<T>& record)
    {
        // An ASSERT inside a void helper marks the test failed but returns only from the helper.
        // The calling case then goes on with a record that was never removed.
        ASSERT_TRUE(list.RemoveRecord(record.get()));
    }

    // Lets a check compare a cycle with a plain list of names, in cycle order.
    std::vector<std::string> StepNames(const CGroup& group) const
    {
        std::vector<std::string> names;
        for (const MovementCycleItem& step : group.MovementCycle) names.push_back(step.Name());
        return names;
    }

    // Holds the lists that the verifier reads and cleans. Each case's Check looks at them after
    // the run.
    COutbraxDoc Doc;
    // Records taken out of the model that something outside it still holds.
    std::vector<std::shared_ptr<void>> Held;
    // These pointers keep the constructor's records alive even after Delete takes them out of the
    // lists. Cases can therefore still reach a deleted record and check what the verifier did to
    // it.
    std::shared_ptr<CDisease> Flu;
    std::shared_ptr<CLocation> Home;
    std::shared_ptr<CLocation> School;
    std::shared_ptr<CGroup> Kids;
    std::shared_ptr<CArea> Town;
    std::shared_ptr<CVector> Seed;
    std::shared_ptr<CResponse> Watch;
    std::shared_ptr<CRunConfiguration> Base;
};

// Prefixing the kind lets a single vector comparison check each message's text and kind together.
std::string Warn(const std::string& text) { return "Warning|" + text; }
std::string Err(const std::string& text) { return "Error|" + text; }

// The fatal finding of a value outside its field's limits.
std::string OutOfRange(const std::string& lead, const std::string& refusal, const std::string& value)
{
    // The lead names the record, as in "Flu: Disease ". The value is passed in the way the
    // verifier prints it: floats with six decimals, such as "2.000000", and integers bare, such as
    // "-3". Every such finding ends "Fatal error. " with its trailing space.
    return Err(lead + refusal + " (" + value + "). Fatal error. ");
}

std::vector<std::string> Logged(const CRecordingSink& sink)
{
    // Turns the sink's messages, in the order they were logged, into "Kind|text" lines that
    // compare against Warn and Err.
    std::vector<std::string> lines;
    for (const auto& [text, kind] : sink.Messages) {
        switch (kind) {
        case LogKind::Warning: lines.push_back(Warn(text)); break;
        case LogKind::Error: lines.push_back(Err(text)); break;
        // Any kind other than Warning or Error is kept as "Other|" rather than dropped. An
        // unexpected kind therefore shows up as a mismatch.
        default: lines.push_back("Other|" + text); break;
        }
    }
    return lines;
}

const char* Named(VerifyOutcome outcome)
{
    // Outcomes are compared as words, so a failure prints "fatal" or "fixed" rather than a bare
    // enum value. "?" stands for a value outside the three.
    switch (outcome) {
    case VerifyOutcome::VerifyFatal: return "fatal";
    case VerifyOutcome::VerifyFixed: return "fixed";
    case VerifyOutcome::VerifyClean: return "clean";
    }
    return "?";
}

using Verification = VerifyOutcome (CModelVerifier::*)();

struct VerifyCase {
    std::string Name;
    // A pointer to a member function lets the one parameterized test run any of the single-list
    // verifications.
    Verification Verify;
    // A null Arrange leaves the clean model untouched.
    std::function<void(CModel&)> Arrange;
    // Compared as a whole, so the count, order, kind and exact text of every message all matter.
    std::vector<std::string> Expected;
    VerifyOutcome Outcome;
    // What the verification must have done to the model, when anything.
    std::function<void(const CModel&)> Check = nullptr;
};

// gtest prints a failing parameter through PrintTo, so it shows the case's name instead of raw
// bytes.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.Name; }

class VerificationCases : public ::testing::TestWithParam<VerifyCase> {};

// Every case gets a fresh CModel, so no change made by one case or by its verification reaches
// another.
TEST_P(VerificationCases, LogsFindingsAndActs)
{
    const VerifyCase& c = GetParam();
    CModel model;
    if (c.Arrange) c.Arrange(model);
    CRecordingSink log;
    // The verifier works on the model's own document and writes every finding to the recording
    // sink.
    CModelVerifier verifier(model.Doc, log);

    // The parentheses are needed because the call would otherwise bind before ".*".
    const VerifyOutcome outcome = (verifier.*c.Verify)();

    EXPECT_EQ(Logged(log), c.Expected);
    EXPECT_STREQ(Named(outcome), Named(c.Outcome));
    // Runs last, so it sees the model as the verification left it, fixes included.
    if (c.Check) c.Check(model);
}

// gtest names each instance after the case, so a name must be unique within its array.
// "CleanModel" can repeat across the arrays because each instantiation adds its own prefix.
std::string CaseName(const ::testing::TestParamInfo<VerifyCase>& info) { return info.param.Name; }

constexpr VerifyOutcome Clean = VerifyOutcome::VerifyClean;
constexpr VerifyOutcome Fixed = VerifyOutcome::VerifyFixed;
constexpr VerifyOutcome Fatal = VerifyOutcome::VerifyFatal;

// ---------------------------------------------------------------- diseases

const std::string FatalAboveOne = ": Disease Fatal Probablity > 1  Value reset to 1";
// The chronic pair logs this same text, so a message alone does not tell whether the acute or the
// chronic fields were fixed. The same holds for FatalAboveOne.
const std::string FatalPlusRecovery =
    ": Disease Fatality probability + Recovery Probablity > 1  Fatality set = 1 - Recovery Probability";
const std::string ContactAboveOne = ": Disease One of the Contact Infection rates is > 1   Fatal error. Please fix. ";

const Verification Diseases = &CModelVerifier::VerifyDiseases;

const VerifyCase DiseaseCases[] = {
    {"CleanModel", Diseases, nullptr, {}, Clean},
    {"EmptyList", Diseases, [](CModel& m) { m.Doc.Diseases.Clear(); },
     {Err("No Diseases defined in model. Run aborted.")}, Fatal},
    {"IncubationFractionAboveOne", Diseases, [](CModel& m) { m.Flu->IncubationPeriodInfectFraction = 1.5f; },
     {Warn("Flu: Disease Incubation Infection Fraction > 1   Value reset to 0 ")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->IncubationPeriodInfectFraction, 0.0f); }},
    {"ProdromalFractionAboveOne", Diseases, [](CModel& m) { m.Flu->ProdromalPeriodInfectFraction = 1.2f; },
     {Warn("Flu: Disease Prodromal Infection Fraction > 1  Value reset to .5")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->ProdromalPeriodInfectFraction, 0.5f); }},
    {"IncubationLowAboveHigh", Diseases,
     [](CModel& m) {
         // A low of 5 above a high of 3 makes the low 3. The high is left as it was.
         m.Flu->IncubationPeriodRangeDaysLow = 5;
         m.Flu->IncubationPeriodRangeDaysHigh = 3;
     },
     {Warn("Flu: Disease Incubation Low > Incubation High  Low value set = high")}, Fixed,
     [](const CModel& m) {
         EXPECT_EQ(m.Flu->IncubationPeriodRangeDaysLow, 3);
         EXPECT_EQ(m.Flu->IncubationPeriodRangeDaysHigh, 3);
     }},
    {"ProdromalLowAboveHigh", Diseases,
     [](CModel& m) {
         m.Flu->ProdromalPeriodRangeDaysLow = 4;
         m.Flu->ProdromalPeriodRangeDaysHigh = 1;
     },
     {Warn("Flu: Disease Prodromal Low > Prodromal High  Low value set = high")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->ProdromalPeriodRangeDaysLow, 1); }},
    {"ManifestationLowAboveHigh", Diseases,
     [](CModel& m) {
         m.Flu->ManifestationPeriodRangeDaysLow = 9;
         m.Flu->ManifestationPeriodRangeDaysHigh = 7;
     },
     {Warn("Flu: Disease Manifestation Low > Manifestation High  Low value set = high")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->ManifestationPeriodRangeDaysLow, 7); }},
    {"ChronicLowAboveHigh", Diseases,
     [](CModel& m) {
         m.Flu->ChronicPeriodRangeDaysLow = 30;
         m.Flu->ChronicPeriodRangeDaysHigh = 0;
     },
     {Warn("Flu: Disease Chronic Low > Chronic High  Low value set = high")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->ChronicPeriodRangeDaysLow, 0); }},
    {"FatalAboveOne", Diseases, [](CModel& m) { m.Flu->FatalProbability = 1.5f; }, {Warn("Flu" + FatalAboveOne)},
     Fixed, [](const CModel& m) { EXPECT_EQ(m.Flu->FatalProbability, 1.0f); }},
    // Reset to 1 first, and then the pair is over 1 as well.
    {"FatalAboveOneWithRecovery", Diseases,
     [](CModel& m) {
         // 1.5 is first reset to 1. Then 1 + 0.25 is over 1, so the fatality becomes 1 - 0.25 =
         // 0.75 and two warnings are logged.
         m.Flu->FatalProbability = 1.5f;
         m.Flu->RecoveryProbability = 0.25f;
     },
     {Warn("Flu" + FatalAboveOne), Warn("Flu" + FatalPlusRecovery)}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->FatalProbability, 0.75f); }},
    {"FatalPlusRecoveryAboveOne", Diseases,
     [](CModel& m) {
         // 0.7 + 0.4 = 1.1 is over 1, so the fatality becomes 1 - 0.4. The recovery is never
         // changed by this fix.
         m.Flu->FatalProbability = 0.7f;
         m.Flu->RecoveryProbability = 0.4f;
     },
     {Warn("Flu" + FatalPlusRecovery)}, Fixed,
     [](const CModel& m) {
         // The expected value is written as the same single-precision difference rather than as
         // the literal 0.6.
         EXPECT_EQ(m.Flu->FatalProbability, 1.0f - 0.4f);
         EXPECT_EQ(m.Flu->RecoveryProbability, 0.4f);
     }},
    // 0.6f + 0.4f is above 1 in double precision but exactly 1 in single.
    {"FatalPlusRecoveryIsSummedInSinglePrecision", Diseases,
     [](CModel& m) {
         m.Flu->FatalProbability = 0.6f;
         m.Flu->RecoveryProbability = 0.4f;
     },
     {}, Clean, [](const CModel& m) { EXPECT_EQ(m.Flu->FatalProbability, 0.6f); }},
    {"ChronicFatalAboveOne", Diseases, [](CModel& m) { m.Flu->ChronicFatalProbability = 2.0f; },
     {Warn("Flu" + FatalAboveOne)}, Fixed,
     [](const CModel& m) {
         // The chronic fatality is reset on its own. The acute fatality keeps its default of 0.
         EXPECT_EQ(m.Flu->ChronicFatalProbability, 1.0f);
         EXPECT_EQ(m.Flu->FatalProbability, 0.0f);
     }},
    {"ChronicFatalPlusRecoveryAboveOne", Diseases,
     [](CModel& m) {
         // 0.5 + 0.75 = 1.25 is over 1, so the chronic fatality becomes 1 - 0.75 = 0.25.
         m.Flu->ChronicFatalProbability = 0.5f;
         m.Flu->ChronicRecoveryProbability = 0.75f;
     },
     {Warn("Flu" + FatalPlusRecovery)}, Fixed,
     [](const CModel& m) {
         EXPECT_EQ(m.Flu->ChronicFatalProbability, 0.25f);
         EXPECT_EQ(m.Flu->FatalProbability, 0.0f);
     }},
    {"ImmunityAboveOne", Diseases, [](CModel& m) { m.Flu->FractionImmunityAfterRecovery = 1.1f; },
     {Warn("Flu: Disease Fraction Immune After Recovery > 1   Value reset to 1")}, Fixed,
     [](const CModel& m) { EXPECT_EQ(m.Flu->FractionImmunityAfterRecovery, 1.0f); }},
    {"SeveralContactsAboveOneGiveOneError", Diseases,
     [](CModel& m) {
         // Two routes above 1 still give one error, and the values are refused rather than
         // replaced: 1.5 is still there afterwards.
         m.Flu->ContactBloodStick = 1.5f;
         m.Flu->ContactFoodMucosa = 3.0f;
     },
     {Err("Flu" + ContactAboveOne)}, Fatal,
     [](const CModel& m) { EXPECT_EQ(m.Flu->ContactBloodStick, 1.5f); }},
    {"ValuesOfExactlyOneAreAccepted", Diseases,
     [](CModel& m) {
         // Every comparison is strictly above 1, or low strictly above high. A value of exactly 1,
         // or a low equal to its high, passes.
         m.Flu->IncubationPeriodInfectFraction = 1.0f;
         m.Flu->ProdromalPeriodInfectFraction = 1.0f;
         m.Flu->FatalProbability = 1.0f;
         m.Flu->ChronicRecoveryProbability = 1.0f;
         m.Flu->FractionImmunityAfterRecovery = 1.0f;
         m.Flu->ContactSex = 1.0f;
         m.Flu->IncubationPeriodRangeDaysLow = m.Flu->IncubationPeriodRangeDaysHigh = 4;
     },
     {}, Clean},
    // No reasonable value replaces these: they are refused, not fixed.
    {"ManifestationAndChronicFractionsAboveOneAreNotFixed", Diseases,
     [](CModel& m) {
         // Unlike the incubation and prodromal fractions, these are not reset. They are reported
         // through the field-limit text, with the value printed to six decimals.
         m.Flu->ManifestationPeriodInfectFraction = 2.0f;
         m.Flu->ChronicPeriodInfectFraction = 2.0f;
     },
     {OutOfRange("Flu: Disease ", "Manifestation period Fractional Infectivity must lie between 0 and 1", "2.000000"),
      OutOfRange("Flu: Disease ", "Chronic period Fractional Infectivity must lie between 0 and 1", "2.000000")},
     Fatal,
     [](const CModel& m) {
         EXPECT_EQ(m.Flu->ManifestationPeriodInfectFraction, 2.0f);
         EXPECT_EQ(m.Flu->ChronicPeriodInfectFraction, 2.0f);
     }},
    {"EveryCheckOfOneDiseaseInOrder", Diseases,
     [](CModel& m) {
         // One break per check shows the order of the checks within a disease: infection
         // fractions, then the four day ranges, then the acute pair, the chronic pair, immunity,
         // and the contact error last.
         CDisease& d = *m.Flu;
         d.IncubationPeriodInfectFraction = 1.5f;
         d.ProdromalPeriodInfectFraction = 1.5f;
         d.IncubationPeriodRangeDaysLow = 2;
         d.ProdromalPeriodRangeDaysLow = 2;
         d.ManifestationPeriodRangeDaysLow = 2;
         d.ChronicPeriodRangeDaysLow = 2;
         d.FatalProbability = 1.5f;
         d.RecoveryProbability = 0.5f;
         d.ChronicFatalProbability = 1.5f;
         d.ChronicRecoveryProbability = 0.5f;
         d.FractionImmunityAfterRecovery = 1.5f;
         d.ContactSkin = 1.5f;
     },
     {Warn("Flu: Disease Incubation Infection Fraction > 1   Value reset to 0 "),
      Warn("Flu: Disease Prodromal Infection Fraction > 1  Value reset to .5"),
      Warn("Flu: Disease Incubation Low > Incubation High  Low value set = high"),
      Warn("Flu: Disease Prodromal Low > Prodromal High  Low value set = high"),
      Warn("Flu: Disease Manifestation Low > Manifestation High  Low value set = high"),
      Warn("Flu: Disease Chronic Low > Chronic High  Low value set = high"), Warn("Flu" + FatalAboveOne),
      Warn("Flu" + FatalPlusRecovery), Warn("Flu" + FatalAboveOne), Warn("Flu" + FatalPlusRecovery),
      Warn("Flu: Disease Fraction Immune After Recovery > 1   Value reset to 1"), Err("Flu" + ContactAboveOne)},
     Fatal,
     [](const CModel& m) {
         // Each pair takes the trace 1.5 to 1, then to 1 - 0.5 = 0.5.
         EXPECT_EQ(m.Flu->FatalProbability, 0.5f);
         EXPECT_EQ(m.Flu->ChronicFatalProbability, 0.5f);
     }},
    // A fatal disease followed by a fixable one: both are logged (and the
    // second fixed), the list stays fatal.
    {"FatalDiseaseThenFixableDisease", Diseases,
     [](CModel& m) {
         // Flu is made fatal, and Cold is added after it. A disease with Cold's defaults draws
         // only the incubation warning, so the two messages come in list order.
         m.Flu->ContactSex = 1.5f;
         CModel::Add(m.Doc.Diseases, std::make_shared<CDisease>("Cold"))->IncubationPeriodInfectFraction = 1.2f;
     },
     {Err("Flu" + ContactAboveOne), Warn("Cold: Disease Incubation Infection Fraction > 1   Value reset to 0 ")},
     Fatal,
     [](const CModel& m) {
         // Verification went on past Flu's fatal finding and still made Cold's fix.
         EXPECT_EQ(m.Doc.Diseases.FindByName("Cold")->IncubationPeriodInfectFraction, 0.0f);
     }},
};
INSTANTIATE_TEST_SUITE_P(VerificationDiseases, VerificationCases, ::testing::ValuesIn(DiseaseCases), CaseName);

// Each of the eight contact routes is set, one at a time, just above the limit.
TEST(VerificationDiseases, EveryContactInfectivityIsChecked)
{
    float CDisease::*const routes[] = {&CDisease::ContactBloodStick,        &CDisease::ContactBloodOralMucosal,
                                       &CDisease::ContactSex,               &CDisease::ContactSkin,
                                       &CDisease::ContactCloseAirborne,     &CDisease::ContactCasualAirborne,
                                       &CDisease::ContactSurfaceHandMucosa, &CDisease::ContactFoodMucosa};
    for (float CDisease::*route : routes) {
        // A fresh model for each route keeps the routes from adding up within one run.
        CModel model;
        // Flu is a shared_ptr, so the raw pointer is taken first to apply the pointer to member.
        model.Flu.get()->*route = 1.01f;
        CRecordingSink log;
        EXPECT_EQ(CModelVerifier(model.Doc, log).VerifyDiseases(), VerifyOutcome::VerifyFatal);
        // One route just above 1 already gives the disease its single contact error.
        EXPECT_EQ(Logged(log), std::vector<std::string>{Err("Flu" + ContactAboveOne)});
    }
}

// ------------------------------------------------------------------ groups

const Verification Groups = &CModelVerifier::VerifyGroups;

const VerifyCase GroupCases[] = {
    {"CleanModel", Groups, nullptr, {}, Clean},
    {"EmptyList", Groups, [](CModel& m) { m.Doc.Groups.Clear(); }, {Err("No Groups defined in model. Run aborted")},
     Fatal},
    {"EveryGroupWithoutMovementCycle", Groups,
     [](CModel& m) {
         // Kids loses its steps, Adults keeps its Home step, and Elders never had any. Only the
         // two empty cycles are reported, in list order.
         m.Kids->MovementCycle.clear();
         m.AddGroup("Adults", 0.0f);
         CModel::Add(m.Doc.Groups, std::make_shared<CGroup>("Elders"));
     },
     {Err("Kids : Group has no movement cycle specified.  This is a fatal error. "),
      Err("Elders : Group has no movement cycle specified.  This is a fatal error. ")},
     Fatal},
};
INSTANTIATE_TEST_SUITE_P(VerificationGroups, VerificationCases, ::testing::ValuesIn(GroupCases), CaseName);

// --------------------------------------------------------------- locations

const std::string ExchangeAboveOne = ": Location random exchange cell fraction > 1. Fatal errror";
const std::string DrawAboveOne = ": Group  Random group draw fraction > 1. Fatal error. ";
const std::string DrawWithoutGroups = ": Location  Random draw from groups > 0 but no groups in list. Fatal error.";
const std::string NoContacts = ": Location All contact frequencies = 0. Fatal error. ";

const Verification Locations = &CModelVerifier::VerifyLocations;

const VerifyCase LocationCases[] = {
    {"CleanModel", Locations, nullptr, {}, Clean},
    {"EmptyList", Locations, [](CModel& m) { m.Doc.Locations.Clear(); },
     {Err("No Locations defined in model. Run aborted. ")}, Fatal},
    {"ExchangeFractionAboveOne", Locations, [](CModel& m) { m.Home->RandomExchangeCellFraction = 1.5f; },
     {Err("Home" + ExchangeAboveOne)}, Fatal},
    {"DrawFractionAboveOneWithGroups", Locations,
     [](CModel& m) {
         // With a group to draw from, a fraction of 1.5 draws only the above-one error, not the
         // error for drawing without groups.
         m.Home->RandomGroupDrawFraction = 1.5f;
         m.Home->AddDrawGroup(m.Kids);
     },
     {Err("Home" + DrawAboveOne)}, Fatal},
    // The fraction a new location starts with needs a group to draw from.
    {"DrawFractionWithoutGroups", Locations, [](CModel& m) { m.School->RandomGroupDrawFraction = 0.00001f; },
     {Err("School" + DrawWithoutGroups)}, Fatal},
    {"DrawWithGroupsOrNoDrawAtAll", Locations,
     [](CModel& m) {
         // A draw of exactly 1 with a group passes, and so does a draw of 0 with no groups at all.
         m.Home->RandomGroupDrawFraction = 1.0f;
         m.Home->AddDrawGroup(m.Kids);
         m.School->GroupsToDrawFrom.clear();
         m.School->RandomGroupDrawFraction = 0.0f;
     },
     {}, Clean},
    {"AllContactFrequenciesZeroOrLess", Locations,
     [](CModel& m) {
         // Frequencies of 0 or below count as no contact. School's negative rows draw only the
         // no-contacts error here, with no row-limit finding.
         m.Home->ContactFrequency = {0, 0, 0, 0, 0};
         m.School->ContactFrequency = {-1, 0, -3, 0, 0};
     },
     {Err("Home" + NoContacts), Err("School" + NoContacts)}, Fatal},
    {"OneContactFrequencyInTheLastSlotIsEnough", Locations, [](CModel& m) { m.Home->ContactFrequency = {0, 0, 0, 0, 4}; },
     {}, Clean},
    {"EveryCheckOfOneLocationInOrder", Locations,
     [](CModel& m) {
         // The four errors show the order of the checks within a location. A draw of 2 with no
         // groups breaks both draw checks, and the exchange fraction of 2 adds no limit finding of
         // its own.
         m.School->RandomExchangeCellFraction = 2.0f;
         m.School->RandomGroupDrawFraction = 2.0f;
         m.School->ContactFrequency = {0, 0, 0, 0, 0};
     },
     {Err("School" + ExchangeAboveOne), Err("School" + DrawAboveOne), Err("School" + DrawWithoutGroups),
      Err("School" + NoContacts)},
     Fatal},
};
INSTANTIATE_TEST_SUITE_P(VerificationLocations, VerificationCases, ::testing::ValuesIn(LocationCases), CaseName);

// ------------------------------------------------------------------- areas

const std::string StepGone = ": Area  Movement cycle location referenced no longer present ";
const std::string StepNotInArea = ": Area  Movement cycle location not present in this area.  ";
const std::string GroupsCleaned = ": Area  One or more groups were referenced by this area which had been deleted "
                                  "from the model. References were cleaned.";
const std::string FractionsWrong =
    ": Area  Total of group's population fractions don't add up. Fractions must total to a value of 1. ";
const std::string LocationsCleaned =
    ": Area One or more locations were being referenced that had been deleted from the model. References were "
    "cleaned. ";
const std::string PopulationZero = ": Area  Population = 0. Run aborted.";
// The value is printed as the verifier prints it, for example "nan" or "-inf".
std::string NotAFiniteShare(const std::string& group, const std::string& value)
{
    return ": Area  Population fraction of group " + group + " is not a finite number (" + value +
           "). Fractions must total to a value of 1. ";
}

const Verification Areas = &CModelVerifier::VerifyAreas;

// Town made up of Kids and Adults in the given shares.
std::function<void(CModel&)> SharesOf(float kids, float adults)
{
    return [=](CModel& m) {
        m.Town->FindGroupEntry("Kids")->SetPopulationFraction(kids);
        m.AddGroup("Adults", adults);
    };
}

const VerifyCase AreaCases[] = {
    {"CleanModel", Areas, nullptr, {}, Clean},
    {"EmptyList", Areas, [](CModel& m) { m.Doc.Areas.Clear(); }, {Err("No Areas defined in model. Run aborted.")},
     Fatal},
    // The step is taken out of the group's cycle; the warning alone would
    // not change the outcome, the area's own entry for School does.
    {"MovementStepOfDeletedLocation", Areas, [](CModel& m) { CModel::Delete(m.Doc.Locations, m.School); },
     {Warn("Town" + StepGone + "School for group Kids"), Warn("Town" + LocationsCleaned)}, Fixed,
     [](const CModel& m) {
         // School leaves Kids' cycle and Town's location entries. The cleaned location entry is
         // what makes the outcome fixed.
         EXPECT_EQ(m.StepNames(*m.Kids), std::vector<std::string>{"Home"});
         EXPECT_EQ(m.Town->FindLocationEntry("School"), nullptr);
     }},
    {"MovementStepWarningsLeaveTheOutcome", Areas,
     [](CModel& m) {
         // Park and Zoo are both in the model but not in Town, and Park is then deleted. The
         // deleted step is reported as gone and taken out. Zoo's step is reported as outside the
         // area but stays.
         auto park = m.AddLocation("Park");
         auto zoo = m.AddLocation("Zoo");
         m.Kids->AppendMovementStep(park);
         m.Kids->AppendMovementStep(zoo);
         CModel::Delete(m.Doc.Locations, park);
     },
     {Warn("Town" + StepGone + "Park for group Kids"), Warn("Town" + StepNotInArea + "Zoo for group Kids")}, Clean,
     [](const CModel& m) {
         EXPECT_EQ(m.StepNames(*m.Kids), (std::vector<std::string>{"Home", "School", "Zoo"}));
     }},
    // A step whose location was destroyed still names it.
    {"MovementStepOfDestroyedLocation", Areas,
     [](CModel& m) {
         // Park never enters the model's list and is put in front of Home. Its step is reported
         // and taken out, leaving the two original steps.
         auto park = std::make_shared<CLocation>("Park");
         m.Kids->InsertMovementStep(0, park);
     },
     {Warn("Town" + StepGone + "Park for group Kids")}, Clean,
     [](const CModel& m) {
         EXPECT_EQ(m.StepNames(*m.Kids), (std::vector<std::string>{"Home", "School"}));
     }},
    // A step whose location was never found when the file was read.
    {"UnresolvedMovementStep", Areas, [](CModel& m) { m.Kids->MovementCycle.emplace_back(); },
     {Warn("Town" + StepGone + " for group Kids")}, Clean,
     [](const CModel& m) { EXPECT_EQ(m.Kids->MovementCycleLength(), 2u); }},
    // The group's cycle is cleaned in the model, so a second area using
    // the group has nothing more to say about it.
    {"MovementStepCleanedOnceForAllAreas", Areas,
     [](CModel& m) {
         // Village uses the same Kids group and comes after Town. Town's pass has already cleaned
         // the cycle, so only Town warns.
         auto village = CModel::Add(m.Doc.Areas, std::make_shared<CArea>("Village", 50));
         village->AddGroupEntry(m.Kids).SetPopulationFraction(1.0f);
         village->AddLocationEntry(m.Home);
         village->AddLocationEntry(m.School);
         m.Kids->MovementCycle.emplace_back();
     },
     {Warn("Town" + StepGone + " for group Kids")}, Clean},
    // The entry of a deleted group is dropped without looking at its
    // cycle, even while something else still holds the group.
    {"DeletedGroup", Areas,
     [](CModel& m) {
         // Adults has an unresolved step and is deleted from the model. The fixture keeps Adults
         // alive through Held, so only the verifier's handling of Town's entry is seen.
         m.Town->FindGroupEntry("Kids")->SetPopulationFraction(0.5f);
         auto adults = m.AddGroup("Adults", 0.5f);
         adults->MovementCycle.emplace_back();
         CModel::Delete(m.Doc.Groups, adults);
         m.Held.push_back(adults);
     },
     {Warn("Town" + GroupsCleaned)}, Fixed,
     [](const CModel& m) {
         ASSERT_EQ(m.Town->GroupsForArea.size(), 1u);
         EXPECT_EQ(m.Town->GroupsForArea.front().Name(), "Kids");
         // The held group's cycle still has its Home step and its unresolved step. Cleaning an
         // area never touches a group that is out of the model.
         EXPECT_EQ(std::static_pointer_cast<CGroup>(m.Held.front())->MovementCycleLength(), 2u);
     }},
    {"FractionsTotal0985", Areas, SharesOf(0.5f, 0.485f), {Err("Town" + FractionsWrong)}, Fatal},
    {"FractionsTotal0995", Areas, SharesOf(0.5f, 0.495f), {}, Clean},
    {"FractionsTotal1005", Areas, SharesOf(0.5f, 0.505f), {}, Clean},
    {"FractionsTotal1015", Areas, SharesOf(0.5f, 0.515f), {Err("Town" + FractionsWrong)}, Fatal},
    // 0.003f + 0.987f is 0.99 in single precision, just below it in double.
    {"FractionsAreSummedInSinglePrecision", Areas, SharesOf(0.003f, 0.987f), {}, Clean},
    // A share that is no number is named, not summed into a total that
    // says nothing (nor let through to the hosts' allocation).
    {"FractionNotANumber", Areas, SharesOf(std::numeric_limits<float>::quiet_NaN(), 0.5f),
     {Err("Town" + NotAFiniteShare("Kids", "nan"))}, Fatal},
    {"FractionInfinite", Areas, SharesOf(0.5f, -std::numeric_limits<float>::infinity()),
     {Err("Town" + NotAFiniteShare("Adults", "-inf"))}, Fatal},
    {"FractionNotANumberAfterDeletedGroup", Areas,
     [](CModel& m) {
         // The entry cleaning is logged first, and then the remaining Kids entry is still judged
         // for its value that is no number.
         m.Town->FindGroupEntry("Kids")->SetPopulationFraction(std::numeric_limits<float>::quiet_NaN());
         CModel::Delete(m.Doc.Groups, m.AddGroup("Adults", 0.5f));
     },
     {Warn("Town" + GroupsCleaned), Err("Town" + NotAFiniteShare("Kids", "nan"))}, Fatal},
    {"NoGroupsNoFractionError", Areas, [](CModel& m) { m.Town->GroupsForArea.clear(); }, {}, Clean},
    {"FractionErrorAfterLocationWarning", Areas,
     [](CModel& m) {
         // School is taken out of Kids' cycle first, so deleting School afterwards draws no step
         // warning, only the cleaning of Town's entry. Kids' lone share of 0.5 then fails the
         // total.
         m.Kids->RemoveMovementStep(1);
         m.Town->FindGroupEntry("Kids")->SetPopulationFraction(0.5f);
         CModel::Delete(m.Doc.Locations, m.School);
     },
     {Warn("Town" + LocationsCleaned), Err("Town" + FractionsWrong)}, Fatal},
    {"PopulationZero", Areas, [](CModel& m) { m.Town->SetPopulation(0); }, {Err("Town" + PopulationZero)}, Fatal},
    {"FatalAreaThenFixableArea", Areas,
     [](CModel& m) {
         // Town's zero population is fatal. Village's entry for the deleted Park is still cleaned,
         // leaving Home and School.
         m.Town->SetPopulation(0);
         auto park = m.AddLocation("Park");
         auto village = CModel::Add(m.Doc.Areas, std::make_shared<CArea>("Village", 50));
         village->AddGroupEntry(m.Kids).SetPopulationFraction(1.0f);
         village->AddLocationEntry(m.Home);
         village->AddLocationEntry(m.School);
         village->AddLocationEntry(park);
         CModel::Delete(m.Doc.Locations, park);
     },
     {Err("Town" + PopulationZero), Warn("Village" + LocationsCleaned)}, Fatal,
     [](const CModel& m) { EXPECT_EQ(m.Doc.Areas.FindByName("Village")->LocationsForArea.size(), 2u); }},
    {"EveryCheckOfOneAreaInOrder", Areas,
     [](CModel& m) {
         // School is still in Kids' cycle when it is deleted. The order within an area is
         // therefore step warning, group cleaning, location cleaning, and the population error
         // last.
         m.Town->SetPopulation(0);
         auto adults = m.AddGroup("Adults", 0.1f);
         CModel::Delete(m.Doc.Groups, adults);
         CModel::Delete(m.Doc.Locations, m.School);
     },
     {Warn("Town" + StepGone + "School for group Kids"), Warn("Town" + GroupsCleaned), Warn("Town" + LocationsCleaned),
      Err("Town" + PopulationZero)},
     Fatal},
};
INSTANTIATE_TEST_SUITE_P(VerificationAreas, VerificationCases, ::testing::ValuesIn(AreaCases), CaseName);

// ----------------------------------------------------------------- vectors

const std::string BadRate = ": Vector has an Infection rate or count of 0 or less. Fatal error. ";
const std::string ItemsCleaned =
    ": Vector  One or more areas with locations were being referenced and either the area or location pointed to "
    "had been deleted. The vector area locations were cleaned. ";
const std::string NoItems = ": Vector  A vector without locations to apply a disease to is useless. Fatal error. ";
const std::string NoDisease = ": Vector  A vector without a disease is useless. Fatal error.";
const std::string UnknownDisease = ": Vector  The disease of this vector is not defined in the model. Fatal error. ";

const Verification Vectors = &CModelVerifier::VerifyVectors;

// The item the constructor made, at Town and Home.
VectorAreaLocationsItem& FirstItem(CModel& m) { return m.Seed->VectorAreaLocations.front(); }

// Sets all three fields of the first item, so a case chooses which rate its type is judged by.
std::function<void(CModel&)> Rate(int type, float fraction, int count)
{
    return [=](CModel& m) {
        FirstItem(m).VectorType = type;
        FirstItem(m).FractionInfectedPerCycle = fraction;
        FirstItem(m).CountInfectedPerCycle = count;
    };
}

const VerifyCase VectorCases[] = {
    {"CleanModel", Vectors, nullptr, {}, Clean},
    {"EmptyList", Vectors, [](CModel& m) { m.Doc.Vectors.Clear(); }, {Err("No Vectors defined in model. Run aborted. ")},
     Fatal},
    {"ItemOfDeletedArea", Vectors,
     [](CModel& m) { m.Seed->AddAreaLocation("Gone", "Home").CountInfectedPerCycle = 1; },
     {Warn("Seed" + ItemsCleaned)}, Fixed,
     [](const CModel& m) {
         ASSERT_EQ(m.Seed->VectorAreaLocations.size(), 1u);
         EXPECT_EQ(m.Seed->VectorAreaLocations.front().VectorAreaName, "Town");
     }},
    {"ItemOfLocationOutsideItsArea", Vectors,
     [](CModel& m) {
         // Park is in the model but not entered in Town, so the item is dropped as well.
         m.AddLocation("Park");
         m.Seed->AddAreaLocation("Town", "Park").CountInfectedPerCycle = 1;
     },
     {Warn("Seed" + ItemsCleaned)}, Fixed, [](const CModel& m) { EXPECT_EQ(m.Seed->VectorAreaLocations.size(), 1u); }},
    {"CountOfZero", Vectors, Rate(0, 0.5f, 0), {Err("Seed" + BadRate)}, Fatal},
    {"CountBelowZero", Vectors, Rate(0, 0.5f, -2), {Err("Seed" + BadRate)}, Fatal},
    {"FractionOfZero", Vectors, Rate(1, 0.0f, 5), {Err("Seed" + BadRate)}, Fatal},
    {"FractionBelowZero", Vectors, Rate(1, -0.1f, 5), {Err("Seed" + BadRate)}, Fatal},
    // Only the rate of the item's own type counts.
    {"FractionTypeIgnoresCount", Vectors, Rate(1, 0.2f, 0), {}, Clean},
    {"CountTypeIgnoresFraction", Vectors, Rate(0, 0.0f, 3), {}, Clean},
    // The item of the deleted area is removed, but only the rate is told.
    {"BadRateHidesCleaning", Vectors,
     [](CModel& m) {
         // Both things happen here: the item at "Gone" is removed, and the zero count on Town's
         // item is fatal.
         FirstItem(m).CountInfectedPerCycle = 0;
         m.Seed->AddAreaLocation("Gone", "Home").CountInfectedPerCycle = 1;
     },
     {Err("Seed" + BadRate)}, Fatal, [](const CModel& m) { EXPECT_EQ(m.Seed->VectorAreaLocations.size(), 1u); }},
    // A bad rate on an item that is removed does not count.
    {"RemovedItemsRateIsNotJudged", Vectors,
     [](CModel& m) { m.Seed->AddAreaLocation("Gone", "Home").CountInfectedPerCycle = 0; },
     {Warn("Seed" + ItemsCleaned)}, Fixed},
    {"EveryItemRemoved", Vectors, [](CModel& m) { FirstItem(m).VectorLocationName = "Park"; },
     {Warn("Seed" + ItemsCleaned), Err("Seed" + NoItems)}, Fatal,
     [](const CModel& m) { EXPECT_TRUE(m.Seed->VectorAreaLocations.empty()); }},
    {"NoItemsAndNoDisease", Vectors,
     [](CModel& m) {
         // No items and an empty name give two errors, in that order. An empty name draws the
         // no-disease error, not the unknown-disease error.
         m.Seed->VectorAreaLocations.clear();
         m.Seed->DiseaseName.clear();
     },
     {Err("Seed" + NoItems), Err("Seed" + NoDisease)}, Fatal},
    {"UnknownDisease", Vectors, [](CModel& m) { m.Seed->DiseaseName = "Measles"; }, {Err("Seed" + UnknownDisease)},
     Fatal},
    {"DiseaseNameIsCaseSensitive", Vectors, [](CModel& m) { m.Seed->DiseaseName = "flu"; },
     {Err("Seed" + UnknownDisease)}, Fatal},
    {"FatalVectorThenFixableVector", Vectors,
     [](CModel& m) {
         // Seed is fatal and Drip, after it, loses only its "Gone" item, keeping the item at Town
         // and School.
         m.Seed->DiseaseName.clear();
         auto second = CModel::Add(m.Doc.Vectors, std::make_shared<CVector>("Drip"));
         second->DiseaseName = "Flu";
         second->AddAreaLocation("Town", "School").CountInfectedPerCycle = 2;
         second->AddAreaLocation("Gone", "School").CountInfectedPerCycle = 2;
     },
     {Err("Seed" + NoDisease), Warn("Drip" + ItemsCleaned)}, Fatal},
};
INSTANTIATE_TEST_SUITE_P(VerificationVectors, VerificationCases, ::testing::ValuesIn(VectorCases), CaseName);

// ---------------------------------------------------------- configurations

const std::string CyclesBelowOne = ": Run Configuration  Number of cycles for run must be at least 1. Run aborted. ";
const std::string PerDayBelowOne = ": Run Configuration  Number of cycles per day must be at least 1. Run aborted. ";
const std::string IntervalBelowOne = ": Run Configuration  Display interval must be at least 1. Run aborted. ";
const std::string IntervalTooLarge = ": Run Configuration  Run display interval is larger than number of cycles "
                                     "chosen for the run.  Display interval reset = number of cycles.";
const std::string NoOutput = ": Run Configuration  is set so that you will neither see an interactive display, nor "
                             "will you get a file output written. Run aborted. Set one or the other on. ";
const std::string AreasCleaned =
    ": Run Configuration  One or more areas referenced had been deleted. Areas were cleaned. ";
const std::string ExcludedLinks =
    ": Run Configuration One or more area linkages are to an area excluded from the configuration for this run.  ";
const std::string VectorsCleaned =
    ": Run Configuration One or more vectors referenced had been deleted. Vectors were cleaned. ";
const std::string ResponsesCleaned = ": Configuration - One or more responses were cleaned since they have been deleted.";
const std::string NoAreaItems =
    ": Run Configuration  There are no areas in your model for this configuration. Run aborted. ";
const std::string NoVectorItems =
    ": Run Configuration  There are no vectors in your model for this configuration. Run aborted. ";
const std::string NoAlert = ": Response has no alert specified. Response is therefore meaningless.";
const std::string NoAlertDays = ": Response has no days specified for its alert. Response is therefore meaningless.";
const std::string NoDetection =
    ": Response has no detection method specified during alert period. Response is therefore meaningless.";
const std::string NoDetectFractions =
    ": Response has all zero detection fractions for all disese stages. Response is therefore meaningless.";

const Verification Configurations = &CModelVerifier::VerifyConfigurations;

// A transport node of Town with one link to Village, an area of the model
// that the configuration leaves out.
void LinkToExcludedArea(CModel& m)
{
    auto station = m.AddLocation("Station");
    station->InterAreaTransport = true;
    // The link from Town's Station entry names Village's Station with a fraction of 0.1.
    m.Town->AddLocationEntry(station).SetLink("Village", "Station", 0.1f);
    CModel::Add(m.Doc.Areas, std::make_shared<CArea>("Village", 10))->AddLocationEntry(station);
}

const VerifyCase ConfigurationCases[] = {
    {"CleanModel", Configurations, nullptr, {}, Clean},
    {"EmptyListIsClean", Configurations, [](CModel& m) { m.Doc.Configurations.Clear(); }, {}, Clean},
    // With no cycles to run the interval is not shrunk to fit.
    {"CyclesForRunBelowOne", Configurations, [](CModel& m) { m.Base->NumberOfCyclesForRun = 0; },
     {Err("Base" + CyclesBelowOne)}, Fatal, [](const CModel& m) { EXPECT_EQ(m.Base->DisplayInterval, 1); }},
    {"CyclesPerDayBelowOne", Configurations, [](CModel& m) { m.Base->NumberOfCyclesPerDay = 0; },
     {Err("Base" + PerDayBelowOne)}, Fatal},
    {"DisplayIntervalBelowOne", Configurations, [](CModel& m) { m.Base->DisplayInterval = -5; },
     {Err("Base" + IntervalBelowOne)}, Fatal, [](const CModel& m) { EXPECT_EQ(m.Base->DisplayInterval, -5); }},
    {"AllThreeBelowOneInOrder", Configurations,
     [](CModel& m) {
         // All three counts below 1 give three errors, in the order cycles, per day, interval.
         m.Base->NumberOfCyclesForRun = -1;
         m.Base->NumberOfCyclesPerDay = 0;
         m.Base->DisplayInterval = 0;
     },
     {Err("Base" + CyclesBelowOne), Err("Base" + PerDayBelowOne), Err("Base" + IntervalBelowOne)}, Fatal},
    {"DisplayIntervalLargerThanRun", Configurations,
     [](CModel& m) {
         // 50 is over 20, so the interval becomes 20.
         m.Base->DisplayInterval = 50;
         m.Base->NumberOfCyclesForRun = 20;
     },
     {Warn("Base" + IntervalTooLarge)}, Fixed, [](const CModel& m) { EXPECT_EQ(m.Base->DisplayInterval, 20); }},
    {"DisplayIntervalEqualToRun", Configurations,
     [](CModel& m) {
         m.Base->DisplayInterval = 20;
         m.Base->NumberOfCyclesForRun = 20;
     },
     {}, Clean},
    {"NeitherPanelNorFiles", Configurations,
     [](CModel& m) {
         m.Base->ShowPanel = false;
         m.Base->WriteFiles = false;
     },
     {Err("Base" + NoOutput)}, Fatal},
    {"FilesWithoutPanel", Configurations, [](CModel& m) { m.Base->ShowPanel = false; }, {}, Clean},
    {"DeletedArea", Configurations, [](CModel& m) { m.Base->ConfigAreas.emplace_back("Gone"); },
     {Warn("Base" + AreasCleaned)}, Fixed,
     [](const CModel& m) {
         ASSERT_EQ(m.Base->ConfigAreas.size(), 1u);
         EXPECT_EQ(m.Base->ConfigAreas.front().Name, "Town");
     }},
    {"LinksToExcludedArea", Configurations, LinkToExcludedArea, {Warn("Base" + ExcludedLinks)}, Fixed,
     [](const CModel& m) {
         EXPECT_EQ(m.Town->FindLocationEntry("Station")->AreaLocationLinks.size(), 1u);
         EXPECT_EQ(m.Base->ConfigAreas.size(), 1u);
     }},
    {"LinksToIncludedArea", Configurations,
     [](CModel& m) {
         // Once the configuration takes Village in, the link is to an included area and nothing is
         // said.
         LinkToExcludedArea(m);
         m.Base->ConfigAreas.emplace_back("Village");
     },
     {}, Clean},
    {"DeletedVector", Configurations, [](CModel& m) { m.Base->ConfigVectors.emplace_front("Gone"); },
     {Warn("Base" + VectorsCleaned)}, Fixed,
     [](const CModel& m) {
         ASSERT_EQ(m.Base->ConfigVectors.size(), 1u);
         EXPECT_EQ(m.Base->ConfigVectors.front().Name, "Seed");
     }},
    {"DeletedResponse", Configurations, [](CModel& m) { CModel::Delete(m.Doc.Responses, m.Watch); },
     {Warn("Base" + ResponsesCleaned)}, Fixed, [](const CModel& m) { EXPECT_TRUE(m.Base->ConfigResponses.empty()); }},
    {"NoAreaItems", Configurations, [](CModel& m) { m.Base->ConfigAreas.clear(); }, {Err("Base" + NoAreaItems)},
     Fatal},
    {"NoVectorItems", Configurations, [](CModel& m) { m.Base->ConfigVectors.clear(); }, {Err("Base" + NoVectorItems)},
     Fatal},
    // A meaningless response is told about but stays and changes nothing.
    {"ResponseWithoutAlert", Configurations, [](CModel& m) { m.Watch->eAlertType = 0; }, {Warn("Watch" + NoAlert)},
     Clean},
    {"ResponseWithoutAlertDays", Configurations, [](CModel& m) { m.Watch->AlertPeriodDays = 0; },
     {Warn("Watch" + NoAlertDays)}, Clean},
    // Days below 0 are no length of an alert at all.
    {"ResponseWithNegativeAlertDays", Configurations, [](CModel& m) { m.Watch->AlertPeriodDays = -1; },
     {Warn("Watch" + NoAlertDays),
      Err("Watch: Response Length of Alert period in days must be at least 0 (-1). Fatal error. ")},
     Fatal},
    {"ResponseWithoutDetection", Configurations, [](CModel& m) { m.Watch->eDetectionType = 0; },
     {Warn("Watch" + NoDetection)}, Clean},
    {"ResponseWithoutDetectFractions", Configurations,
     [](CModel& m) { m.Watch->ManifestationDetectInfectFraction = 0.0f; }, {Warn("Watch" + NoDetectFractions)},
     Clean},
    {"ResponseWithOneDetectFraction", Configurations,
     [](CModel& m) {
         // One nonzero detection fraction in any stage is enough.
         m.Watch->ManifestationDetectInfectFraction = 0.0f;
         m.Watch->ChronicDetectInfectFraction = 0.1f;
     },
     {}, Clean},
    // Responses are looked at while their items are cleaned: the warnings
    // of the one that exists come before the cleaning of the deleted one.
    {"NewResponseAndDeletedResponse", Configurations,
     [](CModel& m) {
         // Fresh keeps every default, so it draws all four warnings before the cleaning of "Gone".
         CModel::Add(m.Doc.Responses, std::make_shared<CResponse>("Fresh"));
         m.Base->ConfigResponses.clear();
         m.Base->ConfigResponses.emplace_back("Fresh");
         m.Base->ConfigResponses.emplace_back("Gone");
     },
     {Warn("Fresh" + NoAlert), Warn("Fresh" + NoAlertDays), Warn("Fresh" + NoDetection),
      Warn("Fresh" + NoDetectFractions), Warn("Base" + ResponsesCleaned)},
     Fixed,
     [](const CModel& m) {
         ASSERT_EQ(m.Base->ConfigResponses.size(), 1u);
         EXPECT_EQ(m.Base->ConfigResponses.front().Name, "Fresh");
     }},
    {"EveryCheckOfOneConfigurationInOrder", Configurations,
     [](CModel& m) {
         // The order within a configuration is: the three counts, the interval fix, output, areas,
         // links, vectors, each response as it is reached, the response cleaning, and the
         // empty-list errors last. Vectors become empty only once "Gone" is cleaned, so that error
         // comes at the end. Town remains, so no area error is logged.
         LinkToExcludedArea(m);
         m.Base->NumberOfCyclesPerDay = 0;
         m.Base->DisplayInterval = 50;
         m.Base->NumberOfCyclesForRun = 20;
         m.Base->ShowPanel = false;
         m.Base->WriteFiles = false;
         m.Base->ConfigAreas.emplace_back("Gone");
         m.Base->ConfigVectors.clear();
         m.Base->ConfigVectors.emplace_back("Gone");
         m.Base->ConfigResponses.emplace_back("Gone");
         m.Watch->eAlertType = 0;
     },
     {Err("Base" + PerDayBelowOne), Warn("Base" + IntervalTooLarge), Err("Base" + NoOutput),
      Warn("Base" + AreasCleaned),
      Warn("Base" + ExcludedLinks), Warn("Base" + VectorsCleaned), Warn("Watch" + NoAlert),
      Warn("Base" + ResponsesCleaned), Err("Base" + NoVectorItems)},
     Fatal},
    // Every configuration is verified, not only the one about to run.
    {"FatalConfigurationThenFixableConfiguration", Configurations,
     [](CModel& m) {
         // Base is fatal for having no areas. Other still gets its interval reduced from 15 to 10.
         m.Base->ConfigAreas.clear();
         auto other = CModel::Add(m.Doc.Configurations, std::make_shared<CRunConfiguration>("Other"));
         other->ConfigAreas.emplace_back("Town");
         other->ConfigVectors.emplace_back("Seed");
         other->NumberOfCyclesForRun = 10;
         other->DisplayInterval = 15;
     },
     {Err("Base" + NoAreaItems), Warn("Other" + IntervalTooLarge)}, Fatal,
     [](const CModel& m) { EXPECT_EQ(m.Doc.Configurations.FindByName("Other")->DisplayInterval, 10); }},
};
INSTANTIATE_TEST_SUITE_P(VerificationConfigurations, VerificationCases, ::testing::ValuesIn(ConfigurationCases), CaseName);

// ----------------------------------------------------------- field limits

// A model file can hold what the forms refuse: each value outside its
// field's limits is fatal and named with its record and field, once, after
// the older checks of the record (which keep their own texts and fixes).
const VerifyCase LimitCases[] = {
    {"NegativeInfectivityAndRecovery", Diseases,
     [](CModel& m) {
         // Neither value is above 1, so no older fix applies, and both are reported as out of
         // range. The recovery here is named as the manifestation period's.
         m.Flu->ProdromalPeriodInfectFraction = -5.0f;
         m.Flu->RecoveryProbability = -0.2f;
     },
     {OutOfRange("Flu: Disease ", "Prodromal period Fractional Infectivity must lie between 0 and 1", "-5.000000"),
      OutOfRange("Flu: Disease ", "Manifestation period Recovery must lie between 0 and 1", "-0.200000")},
     Fatal},
    // The fix of the pair leaves a fatality below 0 behind the recovery above 1.
    {"RecoveryAboveOneAfterTheFix", Diseases, [](CModel& m) { m.Flu->RecoveryProbability = 1.5f; },
     {Warn("Flu" + FatalPlusRecovery),
      OutOfRange("Flu: Disease ", "Manifestation period Fatality must lie between 0 and 1", "-0.500000"),
      OutOfRange("Flu: Disease ", "Manifestation period Recovery must lie between 0 and 1", "1.500000")},
     Fatal},
    {"NegativeDays", Diseases,
     [](CModel& m) {
         // Day fields are integers, so their values print with no decimals.
         m.Flu->ChronicPeriodRangeDaysLow = -3;
         m.Flu->PeriodOfImmunityDecline = -1;
     },
     {OutOfRange("Flu: Disease ", "Chronic period Days (low) must be at least 0", "-3"),
      OutOfRange("Flu: Disease ", "Decline period (days) must be at least 0", "-1")},
     Fatal},
    // A contact infectivity above 1 keeps its one message for the disease.
    {"ContactInfectivitiesAboveOneAndBelowZero", Diseases,
     [](CModel& m) {
         m.Flu->ContactSex = 1.5f;
         m.Flu->ContactSkin = -0.1f;
     },
     {Err("Flu" + ContactAboveOne),
      OutOfRange("Flu: Disease ", "Skin infectivity must lie between 0 and 1", "-0.100000")},
     Fatal},
    {"DaysOfZeroAndCertainOutcomesAreMeant", Diseases,
     [](CModel& m) {
         // A fatality of 0, a recovery of 1 and a contact of 1 all sit on their limits and pass.
         m.Flu->FatalProbability = 0.0f;
         m.Flu->RecoveryProbability = 1.0f;
         m.Flu->ContactSex = 1.0f;
     },
     {}, Clean},
    // Rates may exceed 1; only their sign is limited.
    {"NegativeAdditionRateAndHugeRemovalRate", Groups,
     [](CModel& m) {
         // A susceptibility of 2 and a removal rate of 1e9 pass. Only the negative addition rate
         // is reported.
         m.Kids->AdditionRate = -3.0f;
         m.Kids->RemovalRate = 1e9f;
         m.Kids->Susceptibility = 2.0f;
     },
     {OutOfRange("Kids: Group ", "Normal Yearly Addition Rate must be at least 0", "-3.000000")}, Fatal},
    {"NoCellsAndNegativeHostsPerCell", Locations, [](CModel& m) { m.Home->SetCells(0, -5, 30); },
     {OutOfRange("Home: Location ", "Number of cells must be at least 1", "0"),
      OutOfRange("Home: Location ", "Humans Ave/cell must be at least 1", "-5")},
     Fatal},
    {"AverageAboveMaximum", Locations, [](CModel& m) { m.Home->SetCells(3, 40, 30); },
     {Err("Home: Location Humans Ave/cell must not exceed Humans Max/Cell. Fatal error. ")}, Fatal},
    {"NegativeExchangeAndFrequency", Locations,
     [](CModel& m) {
         // Rows are counted from 1 in the text, so the second slot, index 1, is row 2.
         m.School->RandomExchangeCellFraction = -0.5f;
         m.School->ContactFrequency = {2, -1, 0, 0, 0};
     },
     {OutOfRange("School: Location ", "Random Cell Exchange Fraction must lie between 0 and 1", "-0.500000"),
      OutOfRange("School: Location ", "Frequency in row 2 must be at least 0", "-1")},
     Fatal},
    {"NegativePopulation", Areas, [](CModel& m) { m.Town->Population = -5; },
     {OutOfRange("Town: Area ", "Population must be at least 0", "-5")}, Fatal},
    {"NegativeRateOfAGroupInTheArea", Areas, [](CModel& m) { m.Town->FindGroupEntry("Kids")->RemovalRate = -1.0f; },
     {OutOfRange("Town: Area group Kids: ", "Override Removal must be at least 0", "-1.000000")}, Fatal},
    {"LinkFractionsOutsideZeroToOne", Areas,
     [](CModel& m) {
         // A link is named by its source location and its target area and location. Values on
         // either side of 0 to 1 are refused.
         m.Town->FindLocationEntry("Home")->SetLink("Town", "School", 1.5f);
         m.Town->FindLocationEntry("School")->SetLink("Town", "Home", -0.5f);
     },
     {OutOfRange("Town: Area link from Home to Town School: ", "Fraction to move must lie between 0 and 1", "1.500000"),
      OutOfRange("Town: Area link from School to Town Home: ", "Fraction to move must lie between 0 and 1",
                 "-0.500000")},
     Fatal},
    {"NegativeDelayAndRateAboveOne", Vectors,
     [](CModel& m) {
         // The new item is set to force a fraction, so its rate of 1.5 is judged against 1.
         m.Seed->NumberOfCyclesToDelay = -2;
         auto& place = m.Seed->AddAreaLocation("Town", "School");
         place.VectorType = VectorAreaLocationsItem::ForcedFraction;
         place.FractionInfectedPerCycle = 1.5f;
     },
     {OutOfRange("Seed: Vector ", "Delay number of cycles must be at least 0", "-2"),
      OutOfRange("Seed: Vector at Town School: ", "Forced infection rate at location must lie between 0 and 1",
                 "1.500000")},
     Fatal},
    // A count below 0 of a place that forces a count is the rate finding alone.
    {"NegativeCountIsTheRateFindingOnly", Vectors, [](CModel& m) {
         // The item forces a count, and a count of -3 draws only the rate error, with no second
         // limit finding.
         m.Seed->VectorAreaLocations.front().CountInfectedPerCycle = -3;
     },
     {Err("Seed: Vector has an Infection rate or count of 0 or less. Fatal error. ")}, Fatal},
    {"CyclesOfZeroOrLessMeanContinuous", Vectors, [](CModel& m) { m.Seed->IDAR_NumberOfCyclesToOperate = -1; }, {},
     Clean},
    // A response is judged where a configuration takes it into its run.
    {"ResponseProbabilityAboveOneAndNegativeOccurrences", Configurations,
     [](CModel& m) {
         // The occurrences are reported before the probability, whatever order the fields were set
         // in.
         m.Watch->AlertDetectProbability = 1.5f;
         m.Watch->AlertOccurrences = -5;
     },
     {OutOfRange("Watch: Response ", "Number of Occurrences to trigger alert event must be at least 0", "-5"),
      OutOfRange("Watch: Response ", "Probability of noticing alert trigger event must lie between 0 and 1",
                 "1.500000")},
     Fatal},
    {"UnusedResponseIsNotJudged", Configurations,
     [](CModel& m) {
         // With no configuration taking Watch, even its four basic fields go unjudged.
         m.Base->ConfigResponses.clear();
         m.Watch->ContactSexFraction = 2.0f;
     },
     {}, Clean},
};
INSTANTIATE_TEST_SUITE_P(VerificationLimits, VerificationCases, ::testing::ValuesIn(LimitCases), CaseName);

// ------------------------------------------------------------- all six

TEST(VerificationAll, CleanModelIsClean)
{
    CModel model;
    CRecordingSink log;
    // VerifyAll gives clean only when all six lists log nothing.
    EXPECT_EQ(CModelVerifier(model.Doc, log).VerifyAll(), VerifyOutcome::VerifyClean);
    EXPECT_TRUE(log.Messages.empty());
}

TEST(VerificationAll, FixableFindingsOnlyGiveFixed)
{
    CModel model;
    // A single fixable finding anywhere makes the whole outcome fixed.
    model.Base->DisplayInterval = 50;
    model.Base->NumberOfCyclesForRun = 20;
    CRecordingSink log;
    EXPECT_EQ(CModelVerifier(model.Doc, log).VerifyAll(), VerifyOutcome::VerifyFixed);
    EXPECT_EQ(Logged(log), std::vector<std::string>{Warn("Base" + IntervalTooLarge)});
}

// One finding in each list: all six lists are verified in order, to the
// end, after the fatal findings of the first ones; the fixes of the later
// lists are made all the same.
TEST(VerificationAll, EveryListIsVerifiedInOrderAfterFatalFindings)
{
    // One break per list: a contact above 1, a group with no cycle, an exchange above 1, a share
    // total of 0.5, an unknown disease, and an interval too large. Idle is in no area, so it adds
    // nothing to Town.
    CModel model;
    model.Flu->ContactSex = 1.5f;
    CModel::Add(model.Doc.Groups, std::make_shared<CGroup>("Idle"));
    model.School->RandomExchangeCellFraction = 1.5f;
    model.Town->FindGroupEntry("Kids")->SetPopulationFraction(0.5f);
    model.Seed->DiseaseName = "Measles";
    model.Base->DisplayInterval = 50;
    model.Base->NumberOfCyclesForRun = 20;

    CRecordingSink log;
    EXPECT_EQ(CModelVerifier(model.Doc, log).VerifyAll(), VerifyOutcome::VerifyFatal);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{
                               Err("Flu" + ContactAboveOne),
                               Err("Idle : Group has no movement cycle specified.  This is a fatal error. "),
                               Err("School" + ExchangeAboveOne),
                               Err("Town" + FractionsWrong),
                               Err("Seed" + UnknownDisease),
                               Warn("Base" + IntervalTooLarge),
                           }));
    // The interval fix is made even after the fatal findings of five earlier lists.
    EXPECT_EQ(model.Base->DisplayInterval, 20);
}

TEST(VerificationAll, EmptyModelReportsEveryEmptyList)
{
    COutbraxDoc doc;
    CRecordingSink log;
    // A document with no records at all fails five lists. The missing configurations add no
    // message.
    EXPECT_EQ(CModelVerifier(doc, log).VerifyAll(), VerifyOutcome::VerifyFatal);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{
                               Err("No Diseases defined in model. Run aborted."),
                               Err("No Groups defined in model. Run aborted"),
                               Err("No Locations defined in model. Run aborted. "),
                               Err("No Areas defined in model. Run aborted."),
                               Err("No Vectors defined in model. Run aborted. "),
                           }));
}

// Areas are cleaned before vectors are looked at, so a vector item at a
// location deleted from the model goes with the area's entry.
TEST(VerificationAll, VectorsSeeTheAreasAsCleaned)
{
    CModel model;
    // Home leaves Kids' cycle first, so deleting it draws no step warning. Town's Home entry is
    // cleaned, and the vector's only item, at Town and Home, goes with it.
    model.Kids->RemoveMovementStep(0);
    CModel::Delete(model.Doc.Locations, model.Home);

    CRecordingSink log;
    EXPECT_EQ(CModelVerifier(model.Doc, log).VerifyAll(), VerifyOutcome::VerifyFatal);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{
                               Warn("Town" + LocationsCleaned),
                               Warn("Seed" + ItemsCleaned),
                               Err("Seed" + NoItems),
                           }));
}

} // namespace

namespace {

// Every real number of every definition is checked before a run: no value
// that is no finite number, or lies below its field's least, gets through
// (a value that a fixable check replaces does not stay in the model).
TEST(VerificationAll, EveryRealFieldRefusesWhatIsNoFiniteNumberOrBelowItsLeast)
{
    // Each accessor returns a reference, so the same function both writes the bad value and reads
    // back what verification left.
    struct Field {
        const char* Name;
        std::function<float&(CModel&)> Of;
    };
    const Field fields[] = {
        {"incubation infectivity", [](CModel& m) -> float& { return m.Flu->IncubationPeriodInfectFraction; }},
        {"prodromal infectivity", [](CModel& m) -> float& { return m.Flu->ProdromalPeriodInfectFraction; }},
        {"manifestation infectivity", [](CModel& m) -> float& { return m.Flu->ManifestationPeriodInfectFraction; }},
        {"fatality", [](CModel& m) -> float& { return m.Flu->FatalProbability; }},
        {"recovery", [](CModel& m) -> float& { return m.Flu->RecoveryProbability; }},
        {"chronic infectivity", [](CModel& m) -> float& { return m.Flu->ChronicPeriodInfectFraction; }},
        {"chronic fatality", [](CModel& m) -> float& { return m.Flu->ChronicFatalProbability; }},
        {"chronic recovery", [](CModel& m) -> float& { return m.Flu->ChronicRecoveryProbability; }},
        {"immunity", [](CModel& m) -> float& { return m.Flu->FractionImmunityAfterRecovery; }},
        {"immunity exponent", [](CModel& m) -> float& { return m.Flu->ImmuneAsymptoticExponent; }},
        {"skin infectivity", [](CModel& m) -> float& { return m.Flu->ContactSkin; }},
        {"food infectivity", [](CModel& m) -> float& { return m.Flu->ContactFoodMucosa; }},
        {"susceptibility", [](CModel& m) -> float& { return m.Kids->Susceptibility; }},
        {"group removal", [](CModel& m) -> float& { return m.Kids->RemovalRate; }},
        {"group addition", [](CModel& m) -> float& { return m.Kids->AdditionRate; }},
        {"exchange fraction", [](CModel& m) -> float& { return m.Home->RandomExchangeCellFraction; }},
        {"draw fraction", [](CModel& m) -> float& { return m.Home->RandomGroupDrawFraction; }},
        {"skew", [](CModel& m) -> float& { return m.Home->Cauchy_K_Skew; }},
        {"area removal", [](CModel& m) -> float& { return m.Town->FindGroupEntry("Kids")->RemovalRate; }},
        {"area addition", [](CModel& m) -> float& { return m.Town->FindGroupEntry("Kids")->AdditionRate; }},
        {"vector rate",
         [](CModel& m) -> float& {
             // The item is switched to forcing a fraction, so the rate written is the one its type
             // is judged by.
             VectorAreaLocationsItem& item = m.Seed->VectorAreaLocations.front();
             item.VectorType = VectorAreaLocationsItem::ForcedFraction;
             return item.FractionInfectedPerCycle;
         }},
        {"alert probability", [](CModel& m) -> float& { return m.Watch->AlertDetectProbability; }},
        {"detection fraction", [](CModel& m) -> float& { return m.Watch->ChronicDetectInfectFraction; }},
        {"mitigation", [](CModel& m) -> float& { return m.Watch->ContactSexFraction; }},
    };
    // These four values are no finite number or lie below 0, the least of every field in the list.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -1.0f};
    for (const Field& field : fields) {
        for (const float value : values) {
            // Names the field and the value in any failure. to_string prints them, for example, as
            // "nan" or "-1.000000".
            SCOPED_TRACE(std::string(field.Name) + " " + std::to_string(value));
            // A fresh model per field and value keeps each write alone in its run.
            CModel model;
            field.Of(model) = value;
            CRecordingSink log;
            const VerifyOutcome outcome = CModelVerifier(model.Doc, log).VerifyAll();
            // A fatal outcome means the value was refused. Nothing more is asked of it.
            if (outcome == VerifyOutcome::VerifyFatal) continue;
            // Anything short of fatal must be a fix that leaves the field finite and at least 0. A
            // clean outcome would mean the value was let through.
            EXPECT_EQ(outcome, VerifyOutcome::VerifyFixed);
            EXPECT_TRUE(std::isfinite(field.Of(model)) && field.Of(model) >= 0.0f) << field.Of(model);
        }
    }
}

} // namespace
