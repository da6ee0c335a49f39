#include "InfectionCourse.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "ContactType.h"
#include "Disease.h"
#include "LocationCell.h"

namespace {
// Days to cycles; a period too long to count in cycles lasts as long as
// the count allows. A period of fewer than 0 days (only a hand-edited file
// holds one) lasts no cycles, as one of 0 days does: it ends at the host's
// next advance either way, and the countdown then starts from 0, so it can
// never run below the smallest integer.
int DaysToCycles(std::int64_t days, std::int32_t cyclesPerDay)
{
    const std::int64_t cycles = days * cyclesPerDay;
    return static_cast<int>(std::clamp<std::int64_t>(cycles, 0, INT32_MAX));
}
} // namespace

int CInfectionCourse::StageDurationCycles(const CDisease& disease, InfectionStage stage)
{
    if (stage == InfectionStage::Immune) return DaysToCycles(disease.PeriodOfImmunityDecline, Run.CyclesPerDay);
    if (!IsIllStage(stage)) return 0;
    const CDisease::DayRange range = disease.PeriodRange(stage);
    return DaysToCycles(Run.Random.RandomInteger(range.Low, range.High), Run.CyclesPerDay);
}

InfectionStage CInfectionCourse::Outcome(float fatal, float recovery)
{
    const float r = Run.Random.RandomFraction();
    if (r <= fatal) return InfectionStage::Dead;
    if (r <= fatal + recovery) return InfectionStage::Immune;
    return InfectionStage::Chronic;
}

InfectionStage CInfectionCourse::ManifestationOutcome(const CDisease& disease)
{
    return Outcome(disease.FatalProbability, disease.RecoveryProbability);
}

InfectionStage CInfectionCourse::ChronicOutcome(const CDisease& disease)
{
    return Outcome(disease.ChronicFatalProbability, disease.ChronicRecoveryProbability);
}

void CInfectionCourse::Infect(CHuman& host, const CDisease& disease)
{
    Run.Tables.SetDisease(host, &disease);
    host.Stage = InfectionStage::Incubation;
    host.CyclesLeft = StageDurationCycles(disease, InfectionStage::Incubation);
    if (host.CurrentCell != nullptr && host.InCell()) host.CurrentCell->NoteArrival(host);
}

bool CInfectionCourse::AdvanceStage(CHuman& host)
{
    // A susceptible host has no countdown: it is left alone, so a host that
    // stays susceptible for any number of cycles never wraps it round.
    if (host.Stage == InfectionStage::Susceptible) return false;
    const InfectionStage before = host.Stage;
    --host.CyclesLeft;
    if (host.CyclesLeft > 0) return false;
    const CDisease& disease = *Run.Tables.DiseaseOf(host);

    // Falls through the periods that turn out to last no cycle at all.
    switch (host.Stage) {
    case InfectionStage::Incubation:
        host.Stage = InfectionStage::Prodromal;
        host.CyclesLeft = StageDurationCycles(disease, InfectionStage::Prodromal);
        if (host.CyclesLeft > 0) break;
        [[fallthrough]];
    case InfectionStage::Prodromal:
        host.Stage = InfectionStage::Manifestation;
        host.CyclesLeft = StageDurationCycles(disease, InfectionStage::Manifestation);
        if (host.CyclesLeft > 0) break;
        [[fallthrough]];
    case InfectionStage::Manifestation:
        host.Stage = ManifestationOutcome(disease);
        if (host.Stage == InfectionStage::Dead) break;
        host.CyclesLeft = StageDurationCycles(disease, host.Stage);
        if (host.CyclesLeft > 0) break;
        [[fallthrough]];
    case InfectionStage::Chronic:
        // An Immune host with no immunity period arrives here as well and
        // draws a chronic outcome at once.
        host.Stage = ChronicOutcome(disease);
        if (host.Stage == InfectionStage::Dead) break;
        host.CyclesLeft = StageDurationCycles(disease, host.Stage);
        if (host.CyclesLeft > 0) break;
        [[fallthrough]];
    case InfectionStage::Immune:
        host.Stage = InfectionStage::Susceptible;
        host.CyclesLeft = 0;
        break;
    case InfectionStage::Susceptible:
    case InfectionStage::Dead:
        break;
    }
    return host.Stage != before;
}

float CInfectionCourse::ImmunityLevel(const CHuman& host, const CDisease& disease) const
{
    const float full = disease.FractionImmunityAfterRecovery;
    const int period = disease.PeriodOfImmunityDecline;
    if (disease.ImmunityType != 1 && disease.ImmunityType != 2) return full;
    const int daysLeft = host.CyclesLeft / Run.CyclesPerDay;
    if (disease.ImmunityType == 1) return full * (static_cast<float>(daysLeft) / static_cast<float>(period));
    const CImmunityCurve& curve = CurveOf(disease);
    if (daysLeft >= 0 && static_cast<std::size_t>(daysLeft) < curve.Levels.size()) {
        return curve.Levels[static_cast<std::size_t>(daysLeft)];
    }
    return DeclinedLevel(full, daysLeft, period, disease.ImmuneAsymptoticExponent);
}

float CInfectionCourse::DeclinedLevel(float full, int daysLeft, int period, float exponent)
{
    const float left = static_cast<float>(daysLeft) / static_cast<float>(period);
    const float base = 1.0f - left;
    const double decline = std::pow(static_cast<double>(base), static_cast<double>(exponent));
    const double level = static_cast<double>(full) * std::clamp(1.0 - decline, 0.0, 1.0);
    return static_cast<float>(level);
}

const CInfectionCourse::CImmunityCurve& CInfectionCourse::CurveOf(const CDisease& disease) const
{
    const float full = disease.FractionImmunityAfterRecovery;
    const int period = disease.PeriodOfImmunityDecline;
    const float exponent = disease.ImmuneAsymptoticExponent;
    auto found = std::find_if(Curves.begin(), Curves.end(),
                              [&disease](const CImmunityCurve& curve) { return curve.Disease == &disease; });
    if (found == Curves.end()) found = Curves.insert(Curves.end(), CImmunityCurve{&disease, 0.0f, 0, 0.0f, {}});
    CImmunityCurve& curve = *found;
    // Compared bit for bit, so that an edited value (even to a NaN) is seen.
    const bool same = std::memcmp(&curve.Full, &full, sizeof full) == 0 && curve.Period == period &&
                      std::memcmp(&curve.Exponent, &exponent, sizeof exponent) == 0;
    if (same && !curve.Levels.empty()) return curve;
    curve.Full = full;
    curve.Period = period;
    curve.Exponent = exponent;
    // Days left run from the period down to 0; a period too long for a
    // table is worked out host by host.
    const int days = period >= 0 && period < LongestCurve ? period + 1 : 0;
    curve.Levels.resize(static_cast<std::size_t>(days));
    for (int day = 0; day < days; ++day) {
        curve.Levels[static_cast<std::size_t>(day)] = DeclinedLevel(full, day, period, exponent);
    }
    return curve;
}

bool CInfectionCourse::PassesContactImmunityTest(const CHuman& host, const CDisease& disease)
{
    if (host.Stage == InfectionStage::Susceptible) return true;
    if (host.Stage != InfectionStage::Immune) return false;
    if (Run.Tables.DiseaseOf(host) != &disease) return true;
    return ImmunityLevel(host, disease) < Run.Random.RandomFraction();
}

bool CInfectionCourse::TryVectorInfection(CHuman& host, const CDisease& disease)
{
    bool infect = false;
    if (host.Stage == InfectionStage::Susceptible) {
        infect = true;
    } else if (host.Stage == InfectionStage::Immune) {
        infect = Run.Tables.DiseaseOf(host) != &disease || ImmunityLevel(host, disease) <= Run.Random.RandomFraction();
    }
    if (infect) Infect(host, disease);
    return infect;
}

bool CInfectionCourse::IsInfectiousAt(const CHuman& host, int contactBits) const
{
    const CDisease* disease = Run.Tables.DiseaseOf(host);
    if (disease == nullptr || !IsIllStage(host.Stage)) return false;
    if (!disease->IsStageInfectious(host.Stage)) return false;
    if (contactBits == ContactType::AllBits) return true;
    for (int type = ContactType::First; type <= ContactType::Last; ++type) {
        if ((contactBits & ContactType::Bit(type)) && disease->Infectivity(type) > 0.0f) return true;
    }
    return false;
}
