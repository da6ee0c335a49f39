#include "ModelVerifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>

#include "ContactType.h"
#include "FieldLimits.h"
#include "MessageSink.h"
#include "MessageText.h"
#include "OutbraxDoc.h"

using MessageText::Join;

// The findings of one list: logs each one and lowers the list's outcome.
// The outcome only ever goes down, so one fatal finding decides the list
// whatever follows it.
class CModelVerifier::CFindings {
public:
    explicit CFindings(CModelVerifier& verifier) : Verifier(verifier) {}

    void Fixable(const std::string& text)
    {
        Verifier.Report(text, LogKind::Warning);
        Lower(VerifyOutcome::VerifyFixed);
    }

    void Fatal(const std::string& text)
    {
        Verifier.Report(text, LogKind::Error);
        Lower(VerifyOutcome::VerifyFatal);
    }

    VerifyOutcome Outcome() const { return Result; }

private:
    void Lower(VerifyOutcome to) { Result = std::min(Result, to); }

    CModelVerifier& Verifier;
    VerifyOutcome Result = VerifyOutcome::VerifyClean;
};

namespace {

const char* const FatalAboveOneText = ": Disease Fatal Probablity > 1  Value reset to 1";
const char* const FatalPlusRecoveryText =
    ": Disease Fatality probability + Recovery Probablity > 1  Fatality set = 1 - Recovery Probability";

// A period's day range with Low above High gets Low = High: the stage
// durations are drawn from Low to High, which needs Low <= High.
template <class Report>
void CheckDayRange(int& low, int high, const char* text, Report report)
{
    if (high < low) {
        report(text);
        low = high;
    }
}

// Fatal probability above 1 becomes 1; then a fatal and recovery pair that
// adds up to more than 1 (in single precision, as the run compares draws
// with these values) gives fatal = 1 - recovery.
template <class Report>
void CheckOutcomePair(float& fatal, float recovery, Report report)
{
    if (fatal > 1.0f) {
        report(FatalAboveOneText);
        fatal = 1.0f;
    }
    const float sum = fatal + recovery;
    if (sum > 1.0f) {
        report(FatalPlusRecoveryText);
        fatal = 1.0f - recovery;
    }
}

// A stored value as the finding shows it: whole fields as integers, the
// others with six decimals.
std::string ValueText(const LimitedValue& value)
{
    if (value.Limit->IsWhole()) return Join(static_cast<long long>(value.Value));
    return MessageText::Real(value.Value);
}

template <std::size_t N>
bool IsOneOf(const CFieldLimit* limit, const std::array<CFieldLimit, N>& limits)
{
    return std::any_of(limits.begin(), limits.end(), [limit](const CFieldLimit& one) { return &one == limit; });
}

// For records whose every limit is checked here alone.
bool NoOlderCheck(const LimitedValue&) { return false; }

} // namespace

CModelVerifier::CModelVerifier(COutbraxDoc& doc, CMessageSink& log) : Doc(doc), Log(log) {}

// Each value outside its field's limits is a fatal finding: lead names the
// record and its kind ("Flu: Disease "), where tells which of its entries
// holds the value ("group Kids: "). A value that an older check of the
// record has already named (toldBefore) is not named twice.
template <class Told>
void CModelVerifier::ReportOutOfRange(CFindings& findings, const std::string& lead,
                                      const std::vector<LimitedValue>& values, const std::string& where,
                                      Told toldBefore)
{
    for (const LimitedValue& value : values) {
        if (value.Limit->Admits(value.Value) || toldBefore(value)) continue;
        findings.Fatal(
            Join(lead, where, value.Limit->RefusalOf(value.Value), " (", ValueText(value), "). Fatal error. "));
    }
}

void CModelVerifier::Report(const std::string& text, LogKind kind)
{
    Log.LogMessage(text, kind);
    Logged.push_back({text, kind});
}

VerifyOutcome CModelVerifier::VerifyAll()
{
    // Every list is verified even after a fatal one, so the log shows all
    // that is wrong with the model at once.
    const VerifyOutcome outcomes[] = {VerifyDiseases(), VerifyGroups(),  VerifyLocations(),
                                      VerifyAreas(),    VerifyVectors(), VerifyConfigurations()};
    return *std::min_element(std::begin(outcomes), std::end(outcomes));
}

// A list that must not be empty (emptyText says so, alone) or, without an
// emptyText, may be; each record of it checked in list order.
template <class List, class Check>
VerifyOutcome CModelVerifier::VerifyEach(const List& list, const char* emptyText, Check check)
{
    CFindings findings(*this);
    if (emptyText != nullptr && list.IsEmpty()) findings.Fatal(emptyText);
    for (const auto& record : list) (this->*check)(*record, findings);
    return findings.Outcome();
}

// ---------------------------------------------------------------- diseases

VerifyOutcome CModelVerifier::VerifyDiseases()
{
    return VerifyEach(Doc.Diseases, "No Diseases defined in model. Run aborted.", &CModelVerifier::VerifyDisease);
}

void CModelVerifier::VerifyDisease(CDisease& disease, CFindings& findings)
{
    const std::string& name = disease.Name;
    auto fixable = [&](const char* text) { findings.Fixable(Join(name, text)); };

    if (disease.IncubationPeriodInfectFraction > 1.0f) {
        fixable(": Disease Incubation Infection Fraction > 1   Value reset to 0 ");
        disease.IncubationPeriodInfectFraction = 0.0f;
    }
    if (disease.ProdromalPeriodInfectFraction > 1.0f) {
        fixable(": Disease Prodromal Infection Fraction > 1  Value reset to .5");
        disease.ProdromalPeriodInfectFraction = 0.5f;
    }
    CheckDayRange(disease.IncubationPeriodRangeDaysLow, disease.IncubationPeriodRangeDaysHigh,
                  ": Disease Incubation Low > Incubation High  Low value set = high", fixable);
    CheckDayRange(disease.ProdromalPeriodRangeDaysLow, disease.ProdromalPeriodRangeDaysHigh,
                  ": Disease Prodromal Low > Prodromal High  Low value set = high", fixable);
    CheckDayRange(disease.ManifestationPeriodRangeDaysLow, disease.ManifestationPeriodRangeDaysHigh,
                  ": Disease Manifestation Low > Manifestation High  Low value set = high", fixable);
    CheckDayRange(disease.ChronicPeriodRangeDaysLow, disease.ChronicPeriodRangeDaysHigh,
                  ": Disease Chronic Low > Chronic High  Low value set = high", fixable);

    CheckOutcomePair(disease.FatalProbability, disease.RecoveryProbability, fixable);
    CheckOutcomePair(disease.ChronicFatalProbability, disease.ChronicRecoveryProbability, fixable);

    if (disease.FractionImmunityAfterRecovery > 1.0f) {
        fixable(": Disease Fraction Immune After Recovery > 1   Value reset to 1");
        disease.FractionImmunityAfterRecovery = 1.0f;
    }

    // There is no reasonable value to put in place of an infectivity: one
    // message for the disease, however many routes are wrong.
    for (int type = ContactType::First; type <= ContactType::Last; ++type) {
        if (disease.Infectivity(type) > 1.0f) {
            findings.Fatal(Join(name, ": Disease One of the Contact Infection rates is > 1   Fatal error. Please fix. "));
            break;
        }
    }
    // What the fixes above left out of range has no reasonable value either.
    ReportOutOfRange(findings, Join(name, ": Disease "), FieldLimits::ValuesOf(disease), "",
                     [](const LimitedValue& value) {
                         return IsOneOf(value.Limit, FieldLimits::Disease::Contacts) && value.Value > 1.0;
                     });
}

// ------------------------------------------------------------------ groups

VerifyOutcome CModelVerifier::VerifyGroups()
{
    return VerifyEach(Doc.Groups, "No Groups defined in model. Run aborted", &CModelVerifier::VerifyGroup);
}

void CModelVerifier::VerifyGroup(const CGroup& group, CFindings& findings)
{
    if (group.MovementCycle.empty()) {
        findings.Fatal(Join(group.Name, " : Group has no movement cycle specified.  This is a fatal error. "));
    }
    ReportOutOfRange(findings, Join(group.Name, ": Group "), FieldLimits::ValuesOf(group), "", NoOlderCheck);
}

// --------------------------------------------------------------- locations

VerifyOutcome CModelVerifier::VerifyLocations()
{
    return VerifyEach(Doc.Locations, "No Locations defined in model. Run aborted. ", &CModelVerifier::VerifyLocation);
}

void CModelVerifier::VerifyLocation(const CLocation& location, CFindings& findings)
{
    const std::string& name = location.Name;
    if (location.RandomExchangeCellFraction > 1.0f) {
        findings.Fatal(Join(name, ": Location random exchange cell fraction > 1. Fatal errror"));
    }
    if (location.RandomGroupDrawFraction > 1.0f) {
        findings.Fatal(Join(name, ": Group  Random group draw fraction > 1. Fatal error. "));
    }
    if (location.RandomGroupDrawFraction > 0.0f && location.GroupsToDrawFrom.empty()) {
        findings.Fatal(Join(name, ": Location  Random draw from groups > 0 but no groups in list. Fatal error."));
    }
    const bool anyContacts = std::any_of(location.ContactFrequency.begin(), location.ContactFrequency.end(),
                                         [](int frequency) { return frequency > 0; });
    if (!anyContacts) findings.Fatal(Join(name, ": Location All contact frequencies = 0. Fatal error. "));

    using namespace FieldLimits::Location;
    // Frequencies none of which is above 0 were told as one finding.
    ReportOutOfRange(findings, Join(name, ": Location "), FieldLimits::ValuesOf(location), "",
                     [anyContacts](const LimitedValue& value) {
                         if (IsOneOf(value.Limit, Frequencies)) return !anyContacts;
                         const bool toldAbove = value.Limit == &ExchangeFraction || value.Limit == &DrawFraction;
                         return toldAbove && value.Value > 1.0;
                     });
    if (location.HumansAveragePerCell() > location.HumansMaxPerCell())
        findings.Fatal(Join(name, ": Location ", HumansAverage.NotAboveText(HumansMax), ". Fatal error. "));
}

// ------------------------------------------------------------------- areas

VerifyOutcome CModelVerifier::VerifyAreas()
{
    return VerifyEach(Doc.Areas, "No Areas defined in model. Run aborted.", &CModelVerifier::VerifyArea);
}

// The movement cycles of the area's groups. A step whose location has left
// the model (or never resolved when the file was read) is taken out of the
// group's cycle, which changes the group for every area that uses it; a
// step whose location the area lacks leaves the hosts where they are in
// that cycle. Both are told as warnings that leave the outcome alone.
void CModelVerifier::CheckMovementCycles(const CArea& area)
{
    for (const GroupsForAreaItem& entry : area.GroupsForArea) {
        // An entry whose group has left the model is dropped just after
        // this; its group's cycle is none of this model's business any more.
        if (!entry.Group.IsIn(Doc.Groups)) continue;
        const std::shared_ptr<CGroup> group = entry.Group.Get();
        auto& cycle = group->MovementCycle;
        for (auto step = cycle.begin(); step != cycle.end();) {
            const std::string stepName = step->Name();
            if (!step->Location.IsIn(Doc.Locations)) {
                Report(Join(area.Name, ": Area  Movement cycle location referenced no longer present ", stepName,
                            " for group ", entry.Name()),
                       LogKind::Warning);
                step = cycle.erase(step);
                continue;
            }
            if (area.FindLocationEntry(stepName) == nullptr) {
                Report(Join(area.Name, ": Area  Movement cycle location not present in this area.  ", stepName,
                            " for group ", entry.Name()),
                       LogKind::Warning);
            }
            ++step;
        }
    }
}

int CModelVerifier::ReportUnusableFractions(const CArea& area, CFindings& findings)
{
    int unusable = 0;
    for (const GroupsForAreaItem& entry : area.GroupsForArea) {
        const float share = entry.GetPopulationFraction();
        if (std::isfinite(share)) continue;
        findings.Fatal(Join(area.Name, ": Area  Population fraction of group ", entry.Name(),
                            " is not a finite number (", share, "). Fractions must total to a value of 1. "));
        ++unusable;
    }
    return unusable;
}

void CModelVerifier::VerifyArea(CArea& area, CFindings& findings)
{
    const std::string& name = area.Name;
    CheckMovementCycles(area);

    // The shares are judged only on an untouched group list: once entries
    // were dropped the user has to look at the shares again anyway.
    const CArea::GroupCleaning groups = area.CleanDeletedGroups(Doc.Groups);
    bool fractionsWrong = false;
    if (groups.Removed > 0) {
        findings.Fixable(Join(name, ": Area  One or more groups were referenced by this area which had been deleted "
                                    "from the model. References were cleaned."));
    } else if (!area.GroupsForArea.empty()) {
        fractionsWrong = groups.FractionTotal < 0.99f || groups.FractionTotal > 1.01f;
    }

    if (area.CleanDeletedLocations(Doc.Locations) > 0) {
        findings.Fixable(Join(name, ": Area One or more locations were being referenced that had been deleted from the "
                                    "model. References were cleaned. "));
    }
    // Logged after the location warning, which is the order users know. A
    // share that is no finite number is named; a total made of it says
    // nothing more.
    if (ReportUnusableFractions(area, findings) > 0) fractionsWrong = false;
    if (fractionsWrong) {
        findings.Fatal(Join(name, ": Area  Total of group's population fractions don't add up. Fractions must total "
                                  "to a value of 1. "));
    }
    if (area.Population == 0) findings.Fatal(Join(name, ": Area  Population = 0. Run aborted."));
    ReportLimitsOfArea(area, findings);
}

// The population, the group entries' own shares and rates (a share that is
// no finite number was named above) and the fractions of the linkages.
void CModelVerifier::ReportLimitsOfArea(const CArea& area, CFindings& findings)
{
    const std::string lead = Join(area.Name, ": Area ");
    ReportOutOfRange(findings, lead, FieldLimits::ValuesOf(area), "", NoOlderCheck);
    for (const GroupsForAreaItem& entry : area.GroupsForArea) {
        ReportOutOfRange(findings, lead, FieldLimits::ValuesOf(entry), Join("group ", entry.Name(), ": "),
                         [](const LimitedValue& value) {
                             return value.Limit == &FieldLimits::Area::GroupFraction && !std::isfinite(value.Value);
                         });
    }
    for (const LocationsForAreaItem& entry : area.LocationsForArea) {
        for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
            const std::string where =
                Join("link from ", entry.Name(), " to ", link.LinkAreaName, " ", link.LinkLocationName, ": ");
            ReportOutOfRange(findings, lead, FieldLimits::ValuesOf(link), where, NoOlderCheck);
        }
    }
}

// ----------------------------------------------------------------- vectors

VerifyOutcome CModelVerifier::VerifyVectors()
{
    return VerifyEach(Doc.Vectors, "No Vectors defined in model. Run aborted. ", &CModelVerifier::VerifyVector);
}

void CModelVerifier::VerifyVector(CVector& vector, CFindings& findings)
{
    const std::string& name = vector.Name;

    // Items are matched by name: the area of the model, then the location
    // among that area's entries (which the area verification has cleaned).
    int removed = 0;
    bool rateFinding = false;
    auto& items = vector.VectorAreaLocations;
    for (auto item = items.begin(); item != items.end();) {
        const std::shared_ptr<CArea> area = Doc.Areas.FindByName(item->VectorAreaName);
        if (!area || area->FindLocationEntry(item->VectorLocationName) == nullptr) {
            item = items.erase(item);
            ++removed;
            continue;
        }
        if (item->VectorType == VectorAreaLocationsItem::ForcedFraction && !(item->FractionInfectedPerCycle > 0.0f))
            rateFinding = true;
        if (item->VectorType == VectorAreaLocationsItem::ForcedCount && item->CountInfectedPerCycle <= 0)
            rateFinding = true;
        ++item;
    }

    // A rate error hides the cleaning warning: the vector cannot run anyway.
    if (rateFinding) {
        findings.Fatal(Join(name, ": Vector has an Infection rate or count of 0 or less. Fatal error. "));
    } else if (removed > 0) {
        findings.Fixable(Join(name, ": Vector  One or more areas with locations were being referenced and either the "
                                    "area or location pointed to had been deleted. The vector area locations were "
                                    "cleaned. "));
    }
    ReportLimitsOfVector(vector, findings);
    if (items.empty()) {
        findings.Fatal(Join(name, ": Vector  A vector without locations to apply a disease to is useless. Fatal error. "));
    }
    if (vector.DiseaseName.empty()) {
        findings.Fatal(Join(name, ": Vector  A vector without a disease is useless. Fatal error."));
    } else if (Doc.Diseases.FindByName(vector.DiseaseName) == nullptr) {
        // Without this the vector would take part in the run and never act.
        findings.Fatal(Join(name, ": Vector  The disease of this vector is not defined in the model. Fatal error. "));
    }
}

// The delay, and the count and rate of each place the vector acts at; the
// value of the place's own kind was judged above when it is 0 or less.
void CModelVerifier::ReportLimitsOfVector(const CVector& vector, CFindings& findings)
{
    const std::string lead = Join(vector.Name, ": Vector ");
    ReportOutOfRange(findings, lead, FieldLimits::ValuesOf(vector), "", NoOlderCheck);
    for (const VectorAreaLocationsItem& item : vector.VectorAreaLocations) {
        const bool byFraction = item.VectorType == VectorAreaLocationsItem::ForcedFraction;
        const bool byCount = item.VectorType == VectorAreaLocationsItem::ForcedCount;
        ReportOutOfRange(findings, lead, FieldLimits::ValuesOf(item),
                         Join("at ", item.VectorAreaName, " ", item.VectorLocationName, ": "),
                         [byFraction, byCount](const LimitedValue& value) {
                             if (value.Limit == &FieldLimits::Vector::Rate) return byFraction && !(value.Value > 0.0);
                             return byCount && value.Limit == &FieldLimits::Vector::Count && value.Value <= 0.0;
                         });
    }
}

// ---------------------------------------------------------- configurations

VerifyOutcome CModelVerifier::VerifyConfigurations()
{
    // Every configuration is verified, not only the one about to run; a
    // model without configurations has nothing wrong with them.
    return VerifyEach(Doc.Configurations, nullptr, &CModelVerifier::VerifyConfiguration);
}

void CModelVerifier::VerifyConfiguration(CRunConfiguration& configuration, CFindings& findings)
{
    const std::string& name = configuration.Name;

    // The run divides by the cycles per day and the display interval, and
    // a run of no cycles has nothing to show.
    using namespace FieldLimits::Configuration;
    const bool cyclesValid = CyclesForRun.Admits(configuration.NumberOfCyclesForRun);
    const bool intervalValid = DisplayInterval.Admits(configuration.DisplayInterval);
    if (!cyclesValid) {
        findings.Fatal(Join(name, ": Run Configuration  Number of cycles for run must be at least 1. Run aborted. "));
    }
    if (!CyclesPerDay.Admits(configuration.NumberOfCyclesPerDay)) {
        findings.Fatal(Join(name, ": Run Configuration  Number of cycles per day must be at least 1. Run aborted. "));
    }
    if (!intervalValid) {
        findings.Fatal(Join(name, ": Run Configuration  Display interval must be at least 1. Run aborted. "));
    }
    // Shrinking the interval to the run's length only makes sense when both
    // are usable; otherwise the errors above already refuse the run.
    if (cyclesValid && intervalValid && configuration.DisplayInterval > configuration.NumberOfCyclesForRun) {
        findings.Fixable(Join(name, ": Run Configuration  Run display interval is larger than number of cycles chosen "
                                    "for the run.  Display interval reset = number of cycles."));
        configuration.DisplayInterval = configuration.NumberOfCyclesForRun;
    }
    if (!configuration.ShowPanel && !configuration.WriteFiles) {
        findings.Fatal(Join(name, ": Run Configuration  is set so that you will neither see an interactive display, "
                                  "nor will you get a file output written. Run aborted. Set one or the other on. "));
    }

    if (configuration.CleanDeletedAreas(Doc.Areas) > 0) {
        findings.Fixable(
            Join(name, ": Run Configuration  One or more areas referenced had been deleted. Areas were cleaned. "));
    }
    // Such links are simply not used in the run; the configuration is left as it is.
    if (configuration.CountLinksToExcludedAreas(Doc.Areas) > 0) {
        findings.Fixable(Join(name, ": Run Configuration One or more area linkages are to an area excluded from the "
                                    "configuration for this run.  "));
    }
    if (configuration.CleanDeletedVectors(Doc.Vectors) > 0) {
        findings.Fixable(
            Join(name, ": Run Configuration One or more vectors referenced had been deleted. Vectors were cleaned. "));
    }

    // Each response that still exists is looked at as the items are walked;
    // a meaningless response stays in the run, so its warnings leave the
    // outcome alone. The items of deleted responses are dropped afterwards.
    for (const ConfigResponseItem& item : configuration.ConfigResponses) {
        if (const std::shared_ptr<CResponse> response = Doc.Responses.FindByName(item.Name))
            CheckResponse(item.Name, *response, findings);
    }
    if (configuration.CleanDeletedResponses(Doc.Responses) > 0) {
        findings.Fixable(Join(name, ": Configuration - One or more responses were cleaned since they have been deleted."));
    }

    if (configuration.ConfigAreas.empty()) {
        findings.Fatal(
            Join(name, ": Run Configuration  There are no areas in your model for this configuration. Run aborted. "));
    }
    if (configuration.ConfigVectors.empty()) {
        findings.Fatal(
            Join(name, ": Run Configuration  There are no vectors in your model for this configuration. Run aborted. "));
    }
}

void CModelVerifier::CheckResponse(const std::string& itemName, const CResponse& response, CFindings& findings)
{
    auto warn = [&](const char* text) { Report(Join(itemName, text), LogKind::Warning); };
    if (response.eAlertType == 0) warn(": Response has no alert specified. Response is therefore meaningless.");
    if (response.AlertPeriodDays <= 0) {
        warn(": Response has no days specified for its alert. Response is therefore meaningless.");
    }
    if (response.eDetectionType == 0) {
        warn(": Response has no detection method specified during alert period. Response is therefore meaningless.");
    }
    const float detectTotal = response.IncubationDetectInfectFraction + response.ProdromalDetectInfectFraction +
                              response.ManifestationDetectInfectFraction + response.ChronicDetectInfectFraction;
    if (detectTotal == 0.0f) {
        warn(": Response has all zero detection fractions for all disese stages. Response is therefore meaningless.");
    }
    // A response that takes part in the run has to be one that can mean something.
    ReportOutOfRange(findings, Join(itemName, ": Response "), FieldLimits::ValuesOf(response), "", NoOlderCheck);
}
