/*
 * Builds the benchmark city into doc from three helpers, which add a disease, three locations, and
 * a seed vector with a run configuration. Build adds a group per plan to the doc and the area,
 * then the locations, then the area, and last the seed and configuration. Every cross-reference is
 * by name, so "Influenza", "City", "home" and "Seed" must agree between Build and the helpers. The
 * churn flag changes only the movement cycles, the rates, the exchange fractions and the draw
 * groups of work.
 */
#include "BenchCity.h"

#include <memory>

#include "ContactType.h"
#include "OutbraxDoc.h"

namespace {

std::shared_ptr<CLocation> AddLocation(COutbraxDoc& doc, const char* name, int cells, int average, int bits,
                                       int frequency)
{
    // Cell counts below one are raised to one, so small cities still get a school: 2000 hosts give
    // 2000/350 = 5 schools, but 300 hosts give 0, which becomes 1. The third argument of SetCells
    // is half again the average, so homes of 4 give 6, schools 150 and work 60. The second contact
    // frequency is half the first by integer division, so 6 gives 3 and 8 gives 4.
    auto location = std::make_shared<CLocation>(name);
    location->SetCells(cells < 1 ? 1 : cells, average, average + average / 2);
    location->ContactsBitValues = bits;
    location->ContactFrequency[0] = frequency;
    location->ContactFrequency[1] = frequency / 2;
    // Zero here so that only work, set later in the high-churn variant, draws hosts at random from
    // other groups.
    location->RandomGroupDrawFraction = 0.0f;
    doc.Locations.AddTail(location);
    return location;
}

std::shared_ptr<CDisease> AddDisease(COutbraxDoc& doc)
{
    auto disease = std::make_shared<CDisease>("Influenza");
    disease->IncubationPeriodRangeDaysLow = 1;
    disease->IncubationPeriodRangeDaysHigh = 3;
    disease->ProdromalPeriodRangeDaysLow = 1;
    disease->ProdromalPeriodRangeDaysHigh = 2;
    disease->ManifestationPeriodRangeDaysLow = 3;
    disease->ManifestationPeriodRangeDaysHigh = 7;
    disease->FatalProbability = 0.01f;
    disease->RecoveryProbability = 0.95f;
    disease->ChronicPeriodRangeDaysLow = 5;
    disease->ChronicPeriodRangeDaysHigh = 10;
    disease->ChronicRecoveryProbability = 0.8f;
    disease->FractionImmunityAfterRecovery = 0.9f;
    disease->PeriodOfImmunityDecline = 120;
    disease->ImmunityType = 2;
    disease->ContactCloseAirborne = 0.04f;
    disease->ContactCasualAirborne = 0.01f;
    doc.Diseases.AddTail(disease);
    return disease;
}

void AddSeedAndConfiguration(COutbraxDoc& doc, int cycles)
{
    auto vector = std::make_shared<CVector>("Seed");
    vector->DiseaseName = "Influenza";
    vector->IDAR_NumberOfCyclesToOperate = 3;
    vector->AddAreaLocation("City", "home").CountInfectedPerCycle = 20;
    doc.Vectors.AddTail(vector);

    auto config = std::make_shared<CRunConfiguration>("Bench");
    config->NumberOfCyclesForRun = cycles;
    config->NumberOfCyclesPerDay = 3;
    config->DisplayInterval = 3;
    config->ConfigAreas.emplace_back("City");
    config->ConfigVectors.emplace_back("Seed");
    doc.Configurations.AddTail(config);
}

} // namespace

void CBenchCity::Build(COutbraxDoc& doc, int hosts, int cycles, Kind kind)
{
    const bool churn = kind == Kind::HighChurn;
    AddDisease(doc);

    // Both airborne bits are set on every location, matching the two airborne contact
    // probabilities of the disease.
    const int airborne = ContactType::Bit(ContactType::CloseAirborne) | ContactType::Bit(ContactType::CasualAirborne);
    // Cells are sized so that a typical place fills to about seven eighths of
    // its average: homes of four hold three and a half on average.
    auto home = AddLocation(doc, "home", hosts * 2 / 7, 4, airborne, 6);
    auto school = AddLocation(doc, "school", hosts / 350, 100, airborne, 8);
    auto work = AddLocation(doc, "work", hosts / 60, 40, airborne, 6);

    struct GroupPlan {
        const char* Name;
        float Fraction;
        std::shared_ptr<CLocation> Day;
        std::shared_ptr<CLocation> Errand; // the extra stop of the high-churn cycle
    };
    // The fractions add to exactly one: 0.25 + 0.6 + 0.15. Each group's errand is another group's
    // day place, so in the churn cycle children also visit work, adults visit schools and the
    // elderly visit work.
    const GroupPlan plans[] = {{"children", 0.25f, school, work},
                               {"adults", 0.6f, work, school},
                               {"elderly", 0.15f, home, work}};
    auto area = std::make_shared<CArea>("City", hosts);
    for (const GroupPlan& plan : plans) {
        auto group = std::make_shared<CGroup>(plan.Name);
        group->SetPopulationFraction(plan.Fraction);
        group->AppendMovementStep(home);
        group->AppendMovementStep(plan.Day);
        group->AppendMovementStep(home);
        // The six-step cycle repeats the three-step one with the errand in place of the first
        // home-to-day trip: home, day, home, errand, day, home.
        if (churn) {
            group->AppendMovementStep(plan.Errand);
            group->AppendMovementStep(plan.Day);
            group->AppendMovementStep(home);
            group->RemovalRate = 8.0f;
            group->AdditionRate = 8.0f;
        }
        doc.Groups.AddTail(group);
        area->AddGroupEntry(group);
    }
    for (const auto& location : {home, school, work}) {
        if (churn) location->RandomExchangeCellFraction = 0.05f;
        area->AddLocationEntry(location);
    }
    if (churn) {
        work->RandomGroupDrawFraction = 0.02f;
        // This runs after every group is in doc.Groups, and it takes every group there except
        // "adults", which is children and elderly when doc started empty.
        for (const auto& group : doc.Groups) {
            if (group->Name != "adults") work->AddDrawGroup(group);
        }
    }
    doc.Areas.AddTail(area);
    // The vector and the configuration name the area "City" and the location "home" added above,
    // so this must come after the area is in the doc.
    AddSeedAndConfiguration(doc, cycles);
}
