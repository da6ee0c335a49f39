#include "LocationCell.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "AreaRun.h"
#include "ContactType.h"
#include "Disease.h"
#include "GroupPopulation.h"
#include "InfectionCourse.h"
#include "MessageText.h"
#include "ResponseDetection.h"
#include "RunState.h"
#include "Truncation.h"

const CLocationCell::CParts& CLocationCell::NoParts()
{
    static const CParts none;
    return none;
}

CLocationCell::CLocationCell(CAreaRun* area, std::shared_ptr<CLocation> definition)
    : Hosts(&CHuman::CellIndex)
{
    SetMayHold(true, true);
    Own().Area = area;
    Own().DefinitionOwner = std::move(definition);
}

CLocationCell::CLocationCell(CLocationCell* parent)
    : Parent(parent), Hosts(&CHuman::CellIndex)
{
    SetMayHold(true, true);
}

// A large location holds hundreds of thousands of cells, each fetched at
// random as hosts come and go: each must stay one cache line.
static_assert(sizeof(CLocationCell) == 64);

int CLocationCell::HostsPresent() const
{
    if (!IsMultiCell()) return HostCount();
    int total = 0;
    for (const CLocationCell* cell : Cells()) total += cell->HostCount();
    return total;
}

CLocationCell::CSiblings CLocationCell::Siblings()
{
    if (Parent == nullptr) return {this, this + 1, nullptr, Area()};
    const CellVector& cells = Parent->Parts->CellStorage;
    return {cells.data(), cells.data() + cells.size(), Parent, Area()};
}

std::size_t CLocationCell::EntryBytes() { return sizeof(CLocationCell) + sizeof(CParts) + sizeof(void*); }

void CLocationCell::Prepare()
{
    // Everything but what the entry shares with its cells starts afresh.
    std::unique_ptr<CParts> kept = std::move(Parts);
    CParts& parts = Own();
    parts.Area = kept->Area;
    parts.DefinitionOwner = std::move(kept->DefinitionOwner);
    parts.ContactSlotTypes = CLocation::ContactSlotTypes(Definition()->ContactsBitValues);
    const int cellCount = Definition()->CellCount();
    if (cellCount < 2) return;
    parts.CellStorage.reserve(static_cast<std::size_t>(cellCount));
    parts.CellCounts.Reset(static_cast<std::size_t>(cellCount));
    for (int i = 0; i < cellCount; ++i) parts.CellStorage.emplace_back(this);
}

void CLocationCell::AddHost(CHuman* host)
{
    AddHostAlreadyCounted(host);
    CountChange(1);
}

void CLocationCell::InsertHostAfter(const CHuman* anchor, CHuman* host)
{
    Hosts.InsertAfter(anchor, host);
    host->CurrentCell = this;
    NoteArrival(*host);
    CountChange(1);
}

void CLocationCell::ClearHosts()
{
    CountChange(-HostCount());
    Hosts.Clear();
}

void CLocationCell::ClearRecords()
{
    if (!Parts) return;
    Parts->DeathRecords.clear();
    Parts->RemovalRecords.clear();
}

CLocationCell::CPlacement CLocationCell::Placement() const
{
    const auto cellCount = static_cast<std::int64_t>(Cells().size());
    std::int64_t moreTries = cellCount / 10;
    if (moreTries < 2) moreTries = cellCount;
    const int average = Definition()->HumansAveragePerCell();
    const int maximum = Definition()->HumansMaxPerCell();
    return {CRandom::CRangeOffsets(cellCount - 1), CRandom::CRangeOffsets(static_cast<std::int64_t>(maximum) - average),
            average, maximum, moreTries};
}

CLocationCell* CLocationCell::PlaceHost(CHuman* host, CRunState& run)
{
    CLocationCell* cell = IsMultiCell() ? &Parts->CellStorage[PickCell(run.Random, Placement())] : this;
    cell->AddHost(host);
    return cell;
}

void CLocationCell::AdvanceStages(CRunState& run, CInfectionCourse& course, CResponseDetection& detection)
{
    std::vector<CHostArena::Number>& ending = run.ScratchHosts;
    ending.clear();
    const CStagesFound found = CountDownStages(ending);
    AdvanceEndingStages(run, course, detection, ending.data(), ending.size(), found);
}

CLocationCell::CStagesFound CLocationCell::CountDownStages(std::vector<CHostArena::Number>& ending)
{
    Hosts.Normalize();
    const int count = Hosts.Size();
    const CHostArena::Number* hosts = Hosts.Data();
    CStagesFound found;
    for (int i = 0; i < count; ++i) {
        CHostArray::PrefetchHostAhead(hosts, i, count);
        CHuman& host = *CHostArena::HostAt(hosts[i]);
        if (host.Stage == InfectionStage::Susceptible) continue;
        // A countdown that ends takes draws, which must come in order.
        if (host.CyclesLeft <= 1) {
            ending.push_back(hosts[i]);
            continue;
        }
        --host.CyclesLeft;
        found.Ill = true;
        found.Infected = found.Infected || IsIllStage(host.Stage);
    }
    return found;
}

void CLocationCell::AdvanceEndingStages(CRunState& run, CInfectionCourse& course, CResponseDetection& detection,
                                        const CHostArena::Number* ending, std::size_t endingCount,
                                        CStagesFound found)
{
    bool anyDied = false;
    // The host's countdown ends when `ends`; a watching response sees every
    // host, in order, once it has advanced.
    const auto advance = [&](CHuman& host, bool ends) {
        if (ends) course.AdvanceStage(host);
        if (detection.IsWatching()) detection.See(host);
        if (host.Stage != InfectionStage::Dead) {
            found.Ill = found.Ill || host.Stage != InfectionStage::Susceptible;
            found.Infected = found.Infected || IsIllStage(host.Stage);
            return;
        }
        DeathRecords().push_back({&host, run.CurrentCycle,
                                  static_cast<float>(run.CurrentCycle) / static_cast<float>(run.CyclesPerDay)});
        if (host.InCell()) RemoveHost(&host);
        assert(host.InGroup());
        // The group's array is put back in order when the group next moves.
        run.Tables.GroupOf(host)->Hosts.Remove(&host);
        anyDied = true;
    };
    const int endingHosts = static_cast<int>(endingCount);
    if (!detection.IsWatching()) {
        for (int i = 0; i < endingHosts; ++i) {
            run.HonourStopEvery(i);
            CHostArray::PrefetchHostAhead(ending, i, endingHosts);
            advance(*CHostArena::HostAt(ending[i]), true);
        }
    } else {
        // The dead leave the array on the way, so the walk goes through a copy.
        std::vector<CHostArena::Number>& present = run.ScratchPresent;
        present.assign(Hosts.Data(), Hosts.Data() + Hosts.Size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < present.size(); ++i) {
            run.HonourStopEvery(static_cast<std::int64_t>(i));
            const bool ends = next < endingCount && present[i] == ending[next];
            if (ends) ++next;
            advance(*CHostArena::HostAt(present[i]), ends);
        }
    }
    if (anyDied) Hosts.Normalize();
    SetMayHold(found.Ill, found.Infected);
}

bool CLocationCell::TryContactInfection(CRunState& run, CInfectionCourse& course, CHuman& partner,
                                        const CHuman& source, int contactType)
{
    const CDisease& disease = *run.Tables.DiseaseOf(source);
    if (!course.PassesContactImmunityTest(partner, disease)) return false;
    const float r2 = run.Random.RandomFraction();
    const CGroup& group = *run.Tables.GroupOf(partner)->Group;
    const float symptom = disease.SymptomFactor(source.Stage);
    float chance;
    if (ContactType::IsRoute(contactType)) {
        chance = group.SusceptibilityFor(contactType) * (symptom * disease.Infectivity(contactType));
    } else if (contactType == ContactType::All) {
        // Every route at once: the host escapes only if it escapes each one.
        double escape = 1.0;
        for (int type = ContactType::First; type <= ContactType::Last; ++type) {
            float p = group.SusceptibilityFor(type) * (symptom * disease.Infectivity(type));
            p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
            escape *= 1.0 - static_cast<double>(p);
        }
        chance = static_cast<float>(1.0 - escape);
    } else {
        return false;
    }
    if (!(chance >= r2)) return false;
    course.Infect(partner, disease);
    return true;
}

namespace {
// No host makes more contacts on one route in one cycle than one a second
// around the clock: a cycle lasts a day at most. A larger budget (only a
// hand-edited frequency gives one) is cut to this, so that a cycle ends.
constexpr int MostContactsPerRoute = 86400;

// Whether a contact can reach a host at all: only a Susceptible or Immune
// partner goes on to a draw of its own; an ill one ends the contact at once.
bool CanBeReached(const CHuman& host)
{
    return host.Stage == InfectionStage::Susceptible || host.Stage == InfectionStage::Immune;
}

// The contacts still to come in this mixing after `made` contacts of the
// source `source` on the slot `slot`: the rest of that slot, the source's
// later slots and every later source's slots.
std::uint64_t ContactsLeft(const CConnectionEntry* sources, std::size_t sourceCount, std::size_t source, int slot,
                           int made, const std::array<int, CLocation::ContactSlots>& slotTypes)
{
    std::uint64_t left = 0;
    for (std::size_t s = source; s < sourceCount; ++s) {
        for (int i = s == source ? slot : 0; i < CLocation::ContactSlots; ++i) {
            const int budget = sources[s].ContactBudget[i];
            if (slotTypes[i] == ContactType::None || budget <= 0) continue;
            left += static_cast<std::uint64_t>(budget);
        }
    }
    return left - static_cast<std::uint64_t>(made);
}
} // namespace

void CLocationCell::MixHosts(CRunState& run, CInfectionCourse& course)
{
    std::vector<CConnectionEntry>& sources = run.ScratchConnections;
    sources.clear();
    const int reachable = FindSources(run.Tables, course, sources);
    MakeContacts(run, course, sources.data(), sources.size(), reachable, nullptr);
}

int CLocationCell::FindSources(const CHostTables& tables, const CInfectionCourse& course,
                               std::vector<CConnectionEntry>& sources)
{
    Hosts.Normalize();
    const int n = Hosts.Size();
    if (n < 2) return 0;
    const CHostArena::Number* hosts = Hosts.Data();
    const CLocation& location = *Definition();
    const int contactBits = location.ContactsBitValues;
    const float skew = location.Cauchy_K_Skew;
    const float skewSquared = skew * skew;

    // Sources first, so that a host infected now infects nobody before the
    // next cycle. The hosts a contact can reach are counted on the way.
    int reachable = 0;
    for (int p = 0; p < n; ++p) {
        CHostArray::PrefetchHostAhead(hosts, p, n);
        CHuman* host = CHostArena::HostAt(hosts[p]);
        if (CanBeReached(*host)) ++reachable;
        if (!course.IsInfectiousAt(*host, contactBits)) continue;
        const double ratio = static_cast<double>(p) / static_cast<double>(n);
        const float weight =
            static_cast<float>(static_cast<double>(skewSquared) / (ratio * ratio + static_cast<double>(skewSquared)));
        const float mobility = tables.DiseaseOf(*host)->MobilityFactor(host->Stage);
        CConnectionEntry entry{host, p, {}};
        for (int slot = 0; slot < CLocation::ContactSlots; ++slot) {
            const float weighted = std::trunc(static_cast<float>(location.ContactFrequency[slot]) * weight);
            entry.ContactBudget[slot] = std::min(TruncateToInt(weighted * mobility), MostContactsPerRoute);
        }
        sources.push_back(entry);
    }
    return reachable;
}

void CLocationCell::CopyHosts(std::vector<CHuman>& copies) const
{
    const int n = Hosts.Size();
    const CHostArena::Number* hosts = Hosts.Data();
    for (int p = 0; p < n; ++p) copies.push_back(*CHostArena::HostAt(hosts[p]));
}

void CLocationCell::MakeContacts(CRunState& run, CInfectionCourse& course, const CConnectionEntry* sources,
                                 std::size_t sourceCount, int reachable, CHuman* copies)
{
    if (sourceCount == 0) return;
    const int n = Hosts.Size();
    const CHostArena::Number* hosts = Hosts.Data();
    const auto& slotTypes = ContactSlotTypes();
    // A partner is drawn from the other n - 1 hosts, by offsets over n - 2
    // that skip the source's own position.
    const CRandom::CRangeOffsets partners(n - 2);
    const std::uint64_t drawsPerPartner = partners.TwoDraws() ? 2 : 1;
    for (std::size_t s = 0; s < sourceCount; ++s) {
        // A source may make many thousands of contacts.
        run.HonourStop();
        const CConnectionEntry& source = sources[s];
        int infected = 0;
        bool nobodyLeft = false;
        // Nobody infected here is a source, so the copy of a source stays
        // as it is.
        const CHuman& sourceHost = copies != nullptr ? copies[source.Position] : *source.Host;
        const CDisease& disease = *run.Tables.DiseaseOf(sourceHost);
        for (int slot = 0; slot < CLocation::ContactSlots && !nobodyLeft; ++slot) {
            const int type = slotTypes[slot];
            if (type == ContactType::None) continue;
            for (int made = 0; made < source.ContactBudget[slot]; ++made) {
                if (reachable == 0) {
                    // Every partner is ill: the contacts left change nobody
                    // and only draw their partners, which are passed over.
                    run.Random.Skip(ContactsLeft(sources, sourceCount, s, slot, made, slotTypes) *
                                    drawsPerPartner);
                    nobodyLeft = true;
                    break;
                }
                std::int64_t q = run.Random.RandomOffset(partners);
                if (q >= source.Position) ++q;
                CHuman& partner = copies != nullptr ? copies[q] : *CHostArena::HostAt(hosts[q]);
                if (!TryContactInfection(run, course, partner, sourceHost, type)) continue;
                if (copies != nullptr) *CHostArena::HostAt(hosts[q]) = partner;
                --reachable;
                ++infected;
                run.LogMessage(MessageText::Join(sourceHost.Id(), ": Host Id  Infected a host with disease: ",
                                                 disease.Name, " Host ID infected: ", partner.Id(),
                                                 " Location: ", Name()),
                               LogKind::Info);
            }
        }
        if (infected > 0) {
            run.LogMessage(MessageText::Join(sourceHost.Id(), ": Host ID -  Infection source host disease: ",
                                             disease.Name, " Hosts infected count: ", infected,
                                             " in location: ", Name()),
                           LogKind::Info);
        }
        if (nobodyLeft) return;
    }
}
