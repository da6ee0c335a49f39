#pragma once
// The limits of every number field of the definitions, one table for the
// editors (which refuse a typed value outside them) and the check before a
// run (which refuses a stored one). Shares (fractions, infectivities,
// probabilities) lie between 0 and 1; counts, days and delays are whole
// and not negative, cells and hosts per cell at least 1; rates,
// susceptibilities and contact frequencies may exceed 1, so only their
// sign is limited. A vector's number of cycles takes any whole number: 0
// or less means it acts to the end of the run.

#include <array>
#include <vector>

#include "FieldLimit.h"

class AreaLocationLinksItem;
class CArea;
class CDisease;
class CGroup;
class CLocation;
class CResponse;
class CRunConfiguration;
class CVector;
class GroupsForAreaItem;
class VectorAreaLocationsItem;

// A value of a record with the limit of its field.
struct LimitedValue {
    const CFieldLimit* Limit;
    double Value;
};

namespace FieldLimits {

using Number = CFieldLimit::Number;
constexpr Number Whole = Number::Whole;
constexpr Number Real = Number::Real;

namespace Disease {
inline constexpr CFieldLimit IncubationDaysLow{"IncubationPeriodRangeDaysLow", "Incubation period Days (low)", Whole,
                                               0};
inline constexpr CFieldLimit IncubationDaysHigh{"IncubationPeriodRangeDaysHigh", "Incubation period Days (high)", Whole,
                                                0};
inline constexpr CFieldLimit IncubationInfectivity{"IncubationPeriodInfectFraction",
                                                   "Incubation period Fractional Infectivity", Real, 0, 1};
inline constexpr CFieldLimit ProdromalDaysLow{"ProdromalPeriodRangeDaysLow", "Prodromal period Days (low)", Whole, 0};
inline constexpr CFieldLimit ProdromalDaysHigh{"ProdromalPeriodRangeDaysHigh", "Prodromal period Days (high)", Whole,
                                               0};
inline constexpr CFieldLimit ProdromalInfectivity{"ProdromalPeriodInfectFraction",
                                                  "Prodromal period Fractional Infectivity", Real, 0, 1};
inline constexpr CFieldLimit ManifestationDaysLow{"ManifestationPeriodRangeDaysLow", "Manifestation period Days (low)",
                                                  Whole, 0};
inline constexpr CFieldLimit ManifestationDaysHigh{"ManifestationPeriodRangeDaysHigh",
                                                   "Manifestation period Days (high)", Whole, 0};
inline constexpr CFieldLimit ManifestationInfectivity{"ManifestationPeriodInfectFraction",
                                                      "Manifestation period Fractional Infectivity", Real, 0, 1};
inline constexpr CFieldLimit Fatality{"FatalProbability", "Manifestation period Fatality", Real, 0, 1};
inline constexpr CFieldLimit Recovery{"RecoveryProbability", "Manifestation period Recovery", Real, 0, 1};
inline constexpr CFieldLimit ChronicDaysLow{"ChronicPeriodRangeDaysLow", "Chronic period Days (low)", Whole, 0};
inline constexpr CFieldLimit ChronicDaysHigh{"ChronicPeriodRangeDaysHigh", "Chronic period Days (high)", Whole, 0};
inline constexpr CFieldLimit ChronicInfectivity{"ChronicPeriodInfectFraction", "Chronic period Fractional Infectivity",
                                                Real, 0, 1};
inline constexpr CFieldLimit ChronicFatality{"ChronicFatalProbability", "Chronic period Fatality", Real, 0, 1};
inline constexpr CFieldLimit ChronicRecovery{"ChronicRecoveryProbability", "Chronic period Recovery", Real, 0, 1};
inline constexpr CFieldLimit ImmunityDegree{"FractionImmunityAfterRecovery", "Degree of post recovery immunity", Real,
                                            0, 1};
inline constexpr CFieldLimit DeclinePeriod{"PeriodOfImmunityDecline", "Decline period (days)", Whole, 0};
// Set with a slider on the form; a stored value must still be a number.
inline constexpr CFieldLimit AsymptoticExponent{"ImmuneAsymptoticExponent", "Immunity drop exponent", Real, 0};
// The infectivities of one contact, in contact-type order (type 1 first).
inline constexpr std::array<CFieldLimit, 8> Contacts{{
    {"ContactBloodStick", "Blood (stick/needle) infectivity", Real, 0, 1},
    {"ContactBloodOralMucosal", "Blood (Blood-oral/mucosal) infectivity", Real, 0, 1},
    {"ContactSex", "Sex infectivity", Real, 0, 1},
    {"ContactSkin", "Skin infectivity", Real, 0, 1},
    {"ContactCloseAirborne", "Close Airborne infectivity", Real, 0, 1},
    {"ContactCasualAirborne", "Casual Airborne infectivity", Real, 0, 1},
    {"ContactSurfaceHandMucosa", "Surface-Hand-Mucosa infectivity", Real, 0, 1},
    {"ContactFoodMucosa", "Food Contact infectivity", Real, 0, 1},
}};
} // namespace Disease

namespace Group {
inline constexpr CFieldLimit PopulationFraction{"PopulationFraction", "Default Population Fraction", Real, 0, 1};
// A group may be more susceptible than the normal: only the sign is limited.
inline constexpr CFieldLimit Susceptibility{"Susceptibility", "Default Susceptibility", Real, 0};
inline constexpr CFieldLimit RemovalRate{"RemovalRate", "Normal Yearly Removal Rate", Real, 0};
inline constexpr CFieldLimit AdditionRate{"AdditionRate", "Normal Yearly Addition Rate", Real, 0};
// The susceptibilities by route, in contact-type order (type 1 first).
inline constexpr std::array<CFieldLimit, 8> Contacts{{
    {"BloodStickNeedleSusceptibility", "Blood Needle Stick susceptibility", Real, 0},
    {"BloodOralMucosalSusceptibility", "Blood - Oral/Mucosal susceptibility", Real, 0},
    {"SexSusceptibility", "Sex susceptibility", Real, 0},
    {"SkinSusceptibility", "Skin susceptibility", Real, 0},
    {"CloseAirborneSusceptibility", "Airborne, close contact susceptibility", Real, 0},
    {"CasualAirborneSusceptibility", "Airborne, casual contact susceptibility", Real, 0},
    {"SurfaceHandMucosaSusceptibility", "Surface to Hand to Mucosa susceptibility", Real, 0},
    {"FoodSusceptibility", "Food susceptibility", Real, 0},
}};
} // namespace Group

namespace Location {
inline constexpr CFieldLimit CellCount{"CellCount", "Number of cells", Whole, 1};
inline constexpr CFieldLimit HumansAverage{"HumansAveragePerCell", "Humans Ave/cell", Whole, 1};
inline constexpr CFieldLimit HumansMax{"HumansMaxPerCell", "Humans Max/Cell", Whole, 1};
inline constexpr CFieldLimit ExchangeFraction{"RandomExchangeCellFraction", "Random Cell Exchange Fraction", Real, 0,
                                              1};
inline constexpr CFieldLimit DrawFraction{"RandomGroupDrawFraction", "Random Group Draw Fraction", Real, 0, 1};
// Set with a slider on the form; a stored value must still be a number.
inline constexpr CFieldLimit Skew{"Cauchy_K_Skew", "Cauchy K skew", Real, 0};
// The contacts per cycle of the five rows of contact types.
inline constexpr std::array<CFieldLimit, 5> Frequencies{{
    {"ContactFrequency", "Frequency in row 1", Whole, 0},
    {"ContactFrequency", "Frequency in row 2", Whole, 0},
    {"ContactFrequency", "Frequency in row 3", Whole, 0},
    {"ContactFrequency", "Frequency in row 4", Whole, 0},
    {"ContactFrequency", "Frequency in row 5", Whole, 0},
}};
} // namespace Location

namespace Area {
inline constexpr CFieldLimit Population{"Population", "Population", Whole, 0};
// A group's entry in the area, as the overrides of the area's form set it.
inline constexpr CFieldLimit GroupFraction{"PopulationFraction", "Override Fraction", Real, 0, 1};
inline constexpr CFieldLimit GroupRemoval{"RemovalRate", "Override Removal", Real, 0};
inline constexpr CFieldLimit GroupAddition{"AdditionRate", "Override Addition", Real, 0};
// A linkage from a transport node of the area.
inline constexpr CFieldLimit LinkFraction{"FractionToSendToThisLink", "Fraction to move", Real, 0, 1};
} // namespace Area

namespace Vector {
inline constexpr CFieldLimit Cycles{"IDAR_NumberOfCyclesToOperate", "Number of Cycles", Whole, std::nullopt};
inline constexpr CFieldLimit Delay{"NumberOfCyclesToDelay", "Delay number of cycles", Whole, 0};
// An area and location where the vector acts.
inline constexpr CFieldLimit Count{"CountInfectedPerCycle", "Forced infection count at location", Whole, 0};
inline constexpr CFieldLimit Rate{"FractionInfectedPerCycle", "Forced infection rate at location", Real, 0, 1};
} // namespace Vector

namespace Response {
inline constexpr CFieldLimit AlertPeriodDays{"AlertPeriodDays", "Length of Alert period in days", Whole, 0};
inline constexpr CFieldLimit AlertOccurrences{"AlertOccurrences", "Number of Occurrences to trigger alert event", Whole,
                                              0};
inline constexpr CFieldLimit AlertDetectProbability{"AlertDetectProbability",
                                                    "Probability of noticing alert trigger event", Real, 0, 1};
// The fractions by stage (incubation, prodromal, manifestation, chronic)
// that the alert counts and that are detected after it.
inline constexpr std::array<CFieldLimit, 4> AlertFractions{{
    {"IncubationAlertDetectFraction", "Incubation fraction detected for the alert", Real, 0, 1},
    {"ProdromalAlertDetectFraction", "Prodromal fraction detected for the alert", Real, 0, 1},
    {"ManifestationAlertDetectFraction", "Manifestation fraction detected for the alert", Real, 0, 1},
    {"ChronicAlertDetectFraction", "Chronic fraction detected for the alert", Real, 0, 1},
}};
inline constexpr std::array<CFieldLimit, 4> DetectFractions{{
    {"IncubationDetectInfectFraction", "Incubation fraction detected after the alert", Real, 0, 1},
    {"ProdromalDetectInfectFraction", "Prodromal fraction detected after the alert", Real, 0, 1},
    {"ManifestationDetectInfectFraction", "Manifestation fraction detected after the alert", Real, 0, 1},
    {"ChronicDetectInfectFraction", "Chronic fraction detected after the alert", Real, 0, 1},
}};
// The infectivity left after detection, in contact-type order.
inline constexpr std::array<CFieldLimit, 8> Mitigations{{
    {"ContactBloodStickFraction", "Blood (stick/needle) mitigation", Real, 0, 1},
    {"ContactBloodOralMucosalFraction", "Blood (Blood-oral/mucosal) mitigation", Real, 0, 1},
    {"ContactSexFraction", "Sex mitigation", Real, 0, 1},
    {"ContactSkinFraction", "Skin mitigation", Real, 0, 1},
    {"ContactCloseAirborneFraction", "Close Airborne mitigation", Real, 0, 1},
    {"ContactCasualAirborneFraction", "Casual Airborne mitigation", Real, 0, 1},
    {"ContactSurfaceHandMucosaFraction", "Surface-Hand-Mucosa mitigation", Real, 0, 1},
    {"ContactFoodFraction", "Food Contact mitigation", Real, 0, 1},
}};
} // namespace Response

namespace Configuration {
inline constexpr CFieldLimit CyclesForRun{"NumberOfCyclesForRun", "Number of Cycles for Run", Whole, 1};
inline constexpr CFieldLimit CyclesPerDay{"NumberOfCyclesPerDay", "Number of Cycles per Day", Whole, 1};
inline constexpr CFieldLimit DisplayInterval{"DisplayInterval", "Display Interval For Run", Whole, 1};
} // namespace Configuration

// Each limited field of the record with its value, in the order of the
// record's form.
std::vector<LimitedValue> ValuesOf(const CDisease& disease);
std::vector<LimitedValue> ValuesOf(const CGroup& group);
std::vector<LimitedValue> ValuesOf(const CLocation& location);
std::vector<LimitedValue> ValuesOf(const CArea& area);
std::vector<LimitedValue> ValuesOf(const GroupsForAreaItem& entry);
std::vector<LimitedValue> ValuesOf(const AreaLocationLinksItem& link);
std::vector<LimitedValue> ValuesOf(const CVector& vector);
std::vector<LimitedValue> ValuesOf(const VectorAreaLocationsItem& item);
std::vector<LimitedValue> ValuesOf(const CResponse& response);
std::vector<LimitedValue> ValuesOf(const CRunConfiguration& configuration);

} // namespace FieldLimits
