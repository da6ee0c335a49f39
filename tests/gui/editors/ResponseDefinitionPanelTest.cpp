// The response editor: a new response's values, the alert trigger that
// enables the alert's detected fractions, the fractions above 1 stored as 0
// with one beep and one status message, what Apply writes to each field,
// New and Delete with the reloads they ask of other editors, and the guard
// against changes during a run.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "PanelTest.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ResponseDefinitionPanel.h"
#include "ResponseEditorIds.h"
#include "ScriptedDialogs.h"

namespace {
namespace Id = ResponseEditorIds;


// Every real field of a response with its control.
struct FractionField {
    int Id;
    // A pointer to member lets the same loop type into a control and then read back the matching
    // float as r.*Field.
    float CResponse::*Field;
};

// Built once as a static. AlertDetectProbability is the only entry whose new value shows as
// 1.000000; every other field starts at 0.000000.
const std::vector<FractionField>& FractionFields()
{
    static const std::vector<FractionField> fields{
        {Id::AlertDetectProbability, &CResponse::AlertDetectProbability},
        {Id::IncubationAlertFraction, &CResponse::IncubationAlertDetectFraction},
        {Id::ProdromalAlertFraction, &CResponse::ProdromalAlertDetectFraction},
        {Id::ManifestationAlertFraction, &CResponse::ManifestationAlertDetectFraction},
        {Id::ChronicAlertFraction, &CResponse::ChronicAlertDetectFraction},
        {Id::IncubationDetectFraction, &CResponse::IncubationDetectInfectFraction},
        {Id::ProdromalDetectFraction, &CResponse::ProdromalDetectInfectFraction},
        {Id::ManifestationDetectFraction, &CResponse::ManifestationDetectInfectFraction},
        {Id::ChronicDetectFraction, &CResponse::ChronicDetectInfectFraction},
        {Id::BloodStick, &CResponse::ContactBloodStickFraction},
        {Id::BloodOralMucosal, &CResponse::ContactBloodOralMucosalFraction},
        {Id::Sex, &CResponse::ContactSexFraction},
        {Id::Skin, &CResponse::ContactSkinFraction},
        {Id::CloseAirborne, &CResponse::ContactCloseAirborneFraction},
        {Id::CasualAirborne, &CResponse::ContactCasualAirborneFraction},
        {Id::SurfaceHandMucosa, &CResponse::ContactSurfaceHandMucosaFraction},
        {Id::Food, &CResponse::ContactFoodFraction},
    };
    return fields;
}

// These are the four per-stage alert fractions that the trigger enables or disables. The alert
// probability and the detection fractions are not in this set.
constexpr int AlertStageFractions[] = {Id::IncubationAlertFraction, Id::ProdromalAlertFraction,
                                       Id::ManifestationAlertFraction, Id::ChronicAlertFraction};

class ResponseDefinitionPanelTest : public CPanelTest<ResponseDefinitionPanel> {
protected:
    // Adds the response straight to the model and returns it, so a test can set a field in the
    // same statement.
    CResponse& AddResponse(const std::string& name)
    {
        return Doc.Responses.AddTail(std::make_shared<CResponse>(name));
    }

    QComboBox* List(int id) { return Control<QComboBox>(id); }
    QListWidget* Responses() { return Control<QListWidget>(Id::Responses); }

    // Requires exactly one exact-text match. A failed ASSERT in this void helper returns from the
    // helper only, not from the test.
    void Select(const QString& name)
    {
        const QList<QListWidgetItem*> found = Responses()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        Responses()->setCurrentItem(found.first());
    }

    // Returns an empty string when no response is selected.
    QString SelectedName()
    {
        const QList<QListWidgetItem*> selected = Responses()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    QStringList ListNames()
    {
        QStringList names;
        for (int row = 0; row < Responses()->count(); ++row) names.append(Responses()->item(row)->text());
        return names;
    }

    // Is true only when every one of the four fractions has the expected enabled state.
    // AlertFractionsEnabled(false) therefore means all four are disabled, not merely that some
    // are.
    bool AlertFractionsEnabled(bool expected)
    {
        bool all = true;
        for (int id : AlertStageFractions) all = all && Control<QLineEdit>(id)->isEnabled() == expected;
        return all;
    }

    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // Dereferences without a check; callers pass only names they have added.
    CResponse& Response(const std::string& name) { return *Doc.Responses.FindByName(name); }

};

// "alert" is listed before "Quarantine" even though uppercase letters sort before lowercase in
// ASCII, so the list ignores case. The trigger labels are compared exactly, including the trailing
// blank of the last one.
TEST_F(ResponseDefinitionPanelTest, OpensWithTheListsFilledAndNothingChosen)
{
    AddResponse("Quarantine");
    AddResponse("alert");
    EXPECT_EQ(ListNames(), (QStringList{"alert", "Quarantine"}));
    EXPECT_EQ(SelectedName(), "");
    QStringList triggers;
    for (int i = 0; i < List(Id::AlertTrigger)->count(); ++i) triggers.append(List(Id::AlertTrigger)->itemText(i));
    EXPECT_EQ(triggers, (QStringList{"None", "Symptoms", "Fatalities Appearance", "Advanced instruments "}));
    QStringList methods;
    for (int i = 0; i < List(Id::DetectionMethod)->count(); ++i)
        methods.append(List(Id::DetectionMethod)->itemText(i));
    EXPECT_EQ(methods, (QStringList{"None", "Symptoms", "Instrumentation"}));
    EXPECT_EQ(List(Id::AlertTrigger)->currentIndex(), -1);
    EXPECT_TRUE(AlertFractionsEnabled(false));
}

// The fractions are shown with six decimals ("%f"). The host is told once that responses changed,
// so other editors can reload them.
TEST_F(ResponseDefinitionPanelTest, ANewResponseShowsItsStartingValuesAndAsksForReloads)
{
    New("Quarantine");
    ASSERT_NE(Doc.Responses.FindByName("Quarantine"), nullptr);
    EXPECT_EQ(SelectedName(), "Quarantine");
    EXPECT_EQ(List(Id::AlertTrigger)->currentText(), "None");
    EXPECT_EQ(List(Id::DetectionMethod)->currentText(), "None");
    EXPECT_EQ(Text(Id::AlertPeriodDays), "0");
    EXPECT_EQ(Text(Id::AlertOccurrences), "1");
    for (const FractionField& field : FractionFields()) {
        const char* shown = field.Id == Id::AlertDetectProbability ? "1.000000" : "0.000000";
        EXPECT_EQ(Text(field.Id), shown) << field.Id;
    }
    EXPECT_TRUE(AlertFractionsEnabled(false));
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Responses});
}

// The name matches ignoring case, so no second response is made. The existing one is shown with
// its period of 14, the model is not marked modified, and no reload is asked for.
TEST_F(ResponseDefinitionPanelTest, NewWithATakenNameInOtherCaseShowsThatResponse)
{
    AddResponse("Quarantine").AlertPeriodDays = 14;
    New("QUARANTINE");
    EXPECT_EQ(Doc.Responses.Count(), 1u);
    EXPECT_EQ(SelectedName(), "Quarantine");
    EXPECT_EQ(Text(Id::AlertPeriodDays), "14");
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// Indices follow the trigger list order. Symptoms (1) and Advanced instruments (3) enable the
// stage fractions; None (0) and Fatalities Appearance (2) disable them.
TEST_F(ResponseDefinitionPanelTest, OnlyTriggersThatLookAtTheStageEnableTheAlertFractions)
{
    struct Case {
        int Trigger;
        bool Enabled;
    };
    const std::vector<Case> cases{{0, false}, {1, true}, {2, false}, {3, true}};
    AddResponse("Quarantine");
    AddResponse("Watch").eAlertType = 3;
    Select("Quarantine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trigger);
        List(Id::AlertTrigger)->setCurrentIndex(c.Trigger);
        EXPECT_TRUE(AlertFractionsEnabled(c.Enabled));
    }

    // Loading a response follows its trigger.
    Select("Watch");
    EXPECT_TRUE(AlertFractionsEnabled(true));
    Select("Quarantine");
    EXPECT_TRUE(AlertFractionsEnabled(false));
}

// Trigger 2 disables the stage fractions, but Apply must still store what was typed in them.
TEST_F(ResponseDefinitionPanelTest, ApplyWritesEveryFieldAndTheDisabledFractionsToo)
{
    AddResponse("Quarantine");
    Select("Quarantine");
    List(Id::AlertTrigger)->setCurrentIndex(2);
    List(Id::DetectionMethod)->setCurrentIndex(1);
    Type(Id::AlertPeriodDays, "21");
    Type(Id::AlertOccurrences, "3");
    // Each field takes a different value, so a field written to the wrong
    // place shows.
    const std::vector<FractionField>& fields = FractionFields();
    // The 17 fields take 0.05, 0.10 … 0.85. All lie within 0 to 1, and since no two are equal, a
    // value stored in the wrong field shows up.
    for (std::size_t i = 0; i < fields.size(); ++i) Type(fields[i].Id, QString::number(0.05 * double(i + 1)));
    ASSERT_TRUE(AlertFractionsEnabled(false));
    Click(Id::Apply);

    const CResponse& r = Response("Quarantine");
    EXPECT_EQ(r.eAlertType, 2);
    EXPECT_EQ(r.eDetectionType, 1);
    EXPECT_EQ(r.AlertPeriodDays, 21);
    EXPECT_EQ(r.AlertOccurrences, 3);
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_FLOAT_EQ(r.*fields[i].Field, 0.05f * float(i + 1)) << fields[i].Id;
    EXPECT_EQ(Dialogs.Beeps, 0);
    EXPECT_TRUE(Host.Status.empty());
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Responses});
}

// Every fraction lies between 0 and 1: one outside is refused with a
// message that names it, and the response keeps what it held.
TEST_F(ResponseDefinitionPanelTest, EachFractionOutsideZeroToOneIsRefused)
{
    // Stored is the field's value after this Apply, and Told is the ending of the expected
    // message, or null when the value is accepted.
    struct Case {
        const char* Typed;
        float Stored;
        const char* Told;
    };
    // The cases run in order per field, so each refusal expects the 0.5 stored earlier. "1" is
    // accepted, so the upper bound is inclusive, while "1.0000001" is refused with no tolerance.
    // "1e40" exceeds the float range and is reported as not a number. The last case, "0", is
    // accepted and leaves the field's text valid before the next field is tested.
    const std::vector<Case> cases{
        {"1", 1.0f, nullptr},
        {"0.5", 0.5f, nullptr},
        {"1.5", 0.5f, " must lie between 0 and 1"},
        {"1.0000001", 0.5f, " must lie between 0 and 1"},
        {"-0.5", 0.5f, " must lie between 0 and 1"},
        {"1e40", 0.5f, " must be a number"},
        {"0", 0.0f, nullptr},
    };
    AddResponse("Quarantine");
    Select("Quarantine");
    for (const FractionField& field : FractionFields()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << field.Id << " " << c.Typed);
            // Only the questions from this Apply are kept, so Texts() holds at most this Apply's
            // message.
            Dialogs.Questions.clear();
            Type(field.Id, c.Typed);
            Click(Id::Apply);
            EXPECT_FLOAT_EQ(Response("Quarantine").*field.Field, c.Stored);
            if (c.Told) {
                ASSERT_EQ(Dialogs.Texts().size(), 1u);
                EXPECT_TRUE(Dialogs.Texts()[0].endsWith(c.Told)) << Dialogs.Texts()[0].toStdString();
                // A refused value keeps its typed text for correction, while an accepted one is
                // redrawn in "%f" form.
                EXPECT_EQ(Text(field.Id), c.Typed);
            } else {
                EXPECT_TRUE(Dialogs.Texts().empty());
                EXPECT_EQ(Text(field.Id), QString::asprintf("%f", static_cast<double>(c.Stored)));
            }
        }
    }
    EXPECT_TRUE(Host.Status.empty());
}

// The first field refused, in the order of the form, is the one named.
TEST_F(ResponseDefinitionPanelTest, SeveralFractionsAboveOneNameTheFirstAndStoreNone)
{
    // Sex already holds 0.4 and the probability holds its default of 1, so each keeping its old
    // value shows that neither field was written. Only the alert probability is named in the
    // message.
    AddResponse("Quarantine").ContactSexFraction = 0.4f;
    Select("Quarantine");
    Type(Id::Sex, "1.5");
    Type(Id::AlertDetectProbability, "2");
    Click(Id::Apply);
    EXPECT_FLOAT_EQ(Response("Quarantine").ContactSexFraction, 0.4f);
    EXPECT_FLOAT_EQ(Response("Quarantine").AlertDetectProbability, 1.0f);
    EXPECT_EQ(Dialogs.Texts(),
              std::vector<QString>{"Probability of noticing alert trigger event must lie between 0 and 1"});
    EXPECT_FALSE(Doc.IsModified());
}

// Trigger 7 matches no list entry, so the combo box shows none, and Apply writes the combo box's
// -1 index back into the model.
TEST_F(ResponseDefinitionPanelTest, ATriggerOutsideTheListShowsNoEntryAndAppliesAsMinusOne)
{
    AddResponse("Quarantine").eAlertType = 7;
    Select("Quarantine");
    EXPECT_EQ(List(Id::AlertTrigger)->currentIndex(), -1);
    Click(Id::Apply);
    EXPECT_EQ(Response("Quarantine").eAlertType, -1);
}

// Watch is removed from the model but not from the list. Selecting it resets both combo boxes to
// no entry while keeping their four items, leaves the previous response's period (14) in the
// field, and disables the stage fractions.
TEST_F(ResponseDefinitionPanelTest, AnEntryNoLongerInTheModelClearsTheListsAndKeepsTheTexts)
{
    AddResponse("Quarantine").AlertPeriodDays = 14;
    AddResponse("Watch");
    Select("Quarantine");
    Doc.Responses.RemoveRecord(Doc.Responses.FindByName("Watch").get());
    Select("Watch");
    EXPECT_EQ(List(Id::AlertTrigger)->currentIndex(), -1);
    EXPECT_EQ(List(Id::DetectionMethod)->currentIndex(), -1);
    EXPECT_EQ(List(Id::AlertTrigger)->count(), 4);
    EXPECT_EQ(Text(Id::AlertPeriodDays), "14");
    EXPECT_TRUE(AlertFractionsEnabled(false));
}

// Deleting removes the response from both the model and the list without asking, leaves nothing
// selected, and asks the host to reload responses once.
TEST_F(ResponseDefinitionPanelTest, DeleteRemovesTheSelectedResponseWithoutAQuestion)
{
    AddResponse("Quarantine");
    AddResponse("Watch");
    Select("Watch");
    Click(Id::Delete);
    EXPECT_EQ(Doc.Responses.FindByName("Watch"), nullptr);
    EXPECT_EQ(ListNames(), QStringList{"Quarantine"});
    EXPECT_EQ(SelectedName(), "");
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Responses});
}

// Form() builds the panel with nothing selected, so Delete can only report the missing selection.
TEST_F(ResponseDefinitionPanelTest, DeleteWithNothingSelectedSaysSoAndChangesNothing)
{
    AddResponse("Quarantine");
    Form();
    Click(Id::Delete);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Selected Response not found internally"});
    EXPECT_EQ(Doc.Responses.Count(), 1u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// Typing is not refused; only Apply, New and Delete are counted, for 3 refusals. None of them
// changes the model, beeps or posts a status.
TEST_F(ResponseDefinitionPanelTest, NothingChangesWhileTheModelMayNotChange)
{
    AddResponse("Quarantine");
    Select("Quarantine");
    Host.MayChange = false;

    Type(Id::Sex, "0.5");
    Type(Id::AlertPeriodDays, "9");
    Click(Id::Apply);
    New("Watch");
    Click(Id::Delete);

    EXPECT_EQ(Host.Refusals, 3);
    EXPECT_EQ(Response("Quarantine").AlertPeriodDays, 0);
    EXPECT_FLOAT_EQ(Response("Quarantine").ContactSexFraction, 0.0f);
    EXPECT_EQ(Doc.Responses.FindByName("Watch"), nullptr);
    EXPECT_EQ(ListNames(), QStringList{"Quarantine"});
    EXPECT_EQ(Dialogs.Beeps, 0);
    EXPECT_TRUE(Host.Status.empty());
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

} // namespace
