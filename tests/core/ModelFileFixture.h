/*
 * Builds a small model in which every stored field holds its own value, plus text helpers for the
 * model-file tests. Tests typically store that model to text with the TestSupport helpers, change
 * lines with FindLine or ReplaceLine, and read the text back through LoadFromText or LoadOrFail.
 * They then either compare the stored texts or check IsEmpty after a failed read.
 * WithHeadInsertedBlocksReversed predicts the order in which the reader hands the disease, group
 * and area blocks back. One counter runs through both GiveDistinctValues calls, so the response's
 * fields carry on from the disease's values.
 */
#pragma once
// A small model with one record of every kind and one entry in every nested
// list, and helpers for working on model text line by line.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactType.h"
#include "OutbraxDoc.h"
#include "TestSupport.h"

namespace ModelFileFixture {

// Gives each listed field the next value of a running count: reals k/100
// (exactly the float of the written text), integers k.
template <class R>
void GiveDistinctValues(R& record, int& counter, std::initializer_list<float R::*> reals,
                        std::initializer_list<int R::*> integers)
{
    // Reals are filled before integers, and the counter is pre-incremented. Starting from 0 with
    // two reals and one integer gives 0.01, 0.02 and 3.
    for (float R::*field : reals) record.*field = static_cast<float>(++counter) / 100.0f;
    for (int R::*field : integers) record.*field = ++counter;
}

// Every field that the file stores has a value of its own, so a value read
// into the wrong field shows up when the model is stored again.
inline std::unique_ptr<COutbraxDoc> MakeSmallModel()
{
    auto doc = std::make_unique<COutbraxDoc>();

    // The disease takes counts 1 to 36: its 18 reals get 0.01 to 0.18 and its 18 integers get 19
    // to 36. The response then carries on from 37.
    int counter = 0;
    using D = CDisease;
    auto flu = std::make_shared<D>("Flu");
    GiveDistinctValues(*flu, counter,
                       {&D::IncubationPeriodInfectFraction, &D::ProdromalPeriodInfectFraction,
                        &D::ManifestationPeriodInfectFraction, &D::FatalProbability, &D::RecoveryProbability,
                        &D::ChronicPeriodInfectFraction, &D::ChronicFatalProbability, &D::ChronicRecoveryProbability,
                        &D::FractionImmunityAfterRecovery, &D::ImmuneAsymptoticExponent, &D::ContactBloodStick,
                        &D::ContactBloodOralMucosal, &D::ContactSex, &D::ContactSkin, &D::ContactCloseAirborne,
                        &D::ContactCasualAirborne, &D::ContactSurfaceHandMucosa, &D::ContactFoodMucosa},
                       {&D::IncubationPeriodRangeDaysLow, &D::IncubationPeriodRangeDaysHigh,
                        &D::MobilityDuringIncubation, &D::IndexOfSymptomClarityDuringIncubation,
                        &D::ProdromalPeriodRangeDaysLow, &D::ProdromalPeriodRangeDaysHigh, &D::MobilityDuringProdromal,
                        &D::IndexOfSymptomClarityDuringProdromal, &D::ManifestationPeriodRangeDaysLow,
                        &D::ManifestationPeriodRangeDaysHigh, &D::MobilityDuringManifestation,
                        &D::IndexOfSymptomClarityDuringManifestation, &D::ChronicPeriodRangeDaysLow,
                        &D::ChronicPeriodRangeDaysHigh, &D::MobilityDuringChronic,
                        &D::IndexOfSymptomClarityDuringChronic, &D::ImmunityType, &D::PeriodOfImmunityDecline});
    doc->Diseases.AddTail(flu);

    auto home = std::make_shared<CLocation>("home");
    home->SetCells(17, 18, 19);
    home->RandomExchangeCellFraction = 0.19f;
    home->ContactsBitValues = 24;
    home->ContactFrequency = {20, 21, 22, 23, 24};
    home->RandomGroupDrawFraction = 0.20f;
    home->Cauchy_K_Skew = 0.21f;
    doc->Locations.AddTail(home);
    auto station = std::make_shared<CLocation>("station", 25, 26, 1, true);
    station->ContactsBitValues = 32;
    doc->Locations.AddTail(station);

    auto kids = std::make_shared<CGroup>("kids");
    kids->GroupDescription = "under 16";
    kids->SetPopulationFraction(0.22f);
    kids->Susceptibility = 0.23f;
    kids->RemovalRate = 0.24f;
    kids->AdditionRate = 0.25f;
    kids->UseContacts = true;
    // Contact type k gets 0.25 + 0.01k, so the stored values differ from one type to the next.
    for (int type = ContactType::First; type <= ContactType::Last; ++type) {
        kids->ContactSusceptibility.Set(type, 0.25f + 0.01f * static_cast<float>(type));
    }
    // The kids group moves through home and then station. These steps remain after station is
    // removed, because CleanReferences leaves movement cycles alone.
    kids->AppendMovementStep(home);
    kids->AppendMovementStep(station);
    doc->Groups.AddTail(kids);
    auto grownups = std::make_shared<CGroup>("grownups");
    grownups->SetPopulationFraction(0.75f);
    grownups->AppendMovementStep(home);
    doc->Groups.AddTail(grownups);

    // The station's only draw-group entry names grownups. Removing grownups, or renaming the
    // station's block, leaves this entry pointing at nothing.
    station->AddDrawGroup(grownups);

    for (const char* name : {"North", "South"}) {
        // North gets 400 and South 300; the 400 is the value the damage tests search for in
        // "<Population>400</Population>".
        auto area = std::make_shared<CArea>(name, name[0] == 'N' ? 400 : 300);
        GroupsForAreaItem& kidsEntry = area->AddGroupEntry(kids);
        kidsEntry.SetPopulationFraction(0.34f);
        kidsEntry.RemovalRate = 0.35f;
        kidsEntry.AdditionRate = 0.36f;
        area->AddGroupEntry(grownups);
        area->AddLocationEntry(home);
        // Each area's station entry links to the station of the other area.
        area->AddLocationEntry(station).SetLink(name[0] == 'N' ? "South" : "North", "station", 0.37f);
        doc->Areas.AddTail(area);
    }

    auto seed = std::make_shared<CVector>("Seed");
    seed->DiseaseName = "Flu";
    seed->IDAR_NumberOfCyclesToOperate = 27;
    seed->NumberOfCyclesToDelay = 28;
    VectorAreaLocationsItem& place = seed->AddAreaLocation("North", "home");
    place.FractionInfectedPerCycle = 0.38f;
    place.CountInfectedPerCycle = 29;
    place.VectorType = 1;
    doc->Vectors.AddTail(seed);

    using R = CResponse;
    auto watch = std::make_shared<R>("Watch");
    // The response continues the count: its 17 reals get 0.37 to 0.53 and its 4 integers get 54 to
    // 57.
    GiveDistinctValues(*watch, counter,
                       {&R::AlertDetectProbability, &R::IncubationAlertDetectFraction, &R::ProdromalAlertDetectFraction,
                        &R::ManifestationAlertDetectFraction, &R::ChronicAlertDetectFraction,
                        &R::IncubationDetectInfectFraction, &R::ProdromalDetectInfectFraction,
                        &R::ManifestationDetectInfectFraction, &R::ChronicDetectInfectFraction,
                        &R::ContactBloodStickFraction, &R::ContactBloodOralMucosalFraction, &R::ContactSexFraction,
                        &R::ContactSkinFraction, &R::ContactCloseAirborneFraction, &R::ContactCasualAirborneFraction,
                        &R::ContactSurfaceHandMucosaFraction, &R::ContactFoodFraction},
                       {&R::AlertPeriodDays, &R::AlertOccurrences, &R::eAlertType, &R::eDetectionType});
    doc->Responses.AddTail(watch);

    auto run = std::make_shared<CRunConfiguration>("Run");
    run->NumberOfCyclesForRun = 32;
    run->NumberOfCyclesPerDay = 33;
    run->DisplayInterval = 34;
    run->ShowPanel = false;
    run->ChartSeries[CRunConfiguration::ShowChronic] = false;
    run->ConfigAreas.emplace_back("North");
    run->ConfigAreas.emplace_back("South");
    run->ConfigVectors.emplace_back("Seed");
    run->ConfigResponses.emplace_back("Watch");
    doc->Configurations.AddTail(run);
    return doc;
}

// Index of the first line from `from` on that equals `text`; throws when
// there is none, so a fixture that changed shape fails loudly.
inline std::size_t FindLine(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0)
{
    // Lines before `from` are never looked at.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == text) return i;
    }
    throw std::runtime_error("no line '" + text + "' in the model text");
}

// The text with the first line equal to `from` replaced by `to`.
inline std::string ReplaceLine(const std::string& text, const std::string& from, const std::string& to)
{
    std::vector<std::string> lines = TestSupport::SplitLines(text);
    // Only the first matching line is replaced, and FindLine throws if there is none.
    lines[FindLine(lines, from)] = to;
    return TestSupport::JoinLines(lines);
}

// What storing a loaded file gives: the blocks of the diseases, groups and
// areas in reverse order, since the reader inserts those at the head.
inline std::string WithHeadInsertedBlocksReversed(const std::string& text)
{
    struct Section {
        const char* Opening;
        const char* Closing;
        const char* ItemOpening;
    };
    static const Section sections[] = {
        {"\t<Diseases>", "\t</Diseases>", "\t\t<DiseaseItem>"},
        {"\t<Groups>", "\t</Groups>", "\t\t<GroupItem>"},
        {"\t<Areas>", "\t</Areas>", "\t\t\t<AreaItem>"},
    };
    std::vector<std::string> lines = TestSupport::SplitLines(text);
    for (const Section& section : sections) {
        // `first` is the line just after the section's opening tag, and `end` is its closing tag.
        const std::size_t first = FindLine(lines, section.Opening) + 1;
        const std::size_t end = FindLine(lines, section.Closing, first);
        std::vector<std::vector<std::string>> blocks;
        for (std::size_t i = first; i < end; ++i) {
            // Each item's opening line starts a new block, and the lines after it join that block
            // up to the next item.
            if (lines[i] == section.ItemOpening) blocks.emplace_back();
            blocks.back().push_back(lines[i]);
        }
        // For example, blocks A (a1, a2) and B (b1) are written back as b1, a1, a2. The line count
        // is unchanged, so the blocks refill the same span exactly.
        std::reverse(blocks.begin(), blocks.end());
        std::size_t at = first;
        for (const auto& block : blocks) {
            for (const std::string& line : block) lines[at++] = line;
        }
    }
    return TestSupport::JoinLines(lines);
}

// Loads text into a new document; fails the calling test on a reading error.
inline std::unique_ptr<COutbraxDoc> LoadOrFail(const std::string& text, const CModelReadHooks& hooks = {})
{
    auto doc = std::make_unique<COutbraxDoc>();
    const std::string error = TestSupport::LoadFromText(*doc, text, hooks);
    // The exception ends the calling test, which gtest reports as a failure.
    if (!error.empty()) throw std::runtime_error("loading failed: " + error);
    return doc;
}

inline bool IsEmpty(const COutbraxDoc& doc)
{
    // A document is empty only if all seven record lists are empty.
    return doc.Diseases.IsEmpty() && doc.Groups.IsEmpty() && doc.Locations.IsEmpty() && doc.Areas.IsEmpty() &&
           doc.Vectors.IsEmpty() && doc.Responses.IsEmpty() && doc.Configurations.IsEmpty();
}

inline std::filesystem::path ExampleModel() { return TestSupport::SourceDir() / "examples" / "twotowns.obmf"; }

} // namespace ModelFileFixture
