/*
 * Defines, for each kind of record the model file holds, the ordered list of keys and how each
 * key's value is formatted from the record and parsed back into it. Each function builds its table
 * once, in a function-local static on its first call, and returns it by reference. The reader and
 * the writer both walk the same table, so a table's order is the order of key lines in the file.
 * Most entries come from the ModelFields helpers bound to a member; the file-local helpers below
 * cover values that sit in an array, behind a setter or under a shared key. Reordering, adding or
 * removing an entry changes the file format: the reader expects each key on its own line in turn
 * and fails the whole load when the key is absent, so files saved before the change stop loading.
 */
#include "ModelFileLayout.h"

#include "Disease.h"
#include "Group.h"
#include "GroupsForAreaItem.h"
#include "Location.h"
#include "Response.h"
#include "RunConfiguration.h"
#include "Vector.h"
#include "VectorAreaLocationsItem.h"

namespace ModelFileLayout {

using namespace ModelFields;

// Disease keys run through the incubation, prodromal, manifestation and chronic stages. Each stage
// is an infect fraction, a day range as low and high, a mobility value and a symptom-clarity
// index, with outcome probabilities after the manifestation and chronic stages. Immunity settings
// and the eight contact-route values follow.
const CModelFieldTable<CDisease>& DiseaseFields()
{
    using D = CDisease;
    // A static local, so it is built on the first call only and the same table serves every later
    // read and write.
    static const CModelFieldTable<D> table = {
        Real<D>("IncubationPeriodInfectFraction", &D::IncubationPeriodInfectFraction),
        Integer<D>("IncubationPeriodRangeDaysLow", &D::IncubationPeriodRangeDaysLow),
        Integer<D>("IncubationPeriodRangeDaysHigh", &D::IncubationPeriodRangeDaysHigh),
        Integer<D>("MobilityDuringIncubation", &D::MobilityDuringIncubation),
        Integer<D>("IndexOfSymptomClarityDuringIncubation", &D::IndexOfSymptomClarityDuringIncubation),
        Real<D>("ProdromalPeriodInfectFraction", &D::ProdromalPeriodInfectFraction),
        Integer<D>("ProdromalPeriodRangeDaysLow", &D::ProdromalPeriodRangeDaysLow),
        Integer<D>("ProdromalPeriodRangeDaysHigh", &D::ProdromalPeriodRangeDaysHigh),
        Integer<D>("MobilityDuringProdromal", &D::MobilityDuringProdromal),
        Integer<D>("IndexOfSymptomClarityDuringProdromal", &D::IndexOfSymptomClarityDuringProdromal),
        Real<D>("ManifestationPeriodInfectFraction", &D::ManifestationPeriodInfectFraction),
        Integer<D>("ManifestationPeriodRangeDaysLow", &D::ManifestationPeriodRangeDaysLow),
        Integer<D>("ManifestationPeriodRangeDaysHigh", &D::ManifestationPeriodRangeDaysHigh),
        Integer<D>("MobilityDuringManifestation", &D::MobilityDuringManifestation),
        Integer<D>("IndexOfSymptomClarityDuringManifestation", &D::IndexOfSymptomClarityDuringManifestation),
        Real<D>("FatalProbability", &D::FatalProbability),
        Real<D>("RecoveryProbability", &D::RecoveryProbability),
        Real<D>("ChronicPeriodInfectFraction", &D::ChronicPeriodInfectFraction),
        Integer<D>("ChronicPeriodRangeDaysLow", &D::ChronicPeriodRangeDaysLow),
        Integer<D>("ChronicPeriodRangeDaysHigh", &D::ChronicPeriodRangeDaysHigh),
        Integer<D>("MobilityDuringChronic", &D::MobilityDuringChronic),
        Integer<D>("IndexOfSymptomClarityDuringChronic", &D::IndexOfSymptomClarityDuringChronic),
        // The chronic outcome pair is stored under the same keys as the
        // manifestation pair; only the position tells them apart.
        Real<D>("FatalProbability", &D::ChronicFatalProbability),
        Real<D>("RecoveryProbability", &D::ChronicRecoveryProbability),
        Real<D>("FractionImmunityAfterRecovery", &D::FractionImmunityAfterRecovery),
        Integer<D>("ImmunityType", &D::ImmunityType),
        Integer<D>("PeriodOfImmunityDecline", &D::PeriodOfImmunityDecline),
        Real<D>("ImmuneAsymptoticExponent", &D::ImmuneAsymptoticExponent),
        Real<D>("ContactBloodStick", &D::ContactBloodStick),
        Real<D>("ContactBloodOralMucosal", &D::ContactBloodOralMucosal),
        Real<D>("ContactSex", &D::ContactSex),
        Real<D>("ContactSkin", &D::ContactSkin),
        Real<D>("ContactCloseAirborne", &D::ContactCloseAirborne),
        Real<D>("ContactCasualAirborne", &D::ContactCasualAirborne),
        Real<D>("ContactSurfaceHandMucosa", &D::ContactSurfaceHandMucosa),
        Real<D>("ContactFoodMucosa", &D::ContactFoodMucosa),
    };
    return table;
}

namespace {
// The cell count and the fill limits are set together; each key sets its
// own value and keeps the other two.
CModelField<CLocation> CellField(const char* key, int which)
{
    return {key,
            [which](const CLocation& l) {
                // which indexes this three-element array, so only 0, 1 and 2 are valid, in the
                // order cell count, average per cell, maximum per cell.
                const int values[] = {l.CellCount(), l.HumansAveragePerCell(), l.HumansMaxPerCell()};
                return ModelText::FormatInteger(values[which]);
            },
            [which](CLocation& l, const std::string& v, const CModelReadHooks&) {
                // The triple is rebuilt from the location's current values and one slot is
                // replaced. Example: a location holding (10, 20, 30) that reads
                // HumansAveragePerCell = 50 ends in SetCells(10, 50, 30).
                int values[] = {l.CellCount(), l.HumansAveragePerCell(), l.HumansMaxPerCell()};
                // ParseIntegerInRange throws CIntegerOutOfRange for a value outside 32 bits, so
                // SetCells is not reached and the reader's ReadFields turns the throw into a
                // failed load naming the key.
                values[which] = ModelText::ParseIntegerInRange(v);
                l.SetCells(values[0], values[1], values[2]);
            }};
}

CModelField<CLocation> FrequencyField(std::size_t slot)
{
    // All five entries share the key ContactFrequency, and slot picks which element of
    // ContactFrequency a line fills. As with the disease outcome keys, only the line's position in
    // the table tells the five apart.
    return {"ContactFrequency", [slot](const CLocation& l) { return ModelText::FormatInteger(l.ContactFrequency[slot]); },
            [slot](CLocation& l, const std::string& v, const CModelReadHooks&) {
                l.ContactFrequency[slot] = ModelText::ParseIntegerInRange(v);
            }};
}

CModelField<CGroup> SusceptibilityField(const char* key, int contactType)
{
    // Stores one entry of the group's ContactSusceptibility under its own key, addressed by the
    // contact type given. The value is written with FormatReal and read back with ParseReal.
    return {key,
            [contactType](const CGroup& g) { return ModelText::FormatReal(g.ContactSusceptibility.Get(contactType)); },
            [contactType](CGroup& g, const std::string& v, const CModelReadHooks&) {
                g.ContactSusceptibility.Set(contactType, ModelText::ParseReal(v));
            }};
}

CModelField<CRunConfiguration> SeriesField(const char* key, int series)
{
    // Maps a key to one element of the configuration's ChartSeries, indexed by a CRunConfiguration
    // series constant, and writes and reads it as a flag.
    return {key, [series](const CRunConfiguration& c) { return ModelText::FormatFlag(c.ChartSeries[series]); },
            [series](CRunConfiguration& c, const std::string& v, const CModelReadHooks&) {
                c.ChartSeries[series] = ModelText::ParseFlag(v);
            }};
}
} // namespace

const CModelFieldTable<CLocation>& LocationFields()
{
    using L = CLocation;
    // FrequencyField(0) to FrequencyField(4) must stay adjacent and in this order, because a saved
    // file's five ContactFrequency lines are matched to slots only by where they stand.
    static const CModelFieldTable<L> table = {
        CellField("CellCount", 0),
        CellField("HumansAveragePerCell", 1),
        CellField("HumansMaxPerCell", 2),
        Real<L>("RandomExchangeCellFraction", &L::RandomExchangeCellFraction),
        Flag<L>("InterAreaTransport", &L::InterAreaTransport),
        Integer<L>("ContactsBitValues", &L::ContactsBitValues),
        FrequencyField(0),
        FrequencyField(1),
        FrequencyField(2),
        FrequencyField(3),
        FrequencyField(4),
        Real<L>("RandomGroupDrawFraction", &L::RandomGroupDrawFraction),
        Real<L>("Cauchy_K_Skew", &L::Cauchy_K_Skew),
    };
    return table;
}

const CModelFieldTable<CGroup>& GroupFields()
{
    using G = CGroup;
    // PopulationFraction is a ModelFields helper given only a key; the same key and helper appear
    // in the area-group table. The eight susceptibility keys each address one contact type through
    // SusceptibilityField. The group's movement cycle follows these keys as a nested list, read
    // and written outside this table.
    static const CModelFieldTable<G> table = {
        Text<G>("GroupDescription", &G::GroupDescription),
        PopulationFraction<G>("PopulationFraction"),
        Real<G>("Susceptibility", &G::Susceptibility),
        Real<G>("RemovalRate", &G::RemovalRate),
        Real<G>("AdditionRate", &G::AdditionRate),
        Flag<G>("UseContacts", &G::UseContacts),
        SusceptibilityField("BloodStickNeedleSusceptibility", ContactType::BloodStick),
        SusceptibilityField("BloodOralMucosalSusceptibility", ContactType::BloodOralMucosal),
        SusceptibilityField("SexSusceptibility", ContactType::Sex),
        SusceptibilityField("SkinSusceptibility", ContactType::Skin),
        SusceptibilityField("CloseAirborneSusceptibility", ContactType::CloseAirborne),
        SusceptibilityField("CasualAirborneSusceptibility", ContactType::CasualAirborne),
        SusceptibilityField("SurfaceHandMucosaSusceptibility", ContactType::SurfaceHandMucosa),
        SusceptibilityField("FoodSusceptibility", ContactType::Food),
    };
    return table;
}

const CModelFieldTable<GroupsForAreaItem>& AreaGroupFields()
{
    using E = GroupsForAreaItem;
    // Per-area values for one group. The reader runs these keys even for an entry whose group is
    // not in the model, reading them into a throwaway item so it keeps its place in the file.
    static const CModelFieldTable<E> table = {
        PopulationFraction<E>("PopulationFraction"),
        Real<E>("RemovalRate", &E::RemovalRate),
        Real<E>("AdditionRate", &E::AdditionRate),
    };
    return table;
}

const CModelFieldTable<CVector>& VectorFields()
{
    using V = CVector;
    // DiseaseName is kept as text and is not resolved against the model's diseases here.
    static const CModelFieldTable<V> table = {
        Text<V>("DiseaseName", &V::DiseaseName),
        Integer<V>("IDAR_NumberOfCyclesToOperate", &V::IDAR_NumberOfCyclesToOperate),
        Integer<V>("NumberOfCyclesToDelay", &V::NumberOfCyclesToDelay),
    };
    return table;
}

const CModelFieldTable<VectorAreaLocationsItem>& VectorPlaceFields()
{
    using I = VectorAreaLocationsItem;
    // The reader applies these keys to the item that AddAreaLocation returns for the area and
    // location names read just before.
    static const CModelFieldTable<I> table = {
        Real<I>("FractionInfectedPerCycle", &I::FractionInfectedPerCycle),
        Integer<I>("CountInfectedPerCycle", &I::CountInfectedPerCycle),
        Integer<I>("VectorType", &I::VectorType),
    };
    return table;
}

const CModelFieldTable<CResponse>& ResponseFields()
{
    using R = CResponse;
    // Alert settings come first, then detection settings with one fraction per disease stage. Last
    // comes one fraction per contact route, in the same route order as the disease's contact keys.
    static const CModelFieldTable<R> table = {
        Integer<R>("AlertPeriodDays", &R::AlertPeriodDays),
        Integer<R>("AlertOccurrences", &R::AlertOccurrences),
        Real<R>("AlertDetectProbability", &R::AlertDetectProbability),
        Integer<R>("eAlertType", &R::eAlertType),
        Real<R>("IncubationAlertDetectFraction", &R::IncubationAlertDetectFraction),
        Real<R>("ProdromalAlertDetectFraction", &R::ProdromalAlertDetectFraction),
        Real<R>("ManifestationAlertDetectFraction", &R::ManifestationAlertDetectFraction),
        Real<R>("ChronicAlertDetectFraction", &R::ChronicAlertDetectFraction),
        Integer<R>("eDetectionType", &R::eDetectionType),
        Real<R>("IncubationDetectInfectFraction", &R::IncubationDetectInfectFraction),
        Real<R>("ProdromalDetectInfectFraction", &R::ProdromalDetectInfectFraction),
        Real<R>("ManifestationDetectInfectFraction", &R::ManifestationDetectInfectFraction),
        Real<R>("ChronicDetectInfectFraction", &R::ChronicDetectInfectFraction),
        Real<R>("ContactBloodStickFraction", &R::ContactBloodStickFraction),
        Real<R>("ContactBloodOralMucosalFraction", &R::ContactBloodOralMucosalFraction),
        Real<R>("ContactSexFraction", &R::ContactSexFraction),
        Real<R>("ContactSkinFraction", &R::ContactSkinFraction),
        Real<R>("ContactCloseAirborneFraction", &R::ContactCloseAirborneFraction),
        Real<R>("ContactCasualAirborneFraction", &R::ContactCasualAirborneFraction),
        Real<R>("ContactSurfaceHandMucosaFraction", &R::ContactSurfaceHandMucosaFraction),
        Real<R>("ContactFoodFraction", &R::ContactFoodFraction),
    };
    return table;
}

const CModelFieldTable<CRunConfiguration>& ConfigurationFields()
{
    using C = CRunConfiguration;
    // The eight Show keys each map to one ChartSeries flag through SeriesField. The
    // configuration's area, vector and response lists follow these keys as nested tag lists,
    // outside this table.
    static const CModelFieldTable<C> table = {
        Integer<C>("NumberOfCyclesForRun", &C::NumberOfCyclesForRun),
        Integer<C>("NumberOfCyclesPerDay", &C::NumberOfCyclesPerDay),
        Integer<C>("DisplayInterval", &C::DisplayInterval),
        Flag<C>("ShowPanel", &C::ShowPanel),
        Flag<C>("WriteFiles", &C::WriteFiles),
        SeriesField("ShowPopulation", C::ShowPopulation),
        SeriesField("ShowIncubation", C::ShowIncubation),
        SeriesField("ShowProdromal", C::ShowProdromal),
        SeriesField("ShowManifestation", C::ShowManifestation),
        SeriesField("ShowChronic", C::ShowChronic),
        SeriesField("ShowImmune", C::ShowImmune),
        SeriesField("ShowDiseaseDead", C::ShowDiseaseDead),
        SeriesField("ShowRemoved", C::ShowRemoved),
    };
    return table;
}

} // namespace ModelFileLayout
