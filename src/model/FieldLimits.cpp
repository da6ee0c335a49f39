/*
 * Pairs the number fields of each kind of record with their limits from the table in
 * FieldLimits.h, one ValuesOf overload per record kind, so a caller can walk the list and test
 * each Value with its Limit's Admits and RefusalOf. Every value is widened to double, with a cast
 * for the integer fields, so one check serves int and float fields alike. Each Limit pointer
 * points at an inline constexpr table entry that lives for the whole program, so a returned vector
 * may be kept.
 */
#include "FieldLimits.h"

#include "Area.h"
#include "ContactType.h"
#include "Disease.h"
#include "Group.h"
#include "Location.h"
#include "Response.h"
#include "RunConfiguration.h"
#include "Vector.h"

namespace FieldLimits {

// The sixteen fixed period, fatality and recovery fields come first, then the eight contact
// infectivities, then the three immunity fields.
std::vector<LimitedValue> ValuesOf(const CDisease& d)
{
    using namespace Disease;
    std::vector<LimitedValue> values{
        {&IncubationDaysLow, static_cast<double>(d.IncubationPeriodRangeDaysLow)},
        {&IncubationDaysHigh, static_cast<double>(d.IncubationPeriodRangeDaysHigh)},
        {&IncubationInfectivity, d.IncubationPeriodInfectFraction},
        {&ProdromalDaysLow, static_cast<double>(d.ProdromalPeriodRangeDaysLow)},
        {&ProdromalDaysHigh, static_cast<double>(d.ProdromalPeriodRangeDaysHigh)},
        {&ProdromalInfectivity, d.ProdromalPeriodInfectFraction},
        {&ManifestationDaysLow, static_cast<double>(d.ManifestationPeriodRangeDaysLow)},
        {&ManifestationDaysHigh, static_cast<double>(d.ManifestationPeriodRangeDaysHigh)},
        {&ManifestationInfectivity, d.ManifestationPeriodInfectFraction},
        {&Fatality, d.FatalProbability},
        {&Recovery, d.RecoveryProbability},
        {&ChronicDaysLow, static_cast<double>(d.ChronicPeriodRangeDaysLow)},
        {&ChronicDaysHigh, static_cast<double>(d.ChronicPeriodRangeDaysHigh)},
        {&ChronicInfectivity, d.ChronicPeriodInfectFraction},
        {&ChronicFatality, d.ChronicFatalProbability},
        {&ChronicRecovery, d.ChronicRecoveryProbability},
    };
    // Type First reads Contacts[0] and each later type the next entry, so the index stays inside
    // the eight-entry array only while First to Last spans at most eight types.
    for (int type = ContactType::First; type <= ContactType::Last; ++type)
        values.push_back({&Contacts[static_cast<std::size_t>(type - ContactType::First)], d.Infectivity(type)});
    // The immunity fields are appended after the contact loop so that they follow the contacts, as
    // on the form.
    values.push_back({&ImmunityDegree, d.FractionImmunityAfterRecovery});
    values.push_back({&DeclinePeriod, static_cast<double>(d.PeriodOfImmunityDecline)});
    values.push_back({&AsymptoticExponent, d.ImmuneAsymptoticExponent});
    return values;
}

// The population fraction is read through its getter because CGroup keeps it private.
std::vector<LimitedValue> ValuesOf(const CGroup& g)
{
    using namespace Group;
    std::vector<LimitedValue> values{
        {&PopulationFraction, g.GetPopulationFraction()},
        {&Susceptibility, g.Susceptibility},
        {&RemovalRate, g.RemovalRate},
        {&AdditionRate, g.AdditionRate},
    };
    // The per-route susceptibilities are listed whether or not UseContacts is on, so a stored
    // per-route value is checked even while the group uses its single Susceptibility.
    for (int type = ContactType::First; type <= ContactType::Last; ++type) {
        values.push_back(
            {&Contacts[static_cast<std::size_t>(type - ContactType::First)], g.ContactSusceptibility.Get(type)});
    }
    return values;
}

// The cell count and both fill limits come through getters because CLocation keeps them private
// behind SetCells.
std::vector<LimitedValue> ValuesOf(const CLocation& l)
{
    using namespace Location;
    std::vector<LimitedValue> values{
        {&CellCount, static_cast<double>(l.CellCount())},
        {&HumansAverage, static_cast<double>(l.HumansAveragePerCell())},
        {&HumansMax, static_cast<double>(l.HumansMaxPerCell())},
        {&ExchangeFraction, l.RandomExchangeCellFraction},
        {&DrawFraction, l.RandomGroupDrawFraction},
        {&Skew, l.Cauchy_K_Skew},
    };
    // Each of the five rows gets its own limit, so a refusal names its row in the label; all five
    // share the key "ContactFrequency", so only the label or the position tells them apart.
    for (std::size_t row = 0; row < Frequencies.size(); ++row)
        values.push_back({&Frequencies[row], static_cast<double>(l.ContactFrequency[row])});
    return values;
}

// An area's only limited field is its population.
std::vector<LimitedValue> ValuesOf(const CArea& a) { return {{&Area::Population, static_cast<double>(a.Population)}}; }

// The entry's own copies are checked, not the group's values they were copied from.
std::vector<LimitedValue> ValuesOf(const GroupsForAreaItem& e)
{
    return {{&Area::GroupFraction, e.GetPopulationFraction()},
            {&Area::GroupRemoval, e.RemovalRate},
            {&Area::GroupAddition, e.AdditionRate}};
}

// A linkage carries one limited value, the fraction it moves.
std::vector<LimitedValue> ValuesOf(const AreaLocationLinksItem& link)
{
    return {{&Area::LinkFraction, link.FractionToSendToThisLink}};
}

// Cycles has no lower limit, so a zero or negative count passes here.
std::vector<LimitedValue> ValuesOf(const CVector& v)
{
    return {{&Vector::Cycles, static_cast<double>(v.IDAR_NumberOfCyclesToOperate)},
            {&Vector::Delay, static_cast<double>(v.NumberOfCyclesToDelay)}};
}

std::vector<LimitedValue> ValuesOf(const VectorAreaLocationsItem& item)
{
    return {{&Vector::Count, static_cast<double>(item.CountInfectedPerCycle)},
            {&Vector::Rate, item.FractionInfectedPerCycle}};
}

// Indexes 0 to 3 of both stage arrays run incubation, prodromal, manifestation, chronic, and
// Mitigations 0 to 7 follow the table's contact order; reordering either side pairs a value with
// the wrong label.
std::vector<LimitedValue> ValuesOf(const CResponse& r)
{
    using namespace Response;
    return {
        {&AlertPeriodDays, static_cast<double>(r.AlertPeriodDays)},
        {&AlertOccurrences, static_cast<double>(r.AlertOccurrences)},
        {&AlertDetectProbability, r.AlertDetectProbability},
        {&AlertFractions[0], r.IncubationAlertDetectFraction},
        {&AlertFractions[1], r.ProdromalAlertDetectFraction},
        {&AlertFractions[2], r.ManifestationAlertDetectFraction},
        {&AlertFractions[3], r.ChronicAlertDetectFraction},
        {&DetectFractions[0], r.IncubationDetectInfectFraction},
        {&DetectFractions[1], r.ProdromalDetectInfectFraction},
        {&DetectFractions[2], r.ManifestationDetectInfectFraction},
        {&DetectFractions[3], r.ChronicDetectInfectFraction},
        {&Mitigations[0], r.ContactBloodStickFraction},
        {&Mitigations[1], r.ContactBloodOralMucosalFraction},
        {&Mitigations[2], r.ContactSexFraction},
        {&Mitigations[3], r.ContactSkinFraction},
        {&Mitigations[4], r.ContactCloseAirborneFraction},
        {&Mitigations[5], r.ContactCasualAirborneFraction},
        {&Mitigations[6], r.ContactSurfaceHandMucosaFraction},
        {&Mitigations[7], r.ContactFoodFraction},
    };
}

// All three run settings are whole and at least 1.
std::vector<LimitedValue> ValuesOf(const CRunConfiguration& c)
{
    using namespace Configuration;
    return {{&CyclesForRun, static_cast<double>(c.NumberOfCyclesForRun)},
            {&CyclesPerDay, static_cast<double>(c.NumberOfCyclesPerDay)},
            {&DisplayInterval, static_cast<double>(c.DisplayInterval)}};
}

} // namespace FieldLimits
