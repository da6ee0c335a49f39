// Mixing inside one cell: the contact budget along the Cauchy curve and the
// mobility of the sick, the partner draw that steps over the source, one
// contact's chance (susceptibility, infectivity, the source's symptoms, all
// routes at once), and how an arriving host is given a cell.

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ContactType.h"
#include "EngineModel.h"

namespace {

using EngineModel::DrawAtMost;
using EngineModel::DrawForOffset;
using EngineModel::DrawPickingPartner;

// One single-cell location holding `hosts` hosts of one group, all
// susceptible; Flu spreads on the location's routes.
class CRoom {
public:
    CRoom(int hosts, int contactBits, std::array<int, 5> frequency, float skew = 3.0f)
    {
        Flu = Model.AddDisease("Flu");
        Location = Model.AddLocation("Room");
        Location->ContactsBitValues = contactBits;
        Location->ContactFrequency = frequency;
        Location->Cauchy_K_Skew = skew;
        People = Model.AddGroup("People", {Location});
        auto area = Model.AddArea("Town", hosts, {Location});
        Model.Populate(*area, People, 1.0f);
    }

    void Start()
    {
        Model.Start();
        Hosts = EngineModel::HostsOf(Cell().Hosts);
    }
    // Starts with one infectious source among susceptible hosts and queues
    // the draws the test needs.
    void StartWithSource(int position, InfectionStage stage, const std::vector<int>& draws)
    {
        Start();
        SetStage(position, stage);
        Model.Random().QueueDraws(draws);
    }

    CLocationCell& Cell() { return Model.Location("Room"); }
    CHuman& Host(int position) { return *Hosts.at(static_cast<std::size_t>(position)); }

    void SetStage(int position, InfectionStage stage, const CDisease* disease = nullptr)
    {
        Host(position).Stage = stage;
        Model.Run().Tables.SetDisease(Host(position), disease ? disease : Flu.get());
        Host(position).CyclesLeft = 30;
    }
    // Every host but the source is already infected and cannot infect here:
    // each of the source's contacts then costs exactly one draw.
    void OnlySourceAmongInfected(int source)
    {
        for (int p = 0; p < static_cast<int>(Hosts.size()); ++p) {
            SetStage(p, p == source ? InfectionStage::Manifestation : InfectionStage::Incubation);
        }
    }

    // Mixes the cell once; returns the draws it used.
    std::uint64_t Mix()
    {
        const auto before = Model.Random().DrawCount();
        Cell().MixHosts(Model.Run(), Model.Simulation->Course());
        return Model.Random().DrawCount() - before;
    }

    EngineModel::CTestModel Model;
    std::shared_ptr<CDisease> Flu;
    std::shared_ptr<CLocation> Location;
    std::shared_ptr<CGroup> People;
    std::vector<CHuman*> Hosts;
};

constexpr int CloseAirborneBit = 16;

struct BudgetCase {
    const char* Name;
    int Frequency;
    float Skew;
    int Hosts;
    int Position;
    int MobilityIndex;
    int Budget;
};

TEST(ContactBudget, FollowsTheCauchyWeightAndTheMobilityOfTheSourcesStage)
{
    const BudgetCase cases[] = {
        {"first position: the full frequency", 10, 3.0f, 100, 0, 0, 10},
        {"last of 100 with skew 3", 10, 3.0f, 100, 99, 0, 9},
        {"frequency 1 at the first position", 1, 3.0f, 100, 0, 0, 1},
        {"frequency 1 anywhere later", 1, 3.0f, 100, 1, 0, 0},
        {"complete impairment keeps a quarter, truncated", 3, 3.0f, 10, 0, 3, 0},
        {"major impairment halves", 4, 3.0f, 10, 0, 2, 2},
        {"minor impairment: 10 x 0.9 is 9 in single precision", 10, 3.0f, 10, 0, 1, 9},
        {"unknown mobility index: no impairment", 10, 3.0f, 10, 0, 9, 10},
        {"small skew concentrates contacts on the first hosts", 100, 0.1f, 10, 5, 0, 3},
        // More than one contact a second around the clock: cut to that.
        {"one contact a second for a day", 86400, 3.0f, 10, 0, 0, 86400},
        {"the largest frequency a file holds", 2147483647, 3.0f, 10, 0, 0, 86400},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CRoom room(c.Hosts, CloseAirborneBit, {c.Frequency, 0, 0, 0, 0}, c.Skew);
        room.Flu->ContactCloseAirborne = 1.0f;
        room.Flu->MobilityDuringManifestation = c.MobilityIndex;
        room.Start();
        room.OnlySourceAmongInfected(c.Position);
        EXPECT_EQ(room.Mix(), static_cast<std::uint64_t>(c.Budget));
    }
}

TEST(Mixing, OneHostAloneMakesNoContact)
{
    CRoom room(1, CloseAirborneBit, {5, 0, 0, 0, 0});
    room.Flu->ContactCloseAirborne = 1.0f;
    room.StartWithSource(0, InfectionStage::Manifestation, {});
    EXPECT_EQ(room.Mix(), 0u);
}

TEST(Mixing, TheSourceIsNeverItsOwnPartner)
{
    struct PartnerCase {
        int Source;
        int Partner;
    };
    const PartnerCase cases[] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.Source << ", partner " << c.Partner);
        // One contact for every position of three.
        CRoom room(3, CloseAirborneBit, {c.Source == 0 ? 1 : 2, 0, 0, 0, 0});
        room.Flu->ContactCloseAirborne = 1.0f;
        room.StartWithSource(c.Source, InfectionStage::Manifestation,
                             {DrawPickingPartner(3, c.Source, c.Partner), 32767, 0});
        EXPECT_EQ(room.Mix(), 3u);
        for (int p = 0; p < 3; ++p) {
            if (p == c.Source) continue;
            EXPECT_EQ(room.Host(p).Stage, p == c.Partner ? InfectionStage::Incubation : InfectionStage::Susceptible)
                << p;
        }
    }
}

TEST(Mixing, InAPairTheOtherHostIsThePartnerOfEveryContact)
{
    // Budget 3 and partner draws of 0, which would pick the source itself if
    // it were not stepped over. Every contact reaches the susceptible partner
    // (two draws each) and none infects: its chance is 0 against r2 = 1.
    CRoom room(2, CloseAirborneBit, {3, 0, 0, 0, 0});
    room.Flu->ContactCloseAirborne = 1.0f;
    room.People->Susceptibility = 0.0f;
    room.StartWithSource(0, InfectionStage::Manifestation, {0, 32767, 0, 32767, 0, 32767});
    EXPECT_EQ(room.Mix(), 6u);
    EXPECT_EQ(room.Host(1).Stage, InfectionStage::Susceptible);
}

TEST(Mixing, TwoSlotsMakeTheirContactsInSlotOrderAndLogEachInfection)
{
    // Slot 1 is skin (bit 8) with 4 contacts, slot 2 close airborne (bit 16)
    // with 2. Skin cannot infect, close airborne infects on r2 <= 0.5: the
    // two infections must come from the last two contacts.
    CRoom room(7, 8 | CloseAirborneBit, {4, 2, 0, 0, 0});
    room.Flu->ContactSkin = 0.0f;
    room.Flu->ContactCloseAirborne = 0.5f;
    std::vector<int> draws;
    for (int partner = 1; partner <= 4; ++partner) {
        draws.insert(draws.end(), {DrawPickingPartner(7, 0, partner), 32767});
    }
    for (int partner = 5; partner <= 6; ++partner) {
        draws.insert(draws.end(), {DrawPickingPartner(7, 0, partner), 8192, 0});
    }
    room.StartWithSource(0, InfectionStage::Manifestation, draws);
    EXPECT_EQ(room.Mix(), draws.size());
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(room.Host(p).Stage, InfectionStage::Susceptible) << p;
    for (int p = 5; p <= 6; ++p) EXPECT_EQ(room.Host(p).Stage, InfectionStage::Incubation) << p;

    const std::vector<std::pair<std::string, LogKind>> expected = {
        {"1: Host Id  Infected a host with disease: Flu Host ID infected: 6 Location: Room", LogKind::Info},
        {"1: Host Id  Infected a host with disease: Flu Host ID infected: 7 Location: Room", LogKind::Info},
        {"1: Host ID -  Infection source host disease: Flu Hosts infected count: 2 in location: Room", LogKind::Info},
    };
    EXPECT_EQ(room.Model.Sink.Messages, expected);
}

TEST(Mixing, OnceEveryPartnerIsIllTheContactsLeftOnlyDrawTheirPartners)
{
    // Sources at 0 (budgets 5 and 2) and 3 (4 and 1) among four hosts. The
    // first two contacts infect hosts 1 and 2; from then on no contact can
    // reach anybody, and the 3 + 2 contacts left of source 0 and the 4 + 1
    // of source 3 cost one partner draw each, as if made.
    CRoom room(4, 8 | CloseAirborneBit, {5, 2, 0, 0, 0});
    room.Flu->ContactSkin = 1.0f;
    room.Flu->ContactCloseAirborne = 1.0f;
    room.StartWithSource(0, InfectionStage::Manifestation,
                         {DrawPickingPartner(4, 0, 1), 0, 0, DrawPickingPartner(4, 0, 2), 0, 0});
    room.SetStage(3, InfectionStage::Manifestation);
    EXPECT_EQ(room.Mix(), 6u + 10u);
    EXPECT_EQ(room.Host(1).Stage, InfectionStage::Incubation);
    EXPECT_EQ(room.Host(2).Stage, InfectionStage::Incubation);
    const std::vector<std::pair<std::string, LogKind>> expected = {
        {"1: Host Id  Infected a host with disease: Flu Host ID infected: 2 Location: Room", LogKind::Info},
        {"1: Host Id  Infected a host with disease: Flu Host ID infected: 3 Location: Room", LogKind::Info},
        {"1: Host ID -  Infection source host disease: Flu Hosts infected count: 2 in location: Room", LogKind::Info},
    };
    EXPECT_EQ(room.Model.Sink.Messages, expected);
}

TEST(Mixing, AHostInfectedDuringTheStepInfectsNobodyBeforeTheNextCycle)
{
    // Incubation is infectious, so the newly infected host at position 1
    // would make a contact of its own if the sources were not fixed first.
    CRoom room(3, CloseAirborneBit, {2, 0, 0, 0, 0});
    room.Flu->ContactCloseAirborne = 1.0f;
    room.Flu->IncubationPeriodInfectFraction = 1.0f;
    const int toPosition1 = DrawPickingPartner(3, 0, 1);
    // Infect position 1; then meet it again, already infected.
    room.StartWithSource(0, InfectionStage::Manifestation, {toPosition1, 32767, 0, toPosition1});
    EXPECT_EQ(room.Mix(), 4u);
    EXPECT_EQ(room.Host(1).Stage, InfectionStage::Incubation);
    EXPECT_EQ(room.Host(2).Stage, InfectionStage::Susceptible);
    EXPECT_EQ(room.Model.Sink.CountStartingWith("1: Host Id  Infected"), 1);
    EXPECT_EQ(room.Model.Sink.CountStartingWith("2: "), 0);
}

enum class PartnerDisease { None, Same, Other };

struct ContactCase {
    const char* Name;
    InfectionStage PartnerStage;
    PartnerDisease Disease;
    float Protection;
    float Susceptibility;
    bool UseContacts;
    float RouteSusceptibility;
    float Infectivity;
    // The partner draw comes first and is not listed; an infection ends
    // with the draw of the incubation period.
    std::vector<int> Draws;
    bool Infected;
};

TEST(Contact, ImmunityTestThenOneDrawAgainstSusceptibilityTimesInfectivity)
{
    using S = InfectionStage;
    const ContactCase cases[] = {
        {"susceptible, certain", S::Susceptible, PartnerDisease::None, 0, 1.0f, false, 0, 1.0f, {32767, 0}, true},
        {"already infected: no co-infection, the contact still counts", S::Incubation, PartnerDisease::Other, 0,
         1.0f, false, 0, 1.0f, {}, false},
        {"chronic partner", S::Chronic, PartnerDisease::Same, 0, 1.0f, false, 0, 1.0f, {}, false},
        {"immune, full protection", S::Immune, PartnerDisease::Same, 1.0f, 1.0f, false, 0, 1.0f, {32767}, false},
        {"immune, no protection, immunity draw above 0", S::Immune, PartnerDisease::Same, 0.0f, 1.0f, false, 0, 1.0f,
         {1, 32767, 0}, true},
        {"immune to another disease: no immunity draw", S::Immune, PartnerDisease::Other, 1.0f, 1.0f, false, 0, 1.0f,
         {32767, 0}, true},
        {"half chance, draw just above", S::Susceptible, PartnerDisease::None, 0, 0.5f, false, 0, 1.0f,
         {DrawAtMost(0.5) + 1}, false},
        {"half chance, draw just below", S::Susceptible, PartnerDisease::None, 0, 1.0f, false, 0, 0.5f,
         {DrawAtMost(0.5), 0}, true},
        {"no chance at all still infects on a draw of 0", S::Susceptible, PartnerDisease::None, 0, 0.0f, false, 0,
         0.0f, {0, 0}, true},
        {"per-route values unused while UseContacts is clear", S::Susceptible, PartnerDisease::None, 0, 0.5f, false,
         1.0f, 1.0f, {DrawAtMost(0.5) + 1}, false},
        {"UseContacts set: the route's susceptibility", S::Susceptible, PartnerDisease::None, 0, 0.0f, true, 1.0f,
         1.0f, {32767, 0}, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Food (slot 2, no contacts) keeps the source infectious when the
        // close airborne infectivity is 0.
        CRoom room(2, CloseAirborneBit | 128, {1, 0, 0, 0, 0});
        room.Flu->ContactCloseAirborne = c.Infectivity;
        room.Flu->ContactFoodMucosa = 1.0f;
        room.Flu->FractionImmunityAfterRecovery = c.Protection;
        room.People->Susceptibility = c.Susceptibility;
        room.People->UseContacts = c.UseContacts;
        room.People->ContactSusceptibility.Set(ContactType::CloseAirborne, c.RouteSusceptibility);
        auto measles = room.Model.AddDisease("Measles");
        std::vector<int> draws = {0};
        draws.insert(draws.end(), c.Draws.begin(), c.Draws.end());
        room.StartWithSource(0, InfectionStage::Manifestation, draws);
        if (c.Disease != PartnerDisease::None) {
            room.SetStage(1, c.PartnerStage, c.Disease == PartnerDisease::Same ? room.Flu.get() : measles.get());
        }
        EXPECT_EQ(room.Mix(), draws.size());
        EXPECT_EQ(room.Host(1).Stage == InfectionStage::Incubation && room.Model.Run().Tables.DiseaseOf(room.Host(1)) == room.Flu.get(),
                  c.Infected);
    }
}

struct SymptomCase {
    const char* Name;
    InfectionStage SourceStage;
    int ProdromalIndex;
    int ManifestationIndex;
    int Draw;
    bool Infected;
};

TEST(Contact, VisibleSymptomsOfTheSourceLowerTransmission)
{
    using S = InfectionStage;
    const SymptomCase cases[] = {
        {"not visible: factor 1", S::Manifestation, 0, 0, 32767, true},
        {"factor 0.9, draw just below", S::Manifestation, 0, 7, DrawAtMost(0.9), true},
        {"factor 0.9, draw just above", S::Manifestation, 0, 7, DrawAtMost(0.9) + 1, false},
        {"factor 0.92, draw just above", S::Manifestation, 0, 5, DrawAtMost(0.92) + 1, false},
        {"factor 0.92, draw just below", S::Manifestation, 0, 6, DrawAtMost(0.92), true},
        {"the source's current stage counts", S::Prodromal, 7, 0, DrawAtMost(0.9) + 1, false},
        {"the source's current stage counts, not another", S::Prodromal, 0, 7, DrawAtMost(0.9) + 1, true},
    };
    for (const SymptomCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CRoom room(2, CloseAirborneBit, {1, 0, 0, 0, 0});
        room.Flu->ContactCloseAirborne = 1.0f;
        room.Flu->IndexOfSymptomClarityDuringProdromal = c.ProdromalIndex;
        room.Flu->IndexOfSymptomClarityDuringManifestation = c.ManifestationIndex;
        room.StartWithSource(0, c.SourceStage, {0, c.Draw, 0});
        room.Mix();
        EXPECT_EQ(room.Host(1).Stage == InfectionStage::Incubation, c.Infected);
    }
}

struct AllRoutesCase {
    const char* Name;
    std::array<float, 9> Infectivity;
    float Susceptibility;
    bool UseContacts;
    std::array<float, 9> RouteSusceptibility;
    int ManifestationSymptomIndex;
    int Draw;
    bool Infected;
};

TEST(Contact, AContactOnAllRoutesEscapesOnlyByEscapingEachRoute)
{
    // Routes are indexed 1..8; index 0 is unused.
    const AllRoutesCase cases[] = {
        {"one route at 0.5, draw just below", {0, 0, 0, 0, 0, 0.5f}, 1.0f, false, {}, 0, DrawAtMost(0.5), true},
        {"one route at 0.5, draw just above", {0, 0, 0, 0, 0, 0.5f}, 1.0f, false, {}, 0, DrawAtMost(0.5) + 1, false},
        {"two routes at 0.5 make 0.75, just below", {0, 0, 0, 0, 0.5f, 0.5f}, 1.0f, false, {}, 0, DrawAtMost(0.75),
         true},
        {"two routes at 0.5 make 0.75, just above", {0, 0, 0, 0, 0.5f, 0.5f}, 1.0f, false, {}, 0,
         DrawAtMost(0.75) + 1, false},
        {"each route's chance is capped at 1", {0, 0, 0, 0, 0.5f, 0.5f}, 3.0f, false, {}, 0, 32767, true},
        {"per-route susceptibilities", {0, 0, 0, 0, 0.5f, 0.5f}, 1.0f, true, {0, 0, 0, 0, 1.0f, 0}, 0,
         DrawAtMost(0.5) + 1, false},
        {"the source's symptoms lower every route", {0, 0, 0, 0, 0, 1.0f}, 1.0f, false, {}, 7, DrawAtMost(0.9) + 1,
         false},
    };
    for (const AllRoutesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CRoom room(2, ContactType::AllBits, {1, 0, 0, 0, 0});
        room.Flu->ContactBloodStick = c.Infectivity[1];
        room.Flu->ContactBloodOralMucosal = c.Infectivity[2];
        room.Flu->ContactSex = c.Infectivity[3];
        room.Flu->ContactSkin = c.Infectivity[4];
        room.Flu->ContactCloseAirborne = c.Infectivity[5];
        room.Flu->ContactCasualAirborne = c.Infectivity[6];
        room.Flu->ContactSurfaceHandMucosa = c.Infectivity[7];
        room.Flu->ContactFoodMucosa = c.Infectivity[8];
        room.Flu->IndexOfSymptomClarityDuringManifestation = c.ManifestationSymptomIndex;
        room.People->Susceptibility = c.Susceptibility;
        room.People->UseContacts = c.UseContacts;
        for (int type = ContactType::First; type <= ContactType::Last; ++type) {
            room.People->ContactSusceptibility.Set(type, c.RouteSusceptibility[static_cast<std::size_t>(type)]);
        }
        room.StartWithSource(0, InfectionStage::Manifestation, {0, c.Draw, 0});
        // The partner draw, r2 and, on infection, the incubation period.
        EXPECT_EQ(room.Mix(), c.Infected ? 3u : 2u);
        EXPECT_EQ(room.Host(1).Stage == InfectionStage::Incubation, c.Infected);
    }
}

// A location of four cells, average 2 and maximum 4, whose cells already
// hold the given numbers of hosts.
struct PlacementCase {
    const char* Name;
    std::array<int, 4> Present;
    std::vector<int> Draws;
    int Cell;
};

TEST(PlaceHost, BelowTheAverageAlwaysBelowTheMaximumByADrawOtherwiseTheLastCandidate)
{
    auto cell = [](int k) { return DrawForOffset(3, k); };
    // The room drawn between average 2 and maximum 4.
    auto room = [](int x) { return DrawForOffset(2, x - 2); };
    const PlacementCase cases[] = {
        {"first candidate below the average", {0, 0, 0, 0}, {cell(2)}, 2},
        {"at the average, drawn room above its count", {3, 3, 3, 3}, {cell(1), room(4)}, 1},
        {"at the average, drawn room not above its count", {3, 0, 0, 0}, {cell(0), room(3), cell(1)}, 1},
        {"drawn room equal to the average", {2, 2, 0, 0}, {cell(0), room(2), cell(1), room(3)}, 1},
        {"a full candidate takes no room draw", {4, 1, 4, 4}, {cell(0), cell(1)}, 1},
        {"no candidate takes it: the last one drawn, beyond the maximum", {4, 4, 4, 4},
         {cell(0), cell(1), cell(2), cell(3), cell(2)}, 2},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineModel::CTestModel model;
        model.AddArea("Town", 0, {model.AddLocation("School", 4, 2, 4)});
        model.Start();
        CLocationCell& school = model.Location("School");
        ASSERT_EQ(school.Cells().size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            for (int i = 0; i < c.Present[k]; ++i) school.Cells()[k]->AddHost(model.Run().NewHost());
        }
        CHuman* host = model.Run().NewHost();
        model.Random().QueueDraws(c.Draws);
        const auto before = model.Random().DrawCount();
        CLocationCell* chosen = school.PlaceHost(host, model.Run());
        EXPECT_EQ(model.Random().DrawCount() - before, c.Draws.size());
        EXPECT_EQ(chosen, school.Cells()[static_cast<std::size_t>(c.Cell)]);
        EXPECT_EQ(host->CurrentCell, chosen);
        EXPECT_EQ(chosen->Hosts.PositionOf(host), c.Present[static_cast<std::size_t>(c.Cell)]);
    }
}

// Cells holding more hosts than one byte counts: a cell of 256 is full to
// an average of 255, not empty.
TEST(PlaceHost, ReadsCellCountsBeyondOneByte)
{
    EngineModel::CTestModel model;
    model.AddArea("Town", 0, {model.AddLocation("Hall", 2, 255, 300)});
    model.Start();
    CLocationCell& hall = model.Location("Hall");
    for (int i = 0; i < 256; ++i) hall.Cells()[0]->AddHost(model.Run().NewHost());
    for (int i = 0; i < 254; ++i) hall.Cells()[1]->AddHost(model.Run().NewHost());
    // Cell 0, a room of 256 (not above its count), then cell 1.
    model.Random().QueueDraws({DrawForOffset(1, 0), DrawForOffset(45, 1), DrawForOffset(1, 1)});
    CLocationCell* chosen = hall.PlaceHost(model.Run().NewHost(), model.Run());
    EXPECT_EQ(chosen, hall.Cells()[1]);
    EXPECT_EQ(model.Random().QueuedDrawsLeft(), 0u);
    EXPECT_EQ(hall.CountedHosts(0), 256);
    EXPECT_EQ(hall.CountedHosts(1), 255);
}

TEST(PlaceHost, DrawsATenthOfTheCellsPlusOneButAtLeastAllCellsPlusOneWhenThatIsBelowTwo)
{
    struct TriesCase {
        int Cells;
        int Candidates;
    };
    const TriesCase cases[] = {{2, 3}, {4, 5}, {15, 16}, {19, 20}, {20, 3}, {25, 3}, {30, 4}, {100, 11}};
    for (const TriesCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cells << " cells");
        // Average and maximum 1, every cell already holding a host.
        EngineModel::CTestModel model;
        model.AddArea("Town", 0, {model.AddLocation("Flats", c.Cells, 1, 1)});
        model.Start(static_cast<std::uint32_t>(c.Cells));
        CLocationCell& flats = model.Location("Flats");
        for (const auto& cell : flats.Cells()) cell->AddHost(model.Run().NewHost());
        const auto before = model.Random().DrawCount();
        CLocationCell* chosen = flats.PlaceHost(model.Run().NewHost(), model.Run());
        EXPECT_EQ(model.Random().DrawCount() - before, static_cast<std::uint64_t>(c.Candidates));
        EXPECT_EQ(chosen->HostCount(), 2);
    }
}

} // namespace
