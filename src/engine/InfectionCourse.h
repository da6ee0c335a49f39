#pragma once
// A host's course through its disease: infection, the countdown of each
// period, the outcomes at the end of manifestation and of each chronic
// period, immunity and its decline, and the immunity test before a new
// infection. Every random draw is made from the run's generator, in the
// order the course calls for it.

#include <vector>

#include "Human.h"
#include "RunState.h"

class CDisease;

class CInfectionCourse {
public:
    explicit CInfectionCourse(CRunState& run) : Run(run) {}

    // Cycles a host spends in a stage of the disease: a whole number of days
    // drawn from the period's range, times the cycles per day; for Immune the
    // immunity period without a draw; 0 otherwise.
    int StageDurationCycles(const CDisease& disease, InfectionStage stage);
    // One draw each: Dead, Immune or Chronic.
    InfectionStage ManifestationOutcome(const CDisease& disease);
    InfectionStage ChronicOutcome(const CDisease& disease);

    void Infect(CHuman& host, const CDisease& disease);
    // One cycle of the host's countdown; true when its stage changed.
    bool AdvanceStage(CHuman& host);

    // Protection of an Immune host against its own disease at this cycle.
    float ImmunityLevel(const CHuman& host, const CDisease& disease) const;
    // The immunity test before a contact infection: whether the attempt goes on.
    bool PassesContactImmunityTest(const CHuman& host, const CDisease& disease);
    // Infects the host when the immunity test for a vector lets it.
    bool TryVectorInfection(CHuman& host, const CDisease& disease);

    bool IsInfectiousAt(const CHuman& host, int contactBits) const;

private:
    InfectionStage Outcome(float fatal, float recovery);

    // The protection of the second kind of immunity by whole days left, as
    // a disease's values stand: a power per host and contact otherwise,
    // the same few hundred values over and over. Made again when a value
    // the curve depends on has been edited.
    struct CImmunityCurve {
        const CDisease* Disease = nullptr;
        float Full = 0.0f;
        int Period = 0;
        float Exponent = 0.0f;
        std::vector<float> Levels;
    };
    static constexpr int LongestCurve = 1 << 16;
    const CImmunityCurve& CurveOf(const CDisease& disease) const;
    static float DeclinedLevel(float full, int daysLeft, int period, float exponent);

    CRunState& Run;
    mutable std::vector<CImmunityCurve> Curves;
};
