// The README's walk-through "A first model in the desktop program", step by
// step through the nine forms from an empty model: the model it gives is
// the example outbreak.obmf byte for byte, and runs as the example runs.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "ChartSeries.h"
#include "CliRunner.h"
#include "FakeEditorHost.h"
#include "FormIds.h"
#include "ModelFile.h"
#include "OpenForms.h"
#include "OutbraxDoc.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// One thing the README tells the user to do in a form: work a control with
// a value (type it into an edit, pick it in a drop-down list, choose it in
// a list, or click a box or radio button, after which it must be "on" or
// "off"), then press a button. Either part may be left out (0).
struct Step {
    // The form the step works in; Walk indexes EditorKinds() with it for the trace and asks the
    // open forms for its user.
    EditorKindIndex Form;
    // Id of the control to work; 0 skips the control part, so the step is only a button press.
    int Control;
    // For an edit, drop-down or list this is the text entered or chosen; for a box or radio button
    // nothing is entered, and it is the state the control must be in after its click.
    QString Value;
    // Defaults to 0, so a brace-initialised step written with three values presses no button.
    int Button = 0;
};

// A name typed beside "New", then "New" pressed.
Step New(EditorKindIndex form, int newName, const QString& name, int button) { return {form, newName, name, button}; }

// Presses a button alone.
Step Press(EditorKindIndex form, int button) { return {form, 0, {}, button}; }

// Chooses how to work the control from its widget type, trying line edit, combo box, list widget
// and then any abstract button, which covers both check boxes and radio buttons.
void Work(const CFormUser& user, int id, const QString& value)
{
    QWidget* control = user.Control<QWidget>(id);
    if (!control) return;
    if (qobject_cast<QLineEdit*>(control)) {
        user.Type(id, value);
    } else if (qobject_cast<QComboBox*>(control)) {
        user.Pick(id, value);
    } else if (qobject_cast<QListWidget*>(control)) {
        user.Choose(id, value);
    } else if (qobject_cast<QAbstractButton*>(control)) {
        // The click toggles the control, so the value is checked rather than applied; for example,
        // "off" after a click means the box was on before it.
        user.Click(id);
        EXPECT_EQ(user.Checked(id) ? "on" : "off", value.toStdString());
    } else {
        // Any other kind of control fails the test at this step instead of being passed over.
        ADD_FAILURE() << "no step works control " << id;
    }
}

void Walk(const COpenForms& forms, const std::vector<Step>& steps)
{
    // Steps run in list order, and row + 1 numbers them from 1 in the trace.
    for (std::size_t row = 0; row < steps.size(); ++row) {
        const Step& step = steps[row];
        // The trace names the form's menu text, the step number, the control, the value and the
        // button, so a failed expectation points at one row of the walk-through.
        SCOPED_TRACE(std::string(EditorKinds()[step.Form].MenuText) + ", step " + std::to_string(row + 1) +
                     ": control " + std::to_string(step.Control) + " " + step.Value.toStdString() + ", button " +
                     std::to_string(step.Button));
        // The user is fetched for each step because one part can hold steps for any form, and all
        // parts share the same open forms.
        const CFormUser user = forms.User(step.Form);
        // The control is worked before the button, so a value is already in place when Apply, Set
        // or New is pressed.
        if (step.Control) Work(user, step.Control, step.Value);
        if (step.Button) user.Click(step.Button);
    }
}

// 1. Disease Definitions.
std::vector<Step> DiseaseSteps()
{
    // Only the last step presses Apply, so every field typed or picked after New is stored in one
    // Apply.
    const EditorKindIndex f = DiseaseEditor;
    return {
        New(f, D::NewName, "Influenza", D::New),
        {f, D::IncubationDaysLow, "1"},
        {f, D::IncubationDaysHigh, "3"},
        {f, D::IncubationInfectivity, "0"},
        {f, D::ProdromalDaysLow, "1"},
        {f, D::ProdromalDaysHigh, "2"},
        {f, D::ProdromalInfectivity, "0.5"},
        {f, D::ProdromalSymptoms, "1 - Minimal (minor cold)"},
        {f, D::ProdromalMobility, "1 - Minor Impairment (some fatigue)"},
        {f, D::ManifestationDaysLow, "3"},
        {f, D::ManifestationDaysHigh, "5"},
        {f, D::ManifestationInfectivity, "1"},
        {f, D::ManifestationSymptoms, "2 - Medium (Serious cold)"},
        {f, D::ManifestationMobility, "2 - Major Impairment (prostration)"},
        {f, D::ManifestationFatality, "0.02"},
        {f, D::ManifestationRecovery, "0.98"},
        {f, D::CloseAirborne, "0.1"},
        {f, D::CasualAirborne, "0.035"},
        {f, D::ImmunityDegree, "0.95"},
        {f, D::DeclinePeriod, "365"},
        {f, D::ImmunityType, "2 - Asymptotic decline", D::Apply},
    };
}

// 2. Group Definitions.
std::vector<Step> GroupSteps()
{
    const EditorKindIndex f = GroupEditor;
    // Each group has its own Apply; all three fractions (0.25, 0.6 and 0.15) are entered here and
    // later add up to the total the test checks.
    return {
        New(f, G::NewName, "children", G::New),
        {f, G::Description, "Children & teenagers at school"},
        {f, G::PopulationFraction, "0.25", G::Apply},
        New(f, G::NewName, "adults", G::New),
        {f, G::Description, "Working adults who commute by train"},
        {f, G::PopulationFraction, "0.6"},
        {f, G::Susceptibility, "0.9", G::Apply},
        New(f, G::NewName, "elderly", G::New),
        {f, G::Description, "Retired people, mostly at home"},
        {f, G::PopulationFraction, "0.15"},
        {f, G::RemovalRate, "0.05"},
        {f, G::AdditionRate, "0", G::Apply},
    };
}

// 3. Locations Definitions.
std::vector<Step> LocationSteps()
{
    const EditorKindIndex f = LocationEditor;
    // Home, school and work all use this contact type in their first contact row; the station uses
    // the casual one.
    const QString close = "Airborne, close contact";
    return {
        New(f, L::NewName, "home", L::New),
        {f, L::CellCount, "450"},
        {f, L::HumansAverage, "4"},
        {f, L::HumansMax, "6"},
        {f, L::ContactRows[0], close},
        {f, L::Frequencies[0], "6"},
        {f, L::DrawFraction, "0", L::Apply},
        New(f, L::NewName, "school", L::New),
        {f, L::CellCount, "20"},
        {f, L::HumansAverage, "25"},
        {f, L::HumansMax, "30"},
        {f, L::ExchangeFraction, "0.001"},
        {f, L::ContactRows[0], close},
        {f, L::Frequencies[0], "8"},
        {f, L::DrawFraction, "0", L::Apply},
        New(f, L::NewName, "work", L::New),
        {f, L::CellCount, "100"},
        {f, L::HumansAverage, "10"},
        {f, L::HumansMax, "15"},
        {f, L::ExchangeFraction, "0.001"},
        {f, L::ContactRows[0], close},
        {f, L::Frequencies[0], "8"},
        {f, L::DrawFraction, "0", L::Apply},
        New(f, L::NewName, "station", L::New),
        {f, L::TransportNode, "on"},
        {f, L::HumansAverage, "1000"},
        {f, L::HumansMax, "1000"},
        {f, L::ContactRows[0], "Airborne, casual"},
        {f, L::Frequencies[0], "4"},
        {f, L::DrawFraction, "0", L::Apply},
    };
}

// 4. Group Movement Cycle Definitions.
std::vector<Step> MovementCycleSteps()
{
    const EditorKindIndex f = MovementCycleEditor;
    std::vector<Step> steps;
    // Each group's places are added in the order listed, and a place may repeat, so the children's
    // cycle is home, school, home.
    const std::pair<QString, QStringList> cycles[] = {
        {"children", {"home", "school", "home"}},
        {"adults", {"home", "work", "station"}},
        {"elderly", {"home"}},
    };
    for (const auto& [group, places] : cycles) {
        // Choosing the group has no button; the Add presses that follow it each append one place.
        steps.push_back({f, M::Groups, group});
        for (const QString& place : places) steps.push_back({f, M::Locations, place, M::Add});
    }
    return steps;
}

// AreaSteps and LinkSteps share this order, and links go between neighbours by index in it, so
// reordering the towns changes which towns are linked.
const QStringList Towns{"Westport", "Millbrook", "Midvale", "Eastfield", "Ridgeway"};

// 5. Area Definitions.
std::vector<Step> AreaSteps()
{
    const EditorKindIndex f = AreaEditor;
    // Matched to Towns by index, so Westport gets 1600 and Ridgeway gets 1300.
    const QString populations[] = {"1600", "1200", "1400", "1100", "1300"};
    std::vector<Step> steps;
    for (int town = 0; town < Towns.size(); ++town) {
        steps.push_back(New(f, A::NewName, Towns[town], A::New));
        // The population is applied right after New, before any group or location is picked for
        // the town.
        steps.push_back({f, A::Population, populations[town], A::Apply});
        // Every town gets the same three groups and four locations by picking them, with no button
        // pressed.
        for (const QString& group : QStringList{"children", "adults", "elderly"})
            steps.push_back({f, A::GroupPicker, group});
        for (const QString& place : QStringList{"home", "school", "work", "station"})
            steps.push_back({f, A::LocationPicker, place});
    }
    return steps;
}

// 6. Area Linkage Definitions: each town's station to its neighbours'.
std::vector<Step> LinkSteps()
{
    const EditorKindIndex f = AreaLinksEditor;
    std::vector<Step> steps;
    for (int town = 0; town < Towns.size(); ++town) {
        // Each town is linked to the town before it and the town after it in the list, one
        // direction at a time.
        for (int neighbour : {town - 1, town + 1}) {
            // At the ends, Westport (index 0) links only to Millbrook and Ridgeway (index 4) only
            // to Eastfield, so the five towns give 8 links, each pair linked both ways.
            if (neighbour < 0 || neighbour >= Towns.size()) continue;
            steps.push_back({f, AL::FromAreas, Towns[town]});
            steps.push_back({f, AL::FromLocations, "station"});
            steps.push_back({f, AL::ToAreas, Towns[neighbour]});
            steps.push_back({f, AL::ToLocations, "station"});
            // Every link gets the same fraction, set by its own button press.
            steps.push_back({f, AL::Fraction, "0.005", AL::SetFraction});
        }
    }
    return steps;
}

// 7. Vector Definition.
std::vector<Step> VectorSteps()
{
    const EditorKindIndex f = VectorEditor;
    // The count choice is clicked on before the count is typed, and SetPair stores the count for
    // the Westport/home pair added just before.
    return {
        New(f, V::NewName, "Index cases", V::New),
        {f, V::Disease, "Influenza"},
        {f, V::Cycles, "3"},
        {f, V::Delay, "0", V::SetCycles},
        {f, V::Areas, "Westport"},
        {f, V::Locations, "home", V::AddPair},
        {f, V::CountChoice, "on"},
        {f, V::Count, "2", V::SetPair},
    };
}

// 8. Responses.
std::vector<Step> ResponseSteps()
{
    const EditorKindIndex f = ResponseEditor;
    return {
        New(f, R::NewName, "Symptom watch", R::New),
        {f, R::AlertTrigger, "Symptoms"},
        {f, R::AlertPeriodDays, "7"},
        {f, R::AlertOccurrences, "20"},
        {f, R::AlertDetectProbability, "0.5"},
        {f, R::ProdromalAlertFraction, "0.1"},
        {f, R::ManifestationAlertFraction, "0.6"},
        {f, R::DetectionMethod, "Symptoms"},
        {f, R::ProdromalDetectFraction, "0.1"},
        {f, R::ManifestationDetectFraction, "0.5"},
        {f, R::CloseAirborne, "0.5"},
        {f, R::CasualAirborne, "0.3", R::Apply},
    };
}

// 9. Run Model > Configuration.
std::vector<Step> ConfigurationSteps()
{
    const EditorKindIndex f = RunConfigurationEditor;
    // Each part of the run configuration (name, cycles, show boxes, areas, vectors and response)
    // has its own steps, applied with Set and the add buttons.
    return {
        New(f, RC::NewName, "Outbreak", RC::New),
        {f, RC::CyclesForRun, "300"},
        {f, RC::CyclesPerDay, "3"},
        {f, RC::DisplayInterval, "1", RC::Set},
        {f, ShowIdOf(CRunConfiguration::ShowChronic), "off"},
        {f, ShowIdOf(CRunConfiguration::ShowRemoved), "off"},
        Press(f, RC::AddAllAreas),
        Press(f, RC::AddAllVectors),
        {f, RC::SelectResponses, "Symptom watch"},
    };
}

// The model file loaded and saved again by `outbrax-cli resave`.
std::string Resaved(const fs::path& model, const CTestFolder& folder, const std::string& name)
{
    // The resaved copy is written inside the test folder under the given name, so the built and
    // example copies need different names.
    const fs::path resaved = folder / name;
    const CliRunner::CliResult resave = CliRunner::RunCli({"resave", model.string(), resaved.string()}, folder.Path());
    // A failing resave reports the CLI's error output with the exit code.
    EXPECT_EQ(resave.Exit, 0) << resave.Err;
    return TestSupport::ReadFile(resaved);
}

// Members are built in declaration order, so Doc exists before Host is given a reference to it.
class FirstModelStepsTest : public ::testing::Test {
protected:
    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
};

TEST_F(FirstModelStepsTest, TheReadmeStepsGiveTheExampleAndItsResults)
{
    {
        // The forms live only in this block, so they are gone before the dialogs are checked and
        // the model is saved.
        COpenForms forms(Host);
        for (const auto& part : {DiseaseSteps(), GroupSteps(), LocationSteps(), MovementCycleSteps(), AreaSteps(),
                                 LinkSteps(), VectorSteps(), ResponseSteps(), ConfigurationSteps()})
            Walk(forms, part);
        // The three group fractions add up to 0.25 + 0.6 + 0.15 = 1, shown as "1.000000".
        EXPECT_EQ(forms.User(GroupEditor).Text(G::Total), "1.000000");
    }
    // Nothing the README says to do makes a form complain.
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{});

    CTestFolder folder;
    const fs::path built = folder / "built.obmf";
    const fs::path example = fs::path(OUTBRAX_SOURCE_DIR) / "examples" / "outbreak.obmf";
    // The save must succeed, or the comparisons that follow would only compare against nothing.
    ASSERT_EQ(CModelFile::Save(Doc, built.string()), "");
    // The file saved is the example; and so it is after each is loaded and
    // saved again (loading reverses some lists).
    EXPECT_EQ(TestSupport::FirstDifference(TestSupport::ReadFile(built), TestSupport::ReadFile(example)), "");
    // Both files are resaved, so any difference in list order that comes from loading affects both
    // sides equally.
    EXPECT_EQ(TestSupport::FirstDifference(Resaved(built, folder, "built-resaved.obmf"),
                                           Resaved(example, folder, "example-resaved.obmf")),
              "");

    // Each run writes under its own subfolder, so the two runs do not overwrite each other's
    // output.
    const std::string results = CliRunner::ResultsOfRun(built, "Outbreak", 7, folder / "built", folder.Path());
    // Checking for non-empty results keeps the comparison below from passing just because both
    // runs produced nothing.
    EXPECT_NE(results, "");
    EXPECT_EQ(TestSupport::FirstDifference(
                  results, CliRunner::ResultsOfRun(example, "Outbreak", 7, folder / "example", folder.Path())),
              "");
}

} // namespace
