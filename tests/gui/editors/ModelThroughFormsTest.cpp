// The nine editor forms together, worked as their user works them, all open
// at once on one model, each told through the host when another changes a
// kind of definitions. The example model twotowns is built from an empty
// model through the forms alone, saved, and run beside the example; and a
// smaller model is entered, saved, loaded into a new document and read back
// through the forms.

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "FakeEditorHost.h"
#include "FormIds.h"
#include "FormUser.h"
#include "ModelFile.h"
#include "OpenForms.h"
#include "OutbraxDoc.h"
#include "ScriptedDialogs.h"
#include "TestFolder.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A text typed into an edit, and how the form shows it once stored when
// that differs from the text.
struct Typed {
    int Id;
    QString Text;
    QString Shown = {};

    QString Expected() const { return Shown.isEmpty() ? Text : Shown; }
};

struct Picked {
    int Id;
    QString Entry;
};

struct Dragged {
    int Id;
    int Position;
};

// One record of a form that has "New" and "Apply": its name, the entries
// picked, the texts typed, the boxes checked and the sliders dragged, in
// that order, before "Apply".
struct RecordInput {
    QString Name;
    std::vector<Picked> Picks;
    std::vector<Typed> Edits;
    std::vector<int> Checks = {};
    std::vector<Dragged> Drags = {};
};

// The ids of a form's new-name edit, its "New" and "Apply" buttons, its
// list of records and its check boxes.
struct RecordForm {
    int NewName;
    int New;
    int Apply;
    int Records;
    std::vector<int> Boxes = {};
};

const RecordForm DiseaseForm{D::NewName, D::New, D::Apply, D::Diseases};
const RecordForm LocationForm{L::NewName, L::New, L::Apply, L::Locations, {L::TransportNode}};
const RecordForm GroupForm{G::NewName, G::New, G::Apply, G::Groups, {G::UseContacts}};
const RecordForm ResponseForm{R::NewName, R::New, R::Apply, R::Responses};

// A real typed into an edit, shown with six decimals once stored.
Typed Real(int id, const QString& text)
{
    return {id, text, QString::asprintf("%f", static_cast<double>(text.toFloat()))};
}

void Enter(const CFormUser& user, const RecordForm& form, const RecordInput& record)
{
    SCOPED_TRACE(record.Name.toStdString());
    user.Type(form.NewName, record.Name);
    user.Click(form.New);
    for (const Picked& pick : record.Picks) user.Pick(pick.Id, pick.Entry);
    for (const Typed& edit : record.Edits) user.Type(edit.Id, edit.Text);
    for (int box : record.Checks) user.Click(box);
    for (const Dragged& drag : record.Drags) user.Drag(drag.Id, drag.Position);
    user.Click(form.Apply);
}

// Chooses the record in the form's list and finds every value shown as it
// was entered.
void ExpectShown(const CFormUser& user, const RecordForm& form, const RecordInput& record)
{
    SCOPED_TRACE(record.Name.toStdString());
    user.Choose(form.Records, record.Name);
    for (const Picked& pick : record.Picks) EXPECT_EQ(user.Picked(pick.Id), pick.Entry) << pick.Id;
    for (const Typed& edit : record.Edits) EXPECT_EQ(user.Text(edit.Id), edit.Expected()) << edit.Id;
    for (int box : form.Boxes) {
        const bool checked = std::find(record.Checks.begin(), record.Checks.end(), box) != record.Checks.end();
        EXPECT_EQ(user.Checked(box), checked) << box;
    }
    for (const Dragged& drag : record.Drags) EXPECT_EQ(user.Position(drag.Id), drag.Position) << drag.Id;
}

// Picks the draw groups of a location whose draw fraction is applied.
void DrawFrom(const CFormUser& user, const QString& location, const QStringList& groups)
{
    user.Choose(L::Locations, location);
    for (const QString& group : groups) user.Pick(L::GroupPicker, group);
    EXPECT_EQ(user.Entries(L::DrawGroups), groups);
}

// Builds a group's cycle with the left arrow, each location after the one
// added before.
void EnterCycle(const CFormUser& user, const QString& group, const QStringList& steps)
{
    user.Choose(M::Groups, group);
    for (const QString& step : steps) {
        user.Choose(M::Locations, step);
        user.Click(M::Add);
    }
}

struct AreaInput {
    QString Name;
    QString Population;
    QStringList Groups;
    QStringList Locations;
};

void EnterArea(const CFormUser& user, const AreaInput& area)
{
    SCOPED_TRACE(area.Name.toStdString());
    user.Type(A::NewName, area.Name);
    user.Click(A::New);
    user.Type(A::Population, area.Population);
    user.Click(A::Apply);
    for (const QString& group : area.Groups) user.Pick(A::GroupPicker, group);
    for (const QString& location : area.Locations) user.Pick(A::LocationPicker, location);
}

void EnterLink(const CFormUser& user, const QString& fromArea, const QString& toArea, const QString& location,
               const QString& fraction)
{
    user.Choose(AL::FromAreas, fromArea);
    user.Choose(AL::FromLocations, location);
    user.Choose(AL::ToAreas, toArea);
    user.Choose(AL::ToLocations, location);
    user.Type(AL::Fraction, fraction);
    user.Click(AL::SetFraction);
}

// Adds the area-location pair to the selected vector and sets its count or
// rate, whichever radio button is given.
void EnterPair(const CFormUser& user, const QString& area, const QString& location, int choice, const Typed& value)
{
    user.Choose(V::Areas, area);
    user.Choose(V::Locations, location);
    user.Click(V::AddPair);
    user.Click(choice);
    user.Type(value.Id, value.Text);
    user.Click(V::SetPair);
}

// The results file of a run of the model's configuration "Baseline" with a
// fixed seed.
std::string BaselineResults(const fs::path& model, const CTestFolder& folder, const std::string& base)
{
    return CliRunner::ResultsOfRun(model, "Baseline", 11, folder / base, folder.Path());
}

class ModelThroughFormsTest : public ::testing::Test {
protected:
    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
};

// The example's values as its author types them; what a new record already
// holds is left as it is.
RecordInput Grippe()
{
    return {"Grippe",
            {{D::ProdromalSymptoms, "1 - Minimal (minor cold)"},
             {D::ProdromalMobility, "1 - Minor Impairment (some fatigue)"},
             {D::ManifestationSymptoms, "2 - Medium (Serious cold)"},
             {D::ManifestationMobility, "2 - Major Impairment (prostration)"},
             {D::ChronicSymptoms, "1 - Minimal (minor cold)"},
             {D::ChronicMobility, "1 - Minor Impairment (some fatigue)"},
             {D::ImmunityType, "2 - Asymptotic decline"}},
            {{D::IncubationDaysLow, "2"},
             {D::IncubationDaysHigh, "4"},
             {D::ProdromalDaysLow, "1"},
             {D::ProdromalDaysHigh, "2"},
             {D::ManifestationDaysLow, "3"},
             {D::ManifestationDaysHigh, "6"},
             {D::ManifestationFatality, "0.05"},
             {D::ManifestationRecovery, "0.85"},
             {D::ChronicDaysLow, "5"},
             {D::ChronicDaysHigh, "10"},
             {D::ChronicInfectivity, "0.2"},
             {D::ChronicFatality, "0.1"},
             {D::ChronicRecovery, "0.6"},
             {D::Skin, "0.002"},
             {D::CloseAirborne, "0.05"},
             {D::CasualAirborne, "0.01"},
             {D::ImmunityDegree, "0.9"},
             {D::DeclinePeriod, "180"}}};
}

// A contact route picked in a row of the location form and its frequency.
struct RouteInput {
    QString Route;
    QString Frequency;
};

// Cells, average and most hosts per cell, exchange and draw fractions, and
// the contact routes with their frequencies, row after row; the rows left
// over are "None" with frequency 0, as a new location shows them.
RecordInput LocationInput(const QString& name, const QString& cells, const QString& average, const QString& most,
                          const QString& exchange, const QString& draw, std::vector<RouteInput> routes)
{
    RecordInput location{name,
                         {},
                         {{L::CellCount, cells},
                          {L::HumansAverage, average},
                          {L::HumansMax, most},
                          Real(L::ExchangeFraction, exchange),
                          Real(L::DrawFraction, draw)}};
    routes.resize(L::ContactRows.size(), {"None", "0"});
    for (std::size_t row = 0; row < routes.size(); ++row) {
        location.Picks.push_back({L::ContactRows[row], routes[row].Route});
        location.Edits.push_back({L::Frequencies[row], routes[row].Frequency});
    }
    return location;
}

std::vector<RecordInput> TownLocations()
{
    const QString close = "Airborne, close contact";
    const QString casual = "Airborne, casual";
    std::vector<RecordInput> locations{
        LocationInput("home", "40", "4", "6", "0.0001", "0", {{"Skin", "6"}, {close, "3"}}),
        LocationInput("work", "10", "10", "15", "0.0001", "0", {{casual, "10"}}),
        LocationInput("school", "5", "20", "30", "0.001", "0", {{close, "8"}}),
        LocationInput("station", "1", "20", "100", "0.0001", "0", {{casual, "3"}}),
        LocationInput("clinic", "1", "5", "20", "0.0001", "0.001", {{close, "4"}}),
    };
    locations[3].Checks.push_back(L::TransportNode);
    return locations;
}

std::vector<RecordInput> TownGroups()
{
    return {
        {"children",
         {},
         {{G::Description, "Children & teenagers at school"},
          {G::PopulationFraction, "0.25"},
          {G::Skin, "0.5"},
          {G::CloseAirborne, "1"},
          {G::CasualAirborne, "0.8"}},
         {G::UseContacts}},
        {"adults",
         {},
         {{G::Description, "Working adults"}, {G::PopulationFraction, "0.6"}, {G::Susceptibility, "0.8"}}},
        {"elderly",
         {},
         {{G::Description, "Retired people, mostly at home"},
          {G::PopulationFraction, "0.15"},
          {G::RemovalRate, "0.05"},
          {G::AdditionRate, "0"}}},
    };
}

RecordInput SymptomWatch()
{
    return {"Symptom watch",
            {{R::AlertTrigger, "Symptoms"}, {R::DetectionMethod, "Symptoms"}},
            {{R::AlertPeriodDays, "7"},
             {R::AlertOccurrences, "5"},
             {R::AlertDetectProbability, "0.5"},
             {R::ProdromalAlertFraction, "0.1"},
             {R::ManifestationAlertFraction, "0.6"},
             {R::ChronicAlertFraction, "0.2"},
             {R::ProdromalDetectFraction, "0.1"},
             {R::ManifestationDetectFraction, "0.5"},
             {R::ChronicDetectFraction, "0.2"},
             {R::CloseAirborne, "0.5"},
             {R::CasualAirborne, "0.3"}}};
}

TEST_F(ModelThroughFormsTest, TwoTownsBuiltThroughTheFormsIsTheExampleAndRunsAsIt)
{
    {
        COpenForms forms(Host);
        Enter(forms.User(DiseaseEditor), DiseaseForm, Grippe());
        for (const RecordInput& location : TownLocations()) Enter(forms.User(LocationEditor), LocationForm, location);
        for (const RecordInput& group : TownGroups()) Enter(forms.User(GroupEditor), GroupForm, group);

        const CFormUser cycles = forms.User(MovementCycleEditor);
        EnterCycle(cycles, "children", {"home", "school", "home"});
        EnterCycle(cycles, "adults", {"home", "work", "home"});
        EnterCycle(cycles, "elderly", {"home", "home", "home"});
        DrawFrom(forms.User(LocationEditor), "clinic", {"adults"});

        const QStringList groups{"children", "adults", "elderly"};
        const QStringList places{"home", "work", "school", "station", "clinic"};
        EnterArea(forms.User(AreaEditor), {"Northtown", "400", groups, places});
        EnterArea(forms.User(AreaEditor), {"Southtown", "300", groups, places});
        EnterLink(forms.User(AreaLinksEditor), "Northtown", "Southtown", "station", "0.05");
        EnterLink(forms.User(AreaLinksEditor), "Southtown", "Northtown", "station", "0.05");

        const CFormUser vectors = forms.User(VectorEditor);
        vectors.Type(V::NewName, "Index cases");
        vectors.Click(V::New);
        vectors.Pick(V::Disease, "Grippe");
        vectors.Type(V::Cycles, "3");
        vectors.Click(V::SetCycles);
        EnterPair(vectors, "Northtown", "home", V::CountChoice, {V::Count, "2"});
        EnterPair(vectors, "Southtown", "work", V::RateChoice, {V::Rate, "0.01"});

        Enter(forms.User(ResponseEditor), ResponseForm, SymptomWatch());

        const CFormUser configurations = forms.User(RunConfigurationEditor);
        configurations.Type(RC::NewName, "Baseline");
        configurations.Click(RC::New);
        configurations.Type(RC::CyclesForRun, "90");
        configurations.Type(RC::DisplayInterval, "3");
        configurations.Click(RC::Set);
        configurations.Pick(RC::SelectAreas, "Northtown");
        configurations.Pick(RC::SelectAreas, "Southtown");
        configurations.Pick(RC::SelectVectors, "Index cases");
        configurations.Pick(RC::SelectResponses, "Symptom watch");
    }
    // Nothing the author typed made a form complain.
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{});

    CTestFolder folder;
    const fs::path built = folder / "built.obmf";
    const fs::path example = folder / "twotowns.obmf";
    fs::copy_file(fs::path(OUTBRAX_SOURCE_DIR) / "examples" / "twotowns.obmf", example);
    ASSERT_EQ(CModelFile::Save(Doc, built.string()), "");
    EXPECT_EQ(TestSupport::FirstDifference(TestSupport::ReadFile(built), TestSupport::ReadFile(example)), "");

    const std::string results = BaselineResults(built, folder, "built");
    EXPECT_NE(results, "");
    EXPECT_EQ(TestSupport::FirstDifference(results, BaselineResults(example, folder, "example")), "");
}

// Every field of each record has a value of its own, so a value stored in
// or read from the wrong field shows; the names carry the characters that
// the model file writes as entities.
RecordInput BirdFlu()
{
    return {"Flu <H5N1> & \"bird\" #1 'A'",
            {{D::IncubationSymptoms, "3 - Medium behavior (encephalitis)"},
             {D::IncubationMobility, "3 - Complete (Tetanus)"},
             {D::ProdromalSymptoms, "4 - Behavior + Medium ()"},
             {D::ProdromalMobility, "2 - Major Impairment (prostration)"},
             {D::ManifestationSymptoms, "5 - Major behavior (rabies)"},
             {D::ManifestationMobility, "1 - Minor Impairment (some fatigue)"},
             {D::ChronicSymptoms, "6 - Behavior + Major"},
             {D::ChronicMobility, "0 - No Impairment"},
             {D::ImmunityType, "2 - Asymptotic decline"}},
            {{D::IncubationDaysLow, "1"},
             {D::IncubationDaysHigh, "3"},
             Real(D::IncubationInfectivity, "0.125"),
             {D::ProdromalDaysLow, "2"},
             {D::ProdromalDaysHigh, "5"},
             Real(D::ProdromalInfectivity, "0.625"),
             {D::ManifestationDaysLow, "4"},
             {D::ManifestationDaysHigh, "8"},
             Real(D::ManifestationInfectivity, "0.875"),
             Real(D::ManifestationFatality, "0.07"),
             Real(D::ManifestationRecovery, "0.8"),
             {D::ChronicDaysLow, "10"},
             {D::ChronicDaysHigh, "20"},
             Real(D::ChronicInfectivity, "0.3"),
             Real(D::ChronicFatality, "0.15"),
             Real(D::ChronicRecovery, "0.55"),
             Real(D::BloodStick, "0.011"),
             Real(D::BloodOralMucosal, "0.012"),
             Real(D::Sex, "0.013"),
             Real(D::Skin, "0.014"),
             Real(D::CloseAirborne, "0.015"),
             Real(D::CasualAirborne, "0.016"),
             Real(D::SurfaceHandMucosa, "0.017"),
             Real(D::FoodContact, "0.018"),
             Real(D::ImmunityDegree, "0.75"),
             {D::DeclinePeriod, "365"}},
            {},
            {{D::ExponentSlider, 2500}}};
}

// A group with its description and its eight per-route susceptibilities
// from first upwards in steps of 0.1.
RecordInput GroupInput(const QString& name, const QString& description, const QString& fraction,
                       const QString& susceptibility, const QString& removal, const QString& addition, double first)
{
    RecordInput group{name,
                      {},
                      {{G::Description, description},
                       Real(G::PopulationFraction, fraction),
                       Real(G::Susceptibility, susceptibility),
                       Real(G::RemovalRate, removal),
                       Real(G::AdditionRate, addition)}};
    const int routes[] = {G::BloodStickNeedle, G::BloodOralMucosal, G::Sex,               G::Skin,
                          G::CloseAirborne,    G::CasualAirborne,   G::SurfaceHandMucosa, G::Food};
    for (int route = 0; route < 8; ++route)
        group.Edits.push_back(Real(routes[route], QString::number(first + 0.1 * route)));
    return group;
}

const QString Kids = "Kids & <teens>";

std::vector<RecordInput> TwoGroups()
{
    std::vector<RecordInput> groups{
        GroupInput(Kids, "Under 18 & at \"school\" #1", "0.3", "1.25", "0.02", "0.015", 0.1),
        GroupInput("Grown-ups", "Adults, working", "0.7", "0.9", "0.011", "0.012", 1.1),
    };
    groups[0].Checks.push_back(G::UseContacts);
    return groups;
}

std::vector<RecordInput> ThreeLocations()
{
    std::vector<RecordInput> locations{
        LocationInput("Home", "12", "4", "7", "0.002", "0", {{"Blood Needle Stick", "1"}, {"Sex", "2"}, {"Skin", "9"}}),
        LocationInput("School", "3", "25", "40", "0.01", "0.004",
                      {{"Airborne, close contact", "12"}, {"Surface to Hand to Mucosa", "5"}, {"Food", "2"}}),
        LocationInput("Market", "1", "30", "200", "0.05", "0", {{"All", "7"}}),
    };
    locations[1].Drags.push_back({L::Skew, 4500});
    locations[2].Checks.push_back(L::TransportNode);
    locations[2].Drags.push_back({L::Skew, 120});
    return locations;
}

TEST_F(ModelThroughFormsTest, AModelEnteredThroughTheFormsShowsItsValuesAfterSavingAndLoading)
{
    {
        COpenForms forms(Host);
        Enter(forms.User(DiseaseEditor), DiseaseForm, BirdFlu());
        for (const RecordInput& location : ThreeLocations()) Enter(forms.User(LocationEditor), LocationForm, location);
        for (const RecordInput& group : TwoGroups()) Enter(forms.User(GroupEditor), GroupForm, group);
        DrawFrom(forms.User(LocationEditor), "School", {Kids});

        // Kids: Home, then Market; School inserted after the first Home,
        // and Home again after School.
        const CFormUser cycles = forms.User(MovementCycleEditor);
        EnterCycle(cycles, Kids, {"Home", "Market"});
        cycles.ChooseRow(M::Cycle, 0);
        cycles.Choose(M::Locations, "School");
        cycles.Click(M::Add);
        cycles.Choose(M::Locations, "Home");
        cycles.Click(M::Add);
        EnterCycle(cycles, "Grown-ups", {"Market", "Home"});
    }
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{});

    CTestFolder folder;
    const fs::path file = folder / "entered.obmf";
    ASSERT_EQ(CModelFile::Save(Doc, file.string()), "");
    COutbraxDoc loaded;
    std::string error;
    ASSERT_TRUE(CModelFile::LoadInto(loaded, file.string(), error)) << error;
    CFakeEditorHost loadedHost(loaded);
    COpenForms forms(loadedHost);

    const CFormUser diseases = forms.User(DiseaseEditor);
    EXPECT_EQ(diseases.Entries(D::Diseases), QStringList{BirdFlu().Name});
    ExpectShown(diseases, DiseaseForm, BirdFlu());
    EXPECT_EQ(diseases.Text(D::Exponent), "2.500");
    EXPECT_EQ(diseases.Text(D::Equation), " y = 1 - x");

    const CFormUser groups = forms.User(GroupEditor);
    EXPECT_EQ(groups.Entries(G::Groups), (QStringList{"Grown-ups", Kids}));
    for (const RecordInput& group : TwoGroups()) ExpectShown(groups, GroupForm, group);
    EXPECT_EQ(groups.Text(G::Total), "1.000000");

    const CFormUser locations = forms.User(LocationEditor);
    EXPECT_EQ(locations.Entries(L::Locations), (QStringList{"Home", "Market", "School"}));
    struct Shown {
        const char* Location;
        QStringList DrawGroups;
        const char* Formula;
    };
    const Shown shown[] = {
        {"Home", {}, "y = 3.000  /  ( 3.000   +  x    )"},
        {"School", {Kids}, "y = 4.500  /  ( 4.500   +  x    )"},
        {"Market", {}, "y = 0.120  /  ( 0.120   +  x    )"},
    };
    const std::vector<RecordInput> entered = ThreeLocations();
    for (std::size_t i = 0; i < entered.size(); ++i) {
        ExpectShown(locations, LocationForm, entered[i]);
        EXPECT_EQ(locations.Entries(L::DrawGroups), shown[i].DrawGroups) << shown[i].Location;
        EXPECT_EQ(locations.Text(L::Formula), shown[i].Formula) << shown[i].Location;
    }

    const CFormUser cycles = forms.User(MovementCycleEditor);
    cycles.Choose(M::Groups, Kids);
    EXPECT_EQ(cycles.Entries(M::Cycle), (QStringList{"Home", "School", "Home", "Market"}));
    cycles.Choose(M::Groups, "Grown-ups");
    EXPECT_EQ(cycles.Entries(M::Cycle), (QStringList{"Market", "Home"}));
}

} // namespace
