/*
 * Runs one vector for one cycle of a run. Apply acts only when the vector and disease are set and
 * the cycle lies in the vector's active span. It then hands each place in a taking-part area with
 * a resolved location to ApplyAt. ApplyAt gets the number of tries from TriesFor and, for each
 * try, draws a host with the run's random source, asks the infection course to try the infection
 * and logs the outcome with LogTry; a location of several cells draws a cell first.
 */
#include "VectorRun.h"

#include <cmath>

#include "AreaRun.h"
#include "AreasOfRun.h"
#include "Disease.h"
#include "InfectionCourse.h"
#include "LocationCell.h"
#include "MessageText.h"
#include "RunState.h"
#include "Truncation.h"
#include "Vector.h"
#include "VectorAreaLocationsItem.h"

long long CVectorRun::TriesFor(const Place& place, int present, CRunState& run)
{
    // Fraction type: the expected count is split into a whole part and a remainder, and the
    // remainder is the chance of one extra try. With 10 hosts and 0.25 the expected count is 2.5,
    // so a draw of 0.3 gives 3 tries and a draw of 0.7 gives 2.
    if (place.VectorType == VectorAreaLocationsItem::ForcedFraction) {
        const float expected = static_cast<float>(present) * place.FractionInfectedPerCycle;
        const float whole = std::trunc(expected);
        const float fraction = expected - whole;
        const float r = run.Random.RandomFraction();
        const long long tries = TruncateCount(whole) + (fraction > r ? 1 : 0);
        // A fraction is at most 1. One above it (a hand-edited file) tries
        // as many hosts as are present, as a count above them does, instead
        // of trying (and logging) the same hosts over and over.
        if (place.FractionInfectedPerCycle > 1.0f && tries > present) return present;
        return tries;
    }
    // Count type: the configured count, held to the hosts present; a count of 5 with 3 present
    // gives 3.
    return place.CountInfectedPerCycle < present ? place.CountInfectedPerCycle : present;
}

bool CVectorRun::ActsInCycle(int cycle) const
{
    // With a delay of 2 and 3 cycles to operate, cycles 2, 3 and 4 act and cycle 5 does not. A
    // continuous vector acts in every cycle from 2 on. The two counts are added in long long.
    if (cycle < Vector->NumberOfCyclesToDelay) return false;
    return Vector->IsContinuous() || cycle < static_cast<long long>(Vector->NumberOfCyclesToDelay) +
                                                Vector->IDAR_NumberOfCyclesToOperate;
}

void CVectorRun::Apply(const CAreasOfRun& areasOfRun, CRunState& run, CInfectionCourse& course) const
{
    if (!Vector || !Disease || !ActsInCycle(run.CurrentCycle)) return;
    for (const Place& place : Places) {
        if (place.Location == nullptr || !areasOfRun.Includes(place.AreaName)) continue;
        ApplyAt(place, run, course);
    }
}

void CVectorRun::LogTry(CRunState& run, const CHuman& host, bool infected, const CLocationCell& location,
                        int cell) const
{
    using MessageText::Join;
    std::string text;
    // A missed try names the host's current disease (or *no disease*) and its stage. A hit names
    // the cell only when cell is not negative, and ApplyAt passes -1 for a single-cell location.
    if (!infected) {
        const CDisease* current = run.Tables.DiseaseOf(host);
        text = Join(Name, ": Vector  Random choice host not infected with disease ", Disease->Name, " Host ID ", host.Id(),
                    " Current Disease: ", current ? current->Name : std::string(" *no disease* "),
                    " Current infection status: ", StageName(host.Stage));
    } else if (cell < 0) {
        text = Join(Name, ": Vector  Random choice host infected with disease ", Disease->Name, " to Host ID ", host.Id(),
                    " of location: ", location.Name());
    } else {
        text = Join(Name, ": Vector  Random choice host infected with disease ", Disease->Name, " to Host ID ", host.Id(),
                    " InCell# ", cell, " of location: ", location.Name());
    }
    run.LogMessage(text, LogKind::Info);
}

void CVectorRun::ApplyAt(const Place& place, CRunState& run, CInfectionCourse& course) const
{
    CLocationCell& location = *place.Location;
    if (!location.IsMultiCell()) {
        location.Hosts.Normalize();
        const int present = location.HostCount();
        const long long tries = TriesFor(place, present, run);
        for (long long i = 0; i < tries; ++i) {
            run.HonourStopEvery(i);
            CHuman& host = *location.Hosts.At(static_cast<int>(run.Random.RandomInteger(0, present - 1)));
            LogTry(run, host, course.TryVectorInfection(host, *Disease), location, -1);
        }
        return;
    }
    // The location's total is set to the hosts present over all its cells, and the tries are
    // worked out from that same count.
    const int present = location.HostsPresent();
    location.TotalHosts() = present;
    const long long tries = TriesFor(place, present, run);
    const auto lastCell = static_cast<std::int64_t>(location.Cells().size()) - 1;
    bool anyInfected = false;
    // The present > 0 test ends the loop at once when no cell holds a host.
    for (long long i = 0; i < tries && present > 0; ++i) {
        run.HonourStopEvery(i);
        std::int64_t cellNumber;
        CLocationCell* cell;
        // A cell is redrawn until it holds a host, so every non-empty cell is equally likely
        // whatever its size, and a host in a small cell is likelier to be picked than one in a
        // large cell.
        do {
            cellNumber = run.Random.RandomInteger(0, lastCell);
            cell = location.Cells()[static_cast<std::size_t>(cellNumber)];
        } while (cell->HostCount() == 0);
        cell->Hosts.Normalize();
        CHuman& host = *cell->Hosts.At(static_cast<int>(run.Random.RandomInteger(0, cell->HostCount() - 1)));
        const bool infected = course.TryVectorInfection(host, *Disease);
        anyInfected = anyInfected || infected;
        LogTry(run, host, infected, location, static_cast<int>(cellNumber));
    }
    // Logged only when no try infected and the vector has a positive number of cycles to operate.
    if (!anyInfected && Vector->IDAR_NumberOfCyclesToOperate > 0) {
        run.LogMessage(MessageText::Join(Name, ": Vector  Random choice host not infected with disease ", Disease->Name,
                                         " No hosts in location: ", location.Name(),
                                         " when vector was applied. Check movement of demographic group against "
                                         "location. Remember multiple cycles per day."),
                       LogKind::Warning);
    }
}
