// The disease editor: loading, creating, applying and deleting diseases on a
// small model, the fields kept and emptied when no disease is shown, the
// immunity preview with its slider, labels and picture, and the guard
// against changes during a run.

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "DiseaseDefinitionPanel.h"
#include "DiseaseEditorIds.h"
#include "PanelTest.h"
#include "ImmunityCurvePicture.h"
#include "OutbraxDoc.h"
#include "ResourceIds.h"
#include "ScriptedDialogs.h"

namespace Id = DiseaseEditorIds;

namespace {
// Pixel colours compared exactly as QRgb values in the picture tests. Black is the untouched
// field, green the curve and blue the area below it. Grey is what lies below the blue rows when
// there is no decline.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Grey = qRgb(225, 225, 225);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 255, 0);

// Expected symptom entries in this order. A disease stores the position, not the leading number:
// two entries start with "5", at positions 5 and 6, so picking "5 - Major behavior (rabies)"
// stores 6.
const QStringList SymptomScale{"0 - Not visible",
                               "1 - Minimal (minor cold)",
                               "2 - Medium (Serious cold)",
                               "3 - Medium behavior (encephalitis)",
                               "4 - Behavior + Medium ()",
                               "5 - Major (smallpox lesions)",
                               "5 - Major behavior (rabies)",
                               "6 - Behavior + Major"};
// Four mobility entries, so the stored positions run from 0 to 3.
const QStringList MobilityScale{"0 - No Impairment", "1 - Minor Impairment (some fatigue)",
                                "2 - Major Impairment (prostration)", "3 - Complete (Tetanus)"};
// The positions 0, 1 and 2 picked in the immunity tests select no decline, linear and asymptotic
// decline.
const QStringList ImmunityTypes{"0 - No decline", "1- Linear decline", "2 - Asymptotic decline"};

// An edit field: its text for Flu and for a new disease, whether it keeps
// its text when no disease is found, and the field it edits.
struct EditRow {
    // Object id of the line edit that the row checks.
    int Id;
    // Expected text after Flu is shown. Whole-day fields show no decimal point, and fractions show
    // six decimals, such as 0.25f as "0.250000".
    const char* FluText;
    // Expected text for a disease created with New. Only the prodromal infectivity (0.5) and the
    // manifestation infectivity (1) differ from zero.
    const char* NewText;
    // True for the phase infectivities and the contact rows. After Delete these keep Flu's text
    // while every other field is emptied.
    bool Kept;
    // Reads the stored member as a double, so one comparison serves both the int day fields and
    // the float fraction fields.
    std::function<double(const CDisease&)> Field;
};

// Turns a pointer to a CDisease member of any arithmetic type into a reader. A float widens to
// double without loss, so the exact comparisons in the Apply test hold.
template <class T>
std::function<double(const CDisease&)> Read(T CDisease::*field)
{
    return [field](const CDisease& d) { return static_cast<double>(d.*field); };
}

// Built once as a function-local static and shared by every test. The Apply test derives each
// typed value from the row's index, so the order matters there.
const std::vector<EditRow>& EditRows()
{
    static const std::vector<EditRow> rows{
        {Id::IncubationDaysLow, "2", "0", false, Read(&CDisease::IncubationPeriodRangeDaysLow)},
        {Id::IncubationDaysHigh, "4", "0", false, Read(&CDisease::IncubationPeriodRangeDaysHigh)},
        {Id::IncubationInfectivity, "0.250000", "0.000000", true, Read(&CDisease::IncubationPeriodInfectFraction)},
        {Id::ProdromalDaysLow, "1", "0", false, Read(&CDisease::ProdromalPeriodRangeDaysLow)},
        {Id::ProdromalDaysHigh, "3", "0", false, Read(&CDisease::ProdromalPeriodRangeDaysHigh)},
        {Id::ProdromalInfectivity, "0.750000", "0.500000", true, Read(&CDisease::ProdromalPeriodInfectFraction)},
        {Id::ManifestationDaysLow, "5", "0", false, Read(&CDisease::ManifestationPeriodRangeDaysLow)},
        {Id::ManifestationDaysHigh, "9", "0", false, Read(&CDisease::ManifestationPeriodRangeDaysHigh)},
        {Id::ManifestationInfectivity, "0.900000", "1.000000", true,
         Read(&CDisease::ManifestationPeriodInfectFraction)},
        {Id::ManifestationFatality, "0.100000", "0.000000", false, Read(&CDisease::FatalProbability)},
        {Id::ManifestationRecovery, "0.700000", "0.000000", false, Read(&CDisease::RecoveryProbability)},
        {Id::ChronicDaysLow, "30", "0", false, Read(&CDisease::ChronicPeriodRangeDaysLow)},
        {Id::ChronicDaysHigh, "60", "0", false, Read(&CDisease::ChronicPeriodRangeDaysHigh)},
        {Id::ChronicInfectivity, "0.050000", "0.000000", true, Read(&CDisease::ChronicPeriodInfectFraction)},
        {Id::ChronicFatality, "0.020000", "0.000000", false, Read(&CDisease::ChronicFatalProbability)},
        {Id::ChronicRecovery, "0.300000", "0.000000", false, Read(&CDisease::ChronicRecoveryProbability)},
        {Id::BloodStick, "0.110000", "0.000000", true, Read(&CDisease::ContactBloodStick)},
        {Id::BloodOralMucosal, "0.120000", "0.000000", true, Read(&CDisease::ContactBloodOralMucosal)},
        {Id::Sex, "0.130000", "0.000000", true, Read(&CDisease::ContactSex)},
        {Id::Skin, "0.140000", "0.000000", true, Read(&CDisease::ContactSkin)},
        {Id::CloseAirborne, "0.150000", "0.000000", true, Read(&CDisease::ContactCloseAirborne)},
        {Id::CasualAirborne, "0.160000", "0.000000", true, Read(&CDisease::ContactCasualAirborne)},
        {Id::SurfaceHandMucosa, "0.170000", "0.000000", true, Read(&CDisease::ContactSurfaceHandMucosa)},
        {Id::FoodContact, "0.180000", "0.000000", true, Read(&CDisease::ContactFoodMucosa)},
        {Id::ImmunityDegree, "0.800000", "0.000000", false, Read(&CDisease::FractionImmunityAfterRecovery)},
        {Id::DeclinePeriod, "365", "0", false, Read(&CDisease::PeriodOfImmunityDecline)},
    };
    return rows;
}

// A drop-down list: its entries, Flu's position and the field it sets.
struct ListRow {
    // Object id of the combo box.
    int Id;
    // Points at one of the scales above. Its size sets the modulus used when the Apply test steps
    // to the next entry.
    const QStringList* Entries;
    // Position the fixture stores in Flu, and so the index the combo must show once Flu is
    // selected.
    int FluPosition;
    // Int member that the fixture writes through directly and that Apply is checked against.
    int CDisease::*Field;
};

// Same once-built static table as EditRows.
const std::vector<ListRow>& ListRows()
{
    // The ImmunityType row gives Flu position 2 (asymptotic), and the fixture's exponent of 2.5
    // depends on that type.
    static const std::vector<ListRow> rows{
        {Id::IncubationSymptoms, &SymptomScale, 2, &CDisease::IndexOfSymptomClarityDuringIncubation},
        {Id::IncubationMobility, &MobilityScale, 1, &CDisease::MobilityDuringIncubation},
        {Id::ProdromalSymptoms, &SymptomScale, 3, &CDisease::IndexOfSymptomClarityDuringProdromal},
        {Id::ProdromalMobility, &MobilityScale, 2, &CDisease::MobilityDuringProdromal},
        {Id::ManifestationSymptoms, &SymptomScale, 6, &CDisease::IndexOfSymptomClarityDuringManifestation},
        {Id::ManifestationMobility, &MobilityScale, 3, &CDisease::MobilityDuringManifestation},
        {Id::ChronicSymptoms, &SymptomScale, 7, &CDisease::IndexOfSymptomClarityDuringChronic},
        {Id::ChronicMobility, &MobilityScale, 0, &CDisease::MobilityDuringChronic},
        {Id::ImmunityType, &ImmunityTypes, 2, &CDisease::ImmunityType},
    };
    return rows;
}

// Diseases "Flu", with every field set apart from the defaults and an
// asymptotic decline of exponent 2.5, and "cold", all defaults.
class DiseaseDefinitionPanelTest : public CPanelTest<DiseaseDefinitionPanel> {
protected:
    DiseaseDefinitionPanelTest()
    {
        ShowForm = true;
        // AddTail returns the added disease, so its fields are set in place on the model's own
        // record.
        CDisease& flu = Doc.Diseases.AddTail(std::make_shared<CDisease>("Flu"));
        flu.IncubationPeriodInfectFraction = 0.25f;
        flu.IncubationPeriodRangeDaysLow = 2;
        flu.IncubationPeriodRangeDaysHigh = 4;
        flu.ProdromalPeriodInfectFraction = 0.75f;
        flu.ProdromalPeriodRangeDaysLow = 1;
        flu.ProdromalPeriodRangeDaysHigh = 3;
        flu.ManifestationPeriodInfectFraction = 0.9f;
        flu.ManifestationPeriodRangeDaysLow = 5;
        flu.ManifestationPeriodRangeDaysHigh = 9;
        flu.FatalProbability = 0.1f;
        flu.RecoveryProbability = 0.7f;
        flu.ChronicPeriodInfectFraction = 0.05f;
        flu.ChronicPeriodRangeDaysLow = 30;
        flu.ChronicPeriodRangeDaysHigh = 60;
        flu.ChronicFatalProbability = 0.02f;
        flu.ChronicRecoveryProbability = 0.3f;
        flu.ContactBloodStick = 0.11f;
        flu.ContactBloodOralMucosal = 0.12f;
        flu.ContactSex = 0.13f;
        flu.ContactSkin = 0.14f;
        flu.ContactCloseAirborne = 0.15f;
        flu.ContactCasualAirborne = 0.16f;
        flu.ContactSurfaceHandMucosa = 0.17f;
        flu.ContactFoodMucosa = 0.18f;
        flu.FractionImmunityAfterRecovery = 0.8f;
        flu.PeriodOfImmunityDecline = 365;
        // 2.5 is read back as slider position 2500 and label "2.500".
        flu.ImmuneAsymptoticExponent = 2.5f;
        // Sets every list field from ListRows, so the table and the fixture cannot disagree about
        // Flu's positions.
        for (const ListRow& row : ListRows()) flu.*row.Field = row.FluPosition;
        // Left at the defaults; the test run during a run later expects its prodromal infectivity
        // to show "0.500000".
        Doc.Diseases.AddTail(std::make_shared<CDisease>("cold"));
    }

    QString Label(int id) { return Control<QLabel>(id)->text(); }
    QListWidget* List() { return Control<QListWidget>(Id::Diseases); }
    QSlider* Slider() { return Control<QSlider>(Id::ExponentSlider); }
    // currentIndex is -1 while a combo has no current entry, which is how "nothing loaded" shows.
    int Position(int id) { return Control<QComboBox>(id)->currentIndex(); }

    QStringList Names()
    {
        QStringList names;
        // Reads the items in their displayed order, so the expected lists also check the sorting.
        for (int i = 0; i < List()->count(); ++i) names.append(List()->item(i)->text());
        return names;
    }

    void Select(const QString& name) { SelectIn(Id::Diseases, name); }

    // Creates a disease the way a user does: the name goes into the NewName field, then New is
    // clicked.
    void New(const QString& name)
    {
        Type(Id::NewName, name);
        Click(Id::New);
    }

    // The picture drawn at the size.
    QImage Picture(QSize size)
    {
        // Resizes the picture control and then takes its image. The picture tests assert that the
        // image has exactly the size asked for.
        auto* picture = Control<CImmunityCurvePicture>(Id::CurvePicture);
        picture->resize(size);
        return picture->Image();
    }

    // Dereferences the lookup with no check, so it is only called while Flu is still in the model.
    CDisease& Flu() { return *Doc.Diseases.FindByName("Flu"); }

};

TEST_F(DiseaseDefinitionPanelTest, OpensWithNothingSelectedTheListsFilledAndThePreviewOff)
{
    Doc.Diseases.AddTail(std::make_shared<CDisease>("Ague"));
    // Ague was added last yet is listed first. The list is in name order regardless of case: A, c,
    // F.
    EXPECT_EQ(Names(), (QStringList{"Ague", "cold", "Flu"}));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    for (const EditRow& row : EditRows()) EXPECT_EQ(Text(row.Id), "") << row.Id;
    for (const ListRow& row : ListRows()) {
        EXPECT_EQ(Entries(row.Id), *row.Entries) << row.Id;
        // No combo has an entry chosen, yet each one already holds its full scale.
        EXPECT_EQ(Position(row.Id), -1) << row.Id;
    }
    EXPECT_FALSE(Slider()->isEnabled());
    EXPECT_EQ(Slider()->minimum(), 0);
    // The slider counts thousandths, so its range of 0 to 10000 covers exponents from 0 to 10.
    EXPECT_EQ(Slider()->maximum(), 10000);
    EXPECT_EQ(Label(Id::Equation), "");
    EXPECT_EQ(Label(Id::Exponent), "");
    EXPECT_EQ(Control<QAbstractButton>(Id::New)->text(), "New");
    EXPECT_EQ(Control<QAbstractButton>(Id::Delete)->text(), "Delete Disease");
    EXPECT_EQ(Control<QAbstractButton>(Id::Apply)->text(), "Apply");

    // Nothing loaded yet: the picture is an empty black field.
    const QImage picture = Picture({30, 30});
    // Samples the corners and the middle; all are the black background while nothing is loaded.
    for (const QPoint p : {QPoint(0, 0), QPoint(0, 1), QPoint(15, 20), QPoint(29, 29)})
        EXPECT_EQ(picture.pixel(p), Black) << p.x() << "," << p.y();
}

TEST_F(DiseaseDefinitionPanelTest, SelectingADiseaseShowsItsFieldsAndItsCurve)
{
    Select("Flu");
    for (const EditRow& row : EditRows()) EXPECT_EQ(Text(row.Id), row.FluText) << row.Id;
    for (const ListRow& row : ListRows()) EXPECT_EQ(Position(row.Id), row.FluPosition) << row.Id;
    // Position 6 shows the second "5 -" entry, proving the combo is driven by position and not by
    // the printed number.
    EXPECT_EQ(Control<QComboBox>(Id::ManifestationSymptoms)->currentText(), "5 - Major behavior (rabies)");
    EXPECT_TRUE(Slider()->isEnabled());
    // Exponent 2.5 times 1000 gives 2500.
    EXPECT_EQ(Slider()->value(), 2500);
    EXPECT_EQ(Label(Id::Exponent), "2.500");
    // The asymptotic equation label has a leading space and no trailing one, unlike the linear " y
    // = x ".
    EXPECT_EQ(Label(Id::Equation), " y = 1 - x");
    // Showing a disease must not mark the model as changed.
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(DiseaseDefinitionPanelTest, ANewDiseaseIsAddedWithTheDefaultsAndShown)
{
    New("Pox");
    ASSERT_EQ(Doc.Diseases.Count(), 3u);
    // Appended after cold and Flu in the model, even though the list shows it in name order.
    EXPECT_EQ((*std::next(Doc.Diseases.begin(), 2))->Name, "Pox") << "added at the end";
    EXPECT_EQ(Form().SelectedDiseaseName(), "Pox");
    EXPECT_EQ(Names(), (QStringList{"cold", "Flu", "Pox"}));
    EXPECT_TRUE(Doc.IsModified());
    // New notifies the host exactly once, naming diseases as the changed kind.
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Diseases});

    for (const EditRow& row : EditRows()) EXPECT_EQ(Text(row.Id), row.NewText) << row.Id;
    // Every combo sits at position 0 for a disease with default values.
    for (const ListRow& row : ListRows()) EXPECT_EQ(Position(row.Id), 0) << row.Id;
    // The type is at position 0 (no decline), so the slider stays off at 0.
    EXPECT_FALSE(Slider()->isEnabled());
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(Label(Id::Equation), "");
    EXPECT_EQ(Label(Id::Exponent), "");
    // A default disease draws with no decline, and the middle of a 20 by 20 picture lies in the
    // grey part.
    EXPECT_EQ(Picture({20, 20}).pixel(10, 10), Grey);
}

TEST_F(DiseaseDefinitionPanelTest, NewWithATakenNameInOtherCaseShowsThatDisease)
{
    // The name matches Flu when case is ignored, so no disease is added and Flu is shown instead.
    New("FLU");
    EXPECT_EQ(Doc.Diseases.Count(), 2u);
    EXPECT_EQ(Names(), (QStringList{"cold", "Flu"}));
    EXPECT_EQ(Form().SelectedDiseaseName(), "Flu");
    // "60" is Flu's chronic high value, proving Flu's fields were loaded.
    EXPECT_EQ(Text(Id::ChronicDaysHigh), "60");
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(DiseaseDefinitionPanelTest, ApplyWritesEveryFieldFromItsControl)
{
    Select("Flu");
    // Distinct values, so that a control bound to the wrong field shows:
    // whole numbers of days, and shares in 64ths (which a float holds
    // exactly).
    const auto value = [](std::size_t i) {
        const bool whole = !QString(EditRows()[i].FluText).contains('.');
        return whole ? 100.0 + static_cast<double>(i) : static_cast<double>(i + 1) / 64.0;
    };
    for (std::size_t i = 0; i < EditRows().size(); ++i) Type(EditRows()[i].Id, QString::number(value(i)));
    // Steps each combo to its next entry, wrapping at the end. ChronicSymptoms goes from 7 to 0
    // with 8 entries, and ManifestationMobility from 3 to 0 with 4.
    const auto next = [](const ListRow& row) { return (row.FluPosition + 1) % static_cast<int>(row.Entries->size()); };
    for (const ListRow& row : ListRows()) Pick(row.Id, next(row));
    Click(Id::Apply);

    // Valid input raises no message box.
    EXPECT_TRUE(Dialogs.Questions.empty());
    for (std::size_t i = 0; i < EditRows().size(); ++i)
        EXPECT_EQ(EditRows()[i].Field(Flu()), value(i)) << EditRows()[i].Id;
    for (const ListRow& row : ListRows())
        EXPECT_EQ(Flu().*row.Field, next(row)) << row.Id;
    EXPECT_TRUE(Doc.IsModified());
    // Apply marks the model but, unlike New and Delete, sends the host no change notice.
    EXPECT_TRUE(Host.Changed.empty());
}

TEST_F(DiseaseDefinitionPanelTest, ApplyReadsNumbersWithBlanksAroundThemAndStoresListPositions)
{
    Select("Flu");
    // The blanks around the number are ignored when it is read as an integer.
    Type(Id::IncubationDaysLow, " 12 ");
    // Exponent notation is read; 0.25 is exact in float, so EXPECT_EQ is valid.
    Type(Id::Sex, "2.5e-1");
    Pick(Id::IncubationSymptoms, SymptomScale.indexOf("5 - Major behavior (rabies)"));
    Pick(Id::ChronicSymptoms, SymptomScale.indexOf("6 - Behavior + Major"));
    Click(Id::Apply);
    EXPECT_EQ(Flu().IncubationPeriodRangeDaysLow, 12);
    EXPECT_EQ(Flu().ContactSex, 0.25f);
    // indexOf gives 6, and that position is what gets stored.
    EXPECT_EQ(Flu().IndexOfSymptomClarityDuringIncubation, 6);
    EXPECT_EQ(Flu().IndexOfSymptomClarityDuringChronic, 7);
    EXPECT_TRUE(Dialogs.Questions.empty());
}

TEST_F(DiseaseDefinitionPanelTest, SelectingAnotherDiseaseDiscardsWhatWasNotApplied)
{
    Select("Flu");
    Type(Id::IncubationDaysLow, "99");
    Pick(Id::IncubationMobility, 3);
    // Choosing another disease reloads from the model. The text and the mobility typed for Flu
    // were never applied, so they are lost.
    Select("cold");
    Select("Flu");
    EXPECT_EQ(Text(Id::IncubationDaysLow), "2");
    EXPECT_EQ(Position(Id::IncubationMobility), 1);
    EXPECT_EQ(Flu().IncubationPeriodRangeDaysLow, 2);
    EXPECT_FALSE(Doc.IsModified());
}

// Loading Flu with an asymptotic decline and each stored exponent: the
// slider takes the exponent x 1000 truncated and kept within its range,
// and the exponent (shown and applied) is the slider position / 1000.
TEST_F(DiseaseDefinitionPanelTest, TheSliderTakesTheStoredExponentTruncated)
{
    struct Case {
        float Stored;
        int Position;
        const char* Shown;
        float Applied;
    };
    // Worked cases: 12.5 gives 12500, which is held at the 10000 maximum, so 10.0 is applied.
    // 0.0015 gives 1.5, truncated to 1. 0.0009 gives 0.9, truncated to 0. -1 is held at the 0
    // minimum.
    const std::vector<Case> cases{
        {6.0f, 6000, "6.000", 6.0f},       {12.5f, 10000, "10.000", 10.0f}, {0.0015f, 1, "0.001", 0.001f},
        {0.0009f, 0, "0.000", 0.0f},       {2.3f, 2300, "2.300", 2.3f},     {-1.0f, 0, "0.000", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Flu().ImmuneAsymptoticExponent = c.Stored;
        // Cleared first so that choosing Flu again loads it afresh with the newly stored exponent.
        List()->clearSelection();
        Select("Flu");
        EXPECT_EQ(Slider()->value(), c.Position);
        EXPECT_EQ(Label(Id::Exponent), c.Shown);
        // Apply stores the slider position divided by 1000, not the stored value that was loaded.
        Click(Id::Apply);
        // Float comparison within a few ulps, since values such as 0.001 are not exact in float.
        EXPECT_FLOAT_EQ(Flu().ImmuneAsymptoticExponent, c.Applied);
    }
}

// Choosing each type in "Type" for Flu (asymptotic, exponent 2.5), then
// applying.
TEST_F(DiseaseDefinitionPanelTest, ChoosingATypeSetsUpThePreviewAndTheExponentApplied)
{
    struct Case {
        int Type;
        const char* Equation;
        const char* Exponent;
        bool SliderOn;
        int Position;
        float Applied;
    };
    // Type 0 leaves the stored exponent at 2.5 with the slider off at 0. Type 1 applies exponent
    // 1.0. Type 2 puts the slider back at 2500 from the stored 2.5.
    const std::vector<Case> cases{
        {0, "", "", false, 0, 2.5f},
        {1, " y = x ", "", false, 0, 1.0f},
        {2, " y = 1 - x", "2.500", true, 2500, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        // Reset on every pass, because the previous case's Apply changed both the type and the
        // exponent.
        Flu().ImmuneAsymptoticExponent = 2.5f;
        Flu().ImmunityType = 2;
        List()->clearSelection();
        Select("Flu");
        Pick(Id::ImmunityType, c.Type);
        EXPECT_EQ(Label(Id::Equation), c.Equation);
        EXPECT_EQ(Label(Id::Exponent), c.Exponent);
        EXPECT_EQ(Slider()->isEnabled(), c.SliderOn);
        EXPECT_EQ(Slider()->value(), c.Position);
        Click(Id::Apply);
        EXPECT_EQ(Flu().ImmunityType, c.Type);
        EXPECT_FLOAT_EQ(Flu().ImmuneAsymptoticExponent, c.Applied);
    }
}

TEST_F(DiseaseDefinitionPanelTest, AsymptoticDeclineForANewDiseaseStartsAtExponentSix)
{
    New("Pox");
    Pick(Id::ImmunityType, 2);
    EXPECT_TRUE(Slider()->isEnabled());
    // A fresh disease that switches to asymptotic starts the slider at 6000, which is exponent
    // 6.000.
    EXPECT_EQ(Slider()->value(), 6000);
    EXPECT_EQ(Label(Id::Exponent), "6.000");
    EXPECT_EQ(Label(Id::Equation), " y = 1 - x");
}

TEST_F(DiseaseDefinitionPanelTest, MovingTheSliderSetsTheExponentUntilTheTypeIsChosenAgain)
{
    Select("Flu");
    // Moving the slider alone updates both the label and the form's exponent, without Apply.
    Slider()->setValue(1000);
    EXPECT_EQ(Label(Id::Exponent), "1.000");
    EXPECT_EQ(Form().CurveExponent(), 1.0f);
    // Exponent 1 draws the straight line: column 50 of 100 meets row 50.
    EXPECT_EQ(Picture({100, 100}).pixel(50, 50), Green);

    // Choosing the type again reloads the stored 2.5 and drops the unapplied 1.0.
    Pick(Id::ImmunityType, 2);
    EXPECT_EQ(Slider()->value(), 2500);
    EXPECT_EQ(Label(Id::Exponent), "2.500");

    Slider()->setValue(4321);
    Click(Id::Apply);
    // 4321 divided by 1000 gives 4.321.
    EXPECT_FLOAT_EQ(Flu().ImmuneAsymptoticExponent, 4.321f);
}

TEST_F(DiseaseDefinitionPanelTest, DeleteEmptiesSomeFieldsKeepsTheInfectivitiesAndClearsTheLists)
{
    Select("Flu");
    // Deletes at once; no question is asked.
    Click(Id::Delete);
    EXPECT_EQ(Doc.Diseases.Count(), 1u);
    EXPECT_EQ(Doc.Diseases.FindByName("Flu"), nullptr);
    EXPECT_EQ(Names(), QStringList{"cold"});
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(Host.Changed, std::vector<DefinitionKind>{DefinitionKind::Diseases});
    EXPECT_TRUE(Dialogs.Questions.empty()) << "no confirmation";

    // Infectivity and contact fields keep Flu's text; every other edit field is emptied.
    for (const EditRow& row : EditRows()) EXPECT_EQ(Text(row.Id), row.Kept ? row.FluText : "") << row.Id;
    EXPECT_EQ(Label(Id::Equation), "");
    EXPECT_EQ(Label(Id::Exponent), "");
    // Loading with nothing selected again refills the lists, never adding
    // their entries twice.
    Select("cold");
    List()->clearSelection();
    for (const ListRow& row : ListRows()) {
        EXPECT_EQ(Position(row.Id), -1) << row.Id;
        EXPECT_EQ(Entries(row.Id), *row.Entries) << row.Id;
    }
}

TEST_F(DiseaseDefinitionPanelTest, DeleteWithNothingSelectedSaysSoAndChangesNothing)
{
    // Creates the form with no disease selected.
    Form();
    Click(Id::Delete);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{"Selected disease not found internally"});
    // The message offers only an Ok button.
    EXPECT_EQ(Dialogs.Questions.front().Buttons, DialogButtons::Ok);
    EXPECT_EQ(Doc.Diseases.Count(), 2u);
    EXPECT_FALSE(Doc.IsModified());
    EXPECT_TRUE(Host.Changed.empty());
}

// Without a disease to work on, Apply and Delete change nothing: the model
// is not marked and the other editors are not asked to reload.
TEST_F(DiseaseDefinitionPanelTest, CommandsWithoutADiseaseChangeNothing)
{
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        int Button;
    };
    // With no diseases at all, Delete shows no message. This differs from the case above, where
    // diseases exist but none is selected.
    const std::vector<Case> cases{
        {"apply, nothing selected", [] {}, Id::Apply},
        {"delete, no diseases", [this] { Doc.Diseases.Clear(); }, Id::Delete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Closed so the form is rebuilt from the model as it stands in each case.
        CloseForm();
        Doc.ClearModified();
        Host.Changed.clear();
        c.Prepare();
        // The typed text must reach no disease; the loop at the end checks every one.
        Type(Id::IncubationDaysLow, "7");
        Click(c.Button);
        EXPECT_FALSE(Doc.IsModified());
        EXPECT_TRUE(Host.Changed.empty());
        EXPECT_TRUE(Dialogs.Questions.empty());
        for (const auto& disease : Doc.Diseases) EXPECT_NE(disease->IncubationPeriodRangeDaysLow, 7);
    }
}

// While a run is running and not paused, New, Delete and Apply change
// nothing; showing a disease of a taken name is still allowed.
TEST_F(DiseaseDefinitionPanelTest, DuringARunNothingIsChanged)
{
    struct Case {
        const char* Name;
        std::function<void()> Act;
    };
    const std::vector<Case> cases{
        {"new", [this] { New("Pox"); }},
        {"delete", [this] { Click(Id::Delete); }},
        {"apply",
         [this] {
             Type(Id::IncubationDaysLow, "7");
             Pick(Id::ImmunityType, 1);
             Click(Id::Apply);
         }},
    };
    // Makes the host refuse changes, which stands for a run that is going and not paused.
    Host.MayChange = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset per case so that each action is seen asking exactly once.
        Host.Refusals = 0;
        Select("Flu");
        c.Act();
        // Each action asks the host once and, when refused, stops without touching the model.
        EXPECT_EQ(Host.Refusals, 1);
        EXPECT_EQ(Doc.Diseases.Count(), 2u);
        EXPECT_EQ(Names(), (QStringList{"cold", "Flu"}));
        EXPECT_EQ(Flu().IncubationPeriodRangeDaysLow, 2);
        EXPECT_EQ(Flu().ImmunityType, 2);
        EXPECT_FALSE(Doc.IsModified());
        EXPECT_TRUE(Host.Changed.empty());
    }

    // The name matches cold when case is ignored, so it is only shown, which is allowed during a
    // run.
    New("cOLD");
    EXPECT_EQ(Form().SelectedDiseaseName(), "cold");
    EXPECT_EQ(Text(Id::ProdromalInfectivity), "0.500000");
}

// The picture at known points, after Flu is shown with each type and
// exponent and the picture is resized.
TEST_F(DiseaseDefinitionPanelTest, ThePictureFollowsTheTypeAndExponentAtAnySize)
{
    struct Point {
        int X;
        int Y;
        QRgb Colour;
    };
    struct Case {
        const char* Name;
        int Type;
        float Exponent;
        QSize Size;
        std::vector<Point> Points;
    };
    // Worked cases. With no decline, row 0 is black, rows 1 and 2 are blue and the rest is grey.
    // Linear at 100 by 100 puts column 50 on green rows 50 and 51. Asymptotic 2.5 gives 0.5^2.5 ≈
    // 0.177, times 100 = 17, so green rows 17 and 18 with blue from 19. At 50 by 60 the width of
    // 50 scales vertically, so rows 50 and below stay black.
    const std::vector<Case> cases{
        {"no decline: blue rows 1 and 2 over grey",
         0,
         2.5f,
         {40, 30},
         {{0, 0, Black}, {39, 0, Black}, {0, 1, Blue}, {39, 2, Blue}, {20, 3, Grey}, {39, 29, Grey}}},
        {"linear: the diagonal, blue below",
         1,
         2.5f,
         {100, 100},
         {{0, 0, Green},
          {0, 1, Green},
          {0, 2, Blue},
          {50, 49, Black},
          {50, 50, Green},
          {50, 51, Green},
          {50, 52, Blue},
          {50, 99, Blue},
          {99, 98, Black},
          {99, 99, Green}}},
        {"asymptotic 2.5: column 50 meets row 0.5^2.5 x 100 = 17",
         2,
         2.5f,
         {100, 100},
         {{50, 16, Black}, {50, 17, Green}, {50, 18, Green}, {50, 19, Blue}, {99, 95, Black}}},
        {"taller than wide: the width is the vertical scale",
         1,
         1.0f,
         {50, 60},
         {{25, 25, Green}, {25, 49, Blue}, {25, 50, Black}, {25, 59, Black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Flu().ImmunityType = c.Type;
        Flu().ImmuneAsymptoticExponent = c.Exponent;
        // Cleared so that choosing Flu reloads the type and exponent just stored.
        List()->clearSelection();
        Select("Flu");
        const QImage picture = Picture(c.Size);
        // Asserted before sampling, so every pixel() call lies within the image.
        ASSERT_EQ(picture.size(), c.Size);
        for (const Point& p : c.Points) EXPECT_EQ(picture.pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
    }
}

} // namespace
