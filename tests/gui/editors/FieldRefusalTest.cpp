// What the forms refuse when a record's fields are applied, and what they
// take at the edges of the fields' limits. Each case opens one form on the
// example model twotowns, chooses a record, types one text into one field
// and presses the button that applies it. A refusal names the field and
// what it may hold in a message box, leaves the field with its text
// selected for the user to put right, and changes nothing of the model; a
// value at an edge is stored and the field shows what the record holds.

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

#include "AreaEditorIds.h"
#include "AreaLinksEditorIds.h"
#include "DiseaseEditorIds.h"
#include "EditorKinds.h"
#include "EditorPanel.h"
#include "EditorPanels.h"
#include "FakeEditorHost.h"
#include "FormUser.h"
#include "GroupEditorIds.h"
#include "LocationEditorIds.h"
#include "ModelFile.h"
#include "ModelFileWriter.h"
#include "OutbraxDoc.h"
#include "ResponseEditorIds.h"
#include "RunConfigurationEditorIds.h"
#include "ScriptedDialogs.h"
#include "VectorEditorIds.h"

namespace A = AreaEditorIds;
namespace AL = AreaLinksEditorIds;
namespace D = DiseaseEditorIds;
namespace G = GroupEditorIds;
namespace L = LocationEditorIds;
namespace R = ResponseEditorIds;
namespace RC = RunConfigurationEditorIds;
namespace V = VectorEditorIds;

namespace {

using Choice = std::function<void(const CFormUser&, QWidget&)>;

// A form, the record chosen in it and the button that applies the field.
struct Target {
    // Which editor form to open.
    EditorKindIndex Form;
    // Chooses the record inside the opened form, through the user helper or the form's own
    // widgets.
    Choice Choose;
    // The button whose click applies the typed field.
    int Button;
};

// Chooses the entry by its displayed text.
Choice ListEntry(int list, const QString& entry)
{
    return [list, entry](const CFormUser& user, QWidget&) { user.Choose(list, entry); };
}

// The first group row of the area, for its overrides.
Choice AreaGroupRow()
{
    // Chooses Northtown, then the first row of its group table. A failing ASSERT here ends only
    // this lambda, not the test.
    return [](const CFormUser& user, QWidget& form) {
        user.Choose(A::Areas, "Northtown");
        // Ids::Name gives the object name of the control with the id.
        auto* rows = form.findChild<QTableWidget*>(Ids::Name(A::GroupRows));
        ASSERT_NE(rows, nullptr);
        rows->selectRow(0);
    };
}

// The linkage from Northtown's station to Southtown's.
Choice StationLink()
{
    return [](const CFormUser& user, QWidget&) {
        user.Choose(AL::FromAreas, "Northtown");
        user.Choose(AL::FromLocations, "station");
        user.Choose(AL::ToAreas, "Southtown");
        user.Choose(AL::ToLocations, "station");
    };
}

// The vector's place at Northtown's homes.
Choice VectorPlace()
{
    return [](const CFormUser& user, QWidget&) {
        user.Choose(V::Vectors, "Index cases");
        user.Choose(V::Areas, "Northtown");
        user.Choose(V::Locations, "home");
    };
}

// The record names all come from the twotowns example. AreaFraction and AreaRemoval choose the
// same row but apply through different buttons.
const Target Disease{DiseaseEditor, ListEntry(D::Diseases, "Grippe"), D::Apply};
const Target Group{GroupEditor, ListEntry(G::Groups, "adults"), G::Apply};
const Target Location{LocationEditor, ListEntry(L::Locations, "home"), L::Apply};
const Target Area{AreaEditor, ListEntry(A::Areas, "Northtown"), A::Apply};
const Target AreaFraction{AreaEditor, AreaGroupRow(), A::SetFraction};
const Target AreaRemoval{AreaEditor, AreaGroupRow(), A::SetRemoval};
const Target Link{AreaLinksEditor, StationLink(), AL::SetFraction};
const Target Vector{VectorEditor, ListEntry(V::Vectors, "Index cases"), V::SetCycles};
const Target Place{VectorEditor, VectorPlace(), V::SetPair};
const Target Response{ResponseEditor, ListEntry(R::Responses, "Symptom watch"), R::Apply};
const Target Configuration{RunConfigurationEditor, ListEntry(RC::Configurations, "Baseline"), RC::Set};

// The example model in one form, with scripted dialogs.
class FieldRefusalTest : public ::testing::Test {
protected:
    // A failed load is reported with its error, but the test body still runs.
    FieldRefusalTest()
    {
        std::string error;
        const bool loaded = CModelFile::LoadInto(Doc, OUTBRAX_SOURCE_DIR "/examples/twotowns.obmf", error);
        EXPECT_TRUE(loaded) << error;
    }

    // Opens the form, chooses its record and types the text into the field.
    CFormUser Enter(const Target& target, int field, const QString& text)
    {
        // reset destroys any earlier form before the new one takes its place.
        Form.reset(EditorPanels::Create(target.Form, Host));
        Form->resize(EditorKinds()[target.Form].FrameSize);
        Form->show();
        Form->activateWindow();
        // The window must be active for the focus check after a refusal to mean anything.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        const CFormUser user(Form.get());
        target.Choose(user, *Form);
        // Drops any message raised while choosing, so only the apply click's messages are counted.
        Dialogs.Questions.clear();
        user.Type(field, text);
        return user;
    }

    // Serialises the whole model to text; comparing two snapshots detects a change anywhere.
    std::string Saved() const
    {
        std::ostringstream text;
        CModelFileWriter(text).Store(Doc);
        return text.str();
    }

    // Null when the form has no line edit with that id.
    QLineEdit* Field(int id) const { return Form->findChild<QLineEdit*>(Ids::Name(id)); }

    CScriptedDialogs Dialogs;
    COutbraxDoc Doc;
    CFakeEditorHost Host{Doc};
    std::unique_ptr<CEditorPanel> Form;
};

struct Refusal {
    const char* Name;
    Target Where;
    int Field;
    QString Typed;
    QString Message;
};

// Gives gtest the case name to print in place of raw struct bytes.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.Name; }

class Refusals : public FieldRefusalTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, NameTheFieldSelectItAndChangeNothing)
{
    const Refusal& c = GetParam();
    // Snapshot taken before anything is typed.
    const std::string before = Saved();
    const CFormUser user = Enter(c.Where, c.Field, c.Typed);

    user.Click(c.Where.Button);

    // Exactly one message box per refusal.
    ASSERT_EQ(Dialogs.Questions.size(), 1u);
    EXPECT_EQ(Dialogs.Questions[0].Text, c.Message);
    EXPECT_EQ(Dialogs.Questions[0].Buttons, DialogButtons::Ok);
    QLineEdit* field = Field(c.Field);
    // The typed text is left unchanged, fully selected and focused for correction.
    EXPECT_EQ(field->text(), c.Typed);
    EXPECT_EQ(field->selectedText(), c.Typed);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(Doc.IsModified());
}

// Whole fields refuse "1e9", while real fields accept exponents ("ExponentInRealField").
// "99999999999" exceeds 2147483647. "1,5" is refused since only a point separates decimals.
// AverageAboveMaximum compares against another field.
const Refusal RefusalCases[] = {
    {"NegativeCells", Location, L::CellCount, "-5", "Number of cells must be at least 1"},
    {"ExponentInWholeField", Location, L::CellCount, "1e9", "Number of cells must be a whole number"},
    {"CellsBeyond32Bits", Location, L::CellCount, "99999999999", "Number of cells must not exceed 2147483647"},
    {"AverageAboveMaximum", Location, L::HumansAverage, "40", "Humans Ave/cell must not exceed Humans Max/Cell"},
    {"NoHostsPerCell", Location, L::HumansMax, "0", "Humans Max/Cell must be at least 1"},
    {"DecimalCommaInRealField", Location, L::ExchangeFraction, "1,5", "Random Cell Exchange Fraction must be a number"},
    {"FractionInFrequency", Location, L::Frequencies[0], "0.5", "Frequency in row 1 must be a whole number"},
    {"NegativeInfectivity", Disease, D::ProdromalInfectivity, "-5",
     "Prodromal period Fractional Infectivity must lie between 0 and 1"},
    {"TextInProbability", Disease, D::ManifestationRecovery, "abc", "Manifestation period Recovery must be a number"},
    {"NegativeDays", Disease, D::IncubationDaysLow, "-1", "Incubation period Days (low) must be at least 0"},
    {"ContactInfectivityAboveOne", Disease, D::CloseAirborne, "1.5",
     "Close Airborne infectivity must lie between 0 and 1"},
    {"TextInSusceptibility", Group, G::Susceptibility, "abc", "Default Susceptibility must be a number"},
    {"NegativeAdditionRate", Group, G::AdditionRate, "-3", "Normal Yearly Addition Rate must be at least 0"},
    {"PopulationFractionAboveOne", Group, G::PopulationFraction, "1.5",
     "Default Population Fraction must lie between 0 and 1"},
    {"ExponentInPopulation", Area, A::Population, "1e9", "Population must be a whole number"},
    {"NegativePopulation", Area, A::Population, "-1", "Population must be at least 0"},
    {"OverrideFractionAboveOne", AreaFraction, A::OverrideFraction, "2",
     "Override Fraction must lie between 0 and 1"},
    {"NegativeOverrideRemoval", AreaRemoval, A::OverrideRemoval, "-0.1", "Override Removal must be at least 0"},
    {"LinkFractionAboveOne", Link, AL::Fraction, "2.0", "Fraction to move must lie between 0 and 1"},
    {"NegativeLinkFraction", Link, AL::Fraction, "-0.5", "Fraction to move must lie between 0 and 1"},
    {"TextInCycles", Vector, V::Cycles, "abc", "Number of Cycles must be a whole number"},
    {"NegativeDelay", Vector, V::Delay, "-2", "Delay number of cycles must be at least 0"},
    {"FractionInCount", Place, V::Count, "2.9", "Forced infection count at location must be a whole number"},
    {"ProbabilityAboveOne", Response, R::AlertDetectProbability, "1.5",
     "Probability of noticing alert trigger event must lie between 0 and 1"},
    {"NegativeOccurrences", Response, R::AlertOccurrences, "-5",
     "Number of Occurrences to trigger alert event must be at least 0"},
    {"TextInMitigation", Response, R::Sex, "abc", "Sex mitigation must be a number"},
    {"NoCyclesForRun", Configuration, RC::CyclesForRun, "0", "Number of Cycles for Run must be at least 1"},
    {"ExponentInCyclesPerDay", Configuration, RC::CyclesPerDay, "1e9",
     "Number of Cycles per Day must be a whole number"},
};
// Each instance is named by its Name field.
INSTANTIATE_TEST_SUITE_P(FieldRefusal, Refusals, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct Acceptance {
    const char* Name;
    Target Where;
    int Field;
    QString Typed;
    // What the record holds afterwards, and what the field then shows.
    std::function<double(const COutbraxDoc&)> Stored;
    double Expected;
    QString Shown;
};

void PrintTo(const Acceptance& c, std::ostream* out) { *out << c.Name; }

class Acceptances : public FieldRefusalTest, public ::testing::WithParamInterface<Acceptance> {};

TEST_P(Acceptances, StoreTheValueAndShowWhatIsStored)
{
    const Acceptance& c = GetParam();
    Enter(c.Where, c.Field, c.Typed).Click(c.Where.Button);

    // gtest evaluates the streamed message only on failure, so front() is only called when a
    // message exists.
    EXPECT_TRUE(Dialogs.Questions.empty()) << Dialogs.Questions.front().Text.toStdString();
    // 0.001f is widened to double on both sides, so the stored float matches.
    EXPECT_DOUBLE_EQ(c.Stored(Doc), c.Expected);
    EXPECT_EQ(Field(c.Field)->text(), c.Shown);
    EXPECT_TRUE(Doc.IsModified());
}

// The lookups are not checked; the names must exist in twotowns.
const CDisease& Grippe(const COutbraxDoc& doc) { return *doc.Diseases.FindByName("Grippe"); }
const CGroup& Adults(const COutbraxDoc& doc) { return *doc.Groups.FindByName("adults"); }
const CLocation& Home(const COutbraxDoc& doc) { return *doc.Locations.FindByName("home"); }
const CVector& IndexCases(const COutbraxDoc& doc) { return *doc.Vectors.FindByName("Index cases"); }

// " 1 " is trimmed and shown as "1". A cycle count of 0 or below is stored as -1, and the field is
// then shown empty.
const Acceptance AcceptanceCases[] = {
    {"OneCell", Location, L::CellCount, " 1 ", [](const COutbraxDoc& d) { return Home(d).CellCount(); }, 1, "1"},
    {"NoInfectivity", Disease, D::ProdromalInfectivity, "0",
     [](const COutbraxDoc& d) { return Grippe(d).ProdromalPeriodInfectFraction; }, 0, "0.000000"},
    {"CertainRecovery", Disease, D::ManifestationRecovery, "1",
     [](const COutbraxDoc& d) { return Grippe(d).RecoveryProbability; }, 1, "1.000000"},
    {"ExponentInRealField", Disease, D::CloseAirborne, "1e-3",
     [](const COutbraxDoc& d) { return Grippe(d).ContactCloseAirborne; }, 0.001f, "0.001000"},
    {"RateAboveOne", Group, G::RemovalRate, "2.5", [](const COutbraxDoc& d) { return Adults(d).RemovalRate; }, 2.5,
     "2.500000"},
    {"SusceptibilityAboveNormal", Group, G::Susceptibility, "1.5",
     [](const COutbraxDoc& d) { return Adults(d).Susceptibility; }, 1.5, "1.500000"},
    {"EmptyArea", Area, A::Population, "0",
     [](const COutbraxDoc& d) { return d.Areas.FindByName("Northtown")->Population; }, 0, "0"},
    {"WholeLocationTravels", Link, AL::Fraction, "1",
     [](const COutbraxDoc& d) {
         return d.Areas.FindByName("Northtown")->FindLocationEntry("station")->LinkFraction("Southtown", "station");
     },
     1, "1.000000"},
    {"NoCyclesMeansContinuous", Vector, V::Cycles, "0",
     [](const COutbraxDoc& d) { return IndexCases(d).IDAR_NumberOfCyclesToOperate; }, -1, ""},
    {"NegativeCyclesMeanContinuous", Vector, V::Cycles, "-4",
     [](const COutbraxDoc& d) { return IndexCases(d).IDAR_NumberOfCyclesToOperate; }, -1, ""},
    {"DisplayEveryCycle", Configuration, RC::DisplayInterval, "1",
     [](const COutbraxDoc& d) { return d.Configurations.FindByName("Baseline")->DisplayInterval; }, 1, "1"},
};
INSTANTIATE_TEST_SUITE_P(FieldRefusal, Acceptances, ::testing::ValuesIn(AcceptanceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Nothing a user could mean is refused: every record of the examples goes
// through its form's Apply as it is, without a word and without a change.
TEST(FieldRefusalExamples, EveryRecordOfTheExamplesIsAppliedAsItIs)
{
    struct Form {
        EditorKindIndex Kind;
        int List;
        int Button;
    };
    // Seven forms, each with its record list and the button that applies a record.
    const Form forms[] = {
        {DiseaseEditor, D::Diseases, D::Apply},       {GroupEditor, G::Groups, G::Apply},
        {LocationEditor, L::Locations, L::Apply},     {AreaEditor, A::Areas, A::Apply},
        {ResponseEditor, R::Responses, R::Apply},     {RunConfigurationEditor, RC::Configurations, RC::Set},
        {VectorEditor, V::Vectors, V::SetCycles},
    };
    for (const char* example : {"outbreak.obmf", "twotowns.obmf"}) {
        SCOPED_TRACE(example);
        // Per example, so one example's messages do not carry into the other.
        CScriptedDialogs dialogs;
        COutbraxDoc doc;
        std::string error;
        ASSERT_TRUE(CModelFile::LoadInto(doc, std::string(OUTBRAX_SOURCE_DIR "/examples/") + example, error)) << error;
        const auto saved = [&doc] {
            std::ostringstream text;
            CModelFileWriter(text).Store(doc);
            return text.str();
        };
        const std::string before = saved();
        CFakeEditorHost host(doc);
        for (const Form& kind : forms) {
            const std::unique_ptr<CEditorPanel> form(EditorPanels::Create(kind.Kind, host));
            form->show();
            const CFormUser user(form.get());
            // Applies every listed record in turn, exactly as loaded.
            for (const QString& record : user.Entries(kind.List)) {
                SCOPED_TRACE(record.toStdString());
                user.Choose(kind.List, record);
                user.Click(kind.Button);
            }
        }
        // Any message means a stored value was refused; the first is printed.
        EXPECT_TRUE(dialogs.Texts().empty()) << dialogs.Texts().front().toStdString();
        // Applying unchanged records must write back identical text.
        EXPECT_EQ(saved(), before);
    }
}

// Continuous application is what the vector's box shows for cycles of 0.
TEST_F(FieldRefusalTest, CyclesOfZeroCheckContinuousApplication)
{
    // Cycles of 0 are stored as continuous, and the form then checks its Continuous box.
    Enter(Vector, V::Cycles, "0").Click(V::SetCycles);
    EXPECT_TRUE(Form->findChild<QAbstractButton*>(Ids::Name(V::Continuous))->isChecked());
    EXPECT_TRUE(IndexCases(Doc).IsContinuous());
}

} // namespace
