/*
 * Builds the disease form from two static tables, the four periods and the eight contact types,
 * each tying a control id to a CDisease field and its limits. The same tables drive building the
 * controls, binding them in Fields, and refilling the symptom and mobility lists, so a row added
 * to a table gets its control and its binding together. New, Delete and Apply go through Commands,
 * and selecting a disease loads it through Fields and sets up the immunity preview. The preview
 * keeps its own Exponent and CurveType, which the slider and type list change and only Apply
 * writes back into the disease.
 */
#include "DiseaseDefinitionPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "DefinitionColumn.h"
#include "DiseaseEditorIds.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "ImmunityCurvePicture.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace Id = DiseaseEditorIds;
namespace Limits = FieldLimits::Disease;

namespace {

using Clearing = CFormFields<CDisease>::Clearing;

// A control, the field of the disease it shows and, for a number, the
// field's limits.
template <class T>
struct Bound {
    // The control's id, by which the control is built and found.
    int Id;
    // The CDisease member the control loads from and writes to.
    T CDisease::*Field;
    // Left null for list positions, which take no limits; BindFields dereferences it only for
    // Integer and Real bindings.
    const CFieldLimit* Limit = nullptr;
};

struct Outcomes {
    Bound<float> Fatality;
    Bound<float> Recovery;
};

// The controls of one period of the disease and their fields.
struct Period {
    const char* Title;
    Bound<int> DaysLow;
    Bound<int> DaysHigh;
    Bound<int> Symptoms;
    Bound<int> Mobility;
    Bound<float> Infectivity;
    // Only the manifestation and chronic periods have outcomes, which add a group beside the
    // period and two more bindings.
    std::optional<Outcomes> Outcome;
};

const std::array<Period, 4>& Periods()
{
    // Built once, on the first call; the order here is the order of the groups on the form and of
    // the bindings.
    static const std::array<Period, 4> periods{{
        {"Incubation period",
         {Id::IncubationDaysLow, &CDisease::IncubationPeriodRangeDaysLow, &Limits::IncubationDaysLow},
         {Id::IncubationDaysHigh, &CDisease::IncubationPeriodRangeDaysHigh, &Limits::IncubationDaysHigh},
         {Id::IncubationSymptoms, &CDisease::IndexOfSymptomClarityDuringIncubation},
         {Id::IncubationMobility, &CDisease::MobilityDuringIncubation},
         {Id::IncubationInfectivity, &CDisease::IncubationPeriodInfectFraction, &Limits::IncubationInfectivity},
         std::nullopt},
        {"Prodromal period",
         {Id::ProdromalDaysLow, &CDisease::ProdromalPeriodRangeDaysLow, &Limits::ProdromalDaysLow},
         {Id::ProdromalDaysHigh, &CDisease::ProdromalPeriodRangeDaysHigh, &Limits::ProdromalDaysHigh},
         {Id::ProdromalSymptoms, &CDisease::IndexOfSymptomClarityDuringProdromal},
         {Id::ProdromalMobility, &CDisease::MobilityDuringProdromal},
         {Id::ProdromalInfectivity, &CDisease::ProdromalPeriodInfectFraction, &Limits::ProdromalInfectivity},
         std::nullopt},
        {"Manifestation period",
         {Id::ManifestationDaysLow, &CDisease::ManifestationPeriodRangeDaysLow, &Limits::ManifestationDaysLow},
         {Id::ManifestationDaysHigh, &CDisease::ManifestationPeriodRangeDaysHigh, &Limits::ManifestationDaysHigh},
         {Id::ManifestationSymptoms, &CDisease::IndexOfSymptomClarityDuringManifestation},
         {Id::ManifestationMobility, &CDisease::MobilityDuringManifestation},
         {Id::ManifestationInfectivity, &CDisease::ManifestationPeriodInfectFraction,
          &Limits::ManifestationInfectivity},
         Outcomes{{Id::ManifestationFatality, &CDisease::FatalProbability, &Limits::Fatality},
                  {Id::ManifestationRecovery, &CDisease::RecoveryProbability, &Limits::Recovery}}},
        {"Chronic period - Requires nonfatal, nonrecovered fraction for manifestation outcome",
         {Id::ChronicDaysLow, &CDisease::ChronicPeriodRangeDaysLow, &Limits::ChronicDaysLow},
         {Id::ChronicDaysHigh, &CDisease::ChronicPeriodRangeDaysHigh, &Limits::ChronicDaysHigh},
         {Id::ChronicSymptoms, &CDisease::IndexOfSymptomClarityDuringChronic},
         {Id::ChronicMobility, &CDisease::MobilityDuringChronic},
         {Id::ChronicInfectivity, &CDisease::ChronicPeriodInfectFraction, &Limits::ChronicInfectivity},
         Outcomes{{Id::ChronicFatality, &CDisease::ChronicFatalProbability, &Limits::ChronicFatality},
                  {Id::ChronicRecovery, &CDisease::ChronicRecoveryProbability, &Limits::ChronicRecovery}}},
    }};
    return periods;
}

struct Contact {
    const char* Label;
    Bound<float> Infectivity;
};

const std::array<Contact, 8>& Contacts()
{
    // Each contact's limit is the entry of Limits::Contacts at its own position, 0 to 7.
    static const std::array<Contact, 8> contacts{{
        {"Blood (stick/needle)", {Id::BloodStick, &CDisease::ContactBloodStick, &Limits::Contacts[0]}},
        {"Blood (Blood-oral/mucosal)",
         {Id::BloodOralMucosal, &CDisease::ContactBloodOralMucosal, &Limits::Contacts[1]}},
        {"Sex", {Id::Sex, &CDisease::ContactSex, &Limits::Contacts[2]}},
        {"Skin", {Id::Skin, &CDisease::ContactSkin, &Limits::Contacts[3]}},
        {"Close Airborne", {Id::CloseAirborne, &CDisease::ContactCloseAirborne, &Limits::Contacts[4]}},
        {"Casual Airborne", {Id::CasualAirborne, &CDisease::ContactCasualAirborne, &Limits::Contacts[5]}},
        {"Surface-Hand-Mucosa", {Id::SurfaceHandMucosa, &CDisease::ContactSurfaceHandMucosa, &Limits::Contacts[6]}},
        {"Food Contact", {Id::FoodContact, &CDisease::ContactFoodMucosa, &Limits::Contacts[7]}},
    }};
    return contacts;
}

// The entries of the lists; the record stores the position of the chosen
// entry, not the number its text begins with.
const QStringList& SymptomScale()
{
    // Two entries begin with 5, so "5 - Major behavior (rabies)" is stored as position 6 and "6 -
    // Behavior + Major" as 7.
    static const QStringList scale{"0 - Not visible",
                                   "1 - Minimal (minor cold)",
                                   "2 - Medium (Serious cold)",
                                   "3 - Medium behavior (encephalitis)",
                                   "4 - Behavior + Medium ()",
                                   "5 - Major (smallpox lesions)",
                                   "5 - Major behavior (rabies)",
                                   "6 - Behavior + Major"};
    return scale;
}

const QStringList& MobilityScale()
{
    static const QStringList scale{"0 - No Impairment", "1 - Minor Impairment (some fatigue)",
                                   "2 - Major Impairment (prostration)", "3 - Complete (Tetanus)"};
    return scale;
}

const QStringList& ImmunityTypes()
{
    // Positions 0 to 2 are the values that PreviewType below switches on.
    static const QStringList types{"0 - No decline", "1- Linear decline", "2 - Asymptotic decline"};
    return types;
}

// The immunity types whose preview the slider and the labels follow.
enum PreviewType { NoDecline = 0, LinearDecline = 1, AsymptoticDecline = 2 };

// With the scale below, the slider's 0 to 10000 covers exponents from 0 to 10 in steps of 0.001.
constexpr int SliderEnd = 10000;
// Slider steps per unit of the exponent.
constexpr float SliderScale = 1000.0f;

// The slider position of an exponent: truncated towards zero and kept
// within the slider's range.
int SliderPosition(float exponent)
{
    const float scaled = exponent * SliderScale;
    // Also catches NaN, since no comparison with NaN is true; zero and negative exponents land at
    // 0.
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= static_cast<float>(SliderEnd)) return SliderEnd;
    // Example: 2.5 gives 2500, 0.0012 gives 1, and 12 is held at 10000.
    return static_cast<int>(scaled);
}

// A list as wide as its longest entry.
QComboBox* ScaleList(QWidget* parent, int id, const QStringList& entries)
{
    QComboBox* list = FormControls::DropDown(parent, id, entries);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// Room for whole numbers of days and for fractions with six decimals.
constexpr int DayDigits = 5;
constexpr int FractionDigits = 9;

// The form is dense: groups keep narrow margins.
template <class Layout>
Layout* Compact(Layout* layout)
{
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    return layout;
}

QGroupBox* BuildOutcome(QWidget* parent, const Outcomes& outcome)
{
    QGroupBox* group = FormControls::Group(parent, "Outcome");
    auto* layout = Compact(new QFormLayout(group));
    layout->addRow("Fatality", FormControls::NumberEdit(group, outcome.Fatality.Id, FractionDigits));
    layout->addRow("Recovery", FormControls::NumberEdit(group, outcome.Recovery.Id, FractionDigits));
    return group;
}

// Days low - high and the infectivity on the first row, the symptom and
// the mobility list each on a row of its own under them, the outcomes
// beside them.
QGroupBox* BuildPeriod(QWidget* parent, const Period& period)
{
    QGroupBox* group = FormControls::Group(parent, period.Title);
    auto* grid = Compact(new QGridLayout(group));
    grid->addWidget(new QLabel("Days", group), 0, 0);
    auto* days = new QHBoxLayout;
    days->addWidget(FormControls::NumberEdit(group, period.DaysLow.Id, DayDigits));
    days->addWidget(new QLabel("-", group));
    days->addWidget(FormControls::NumberEdit(group, period.DaysHigh.Id, DayDigits));
    days->addStretch();
    grid->addLayout(days, 0, 1);
    grid->addWidget(new QLabel("Fractional Infectivity", group), 0, 2, Qt::AlignRight);
    grid->addWidget(FormControls::NumberEdit(group, period.Infectivity.Id, FractionDigits), 0, 3);
    grid->addWidget(new QLabel("Symptoms", group), 1, 0);
    grid->addWidget(ScaleList(group, period.Symptoms.Id, SymptomScale()), 1, 1, 1, 3);
    grid->addWidget(new QLabel("Mobility", group), 2, 0);
    grid->addWidget(ScaleList(group, period.Mobility.Id, MobilityScale()), 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    // The outcome group spans the three rows in a fifth column, which only periods with outcomes
    // have.
    if (period.Outcome) grid->addWidget(BuildOutcome(group, *period.Outcome), 0, 4, 3, 1);
    return group;
}

// Three decimals match the slider's resolution, so 2500 steps show as "2.500".
QString ExponentText(float exponent) { return QString::asprintf("%.3f", static_cast<double>(exponent)); }

} // namespace

DiseaseDefinitionPanel::DiseaseDefinitionPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* left = new QVBoxLayout;
    left->addWidget(BuildSelection(), 1);
    left->addWidget(BuildContacts());
    auto* right = new QVBoxLayout;
    right->addWidget(BuildDefinition());
    right->addWidget(BuildImmunity());
    right->addStretch();
    // The editor's window scrolls when it is smaller than the form.
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    // The controls must exist before they are bound and filled, and the list box must be attached
    // before Commands.FillList uses it.
    BindFields();
    ClearCurveLabels();
    FillLists();
    // LoadSelected is what Commands calls after New, Delete, Apply and Reload to show the selected
    // record.
    Commands.Attach(Diseases, [this] { LoadSelected(); });
    Commands.FillList();
}

QWidget* DiseaseDefinitionPanel::BuildSelection()
{
    auto* box = new CDefinitionColumn(this, {Id::Prompt, Id::NewName, Id::New, Id::Diseases, Id::Delete, Id::Apply},
                                      "Disease", "Delete Disease");
    NewName = box->NewName();
    Diseases = box->Names();

    connect(Diseases, &QListWidget::itemSelectionChanged, this, &DiseaseDefinitionPanel::LoadSelected);
    // Vectors that name a deleted disease keep the name; the check before a
    // run deals with them.
    connect(box->NewButton(), &QPushButton::clicked, this, [this] { Commands.New(NewName->text()); });
    connect(box->DeleteButton(), &QPushButton::clicked, this, [this] { Commands.Delete(); });
    connect(box->ApplyButton(), &QPushButton::clicked, this,
            [this] {
                // With a disease selected, a refused field stops the Apply and stays in place to
                // be put right; with none selected, Apply does nothing, so the fields are not
                // checked.
                if (Commands.Selected() && !Accepts(Fields.FirstRefusal())) return;
                Commands.Apply([this](CDisease& disease) { Fields.Apply(disease); });
            });
    return box;
}

QWidget* DiseaseDefinitionPanel::BuildDefinition()
{
    QGroupBox* group = FormControls::Group(this, "Disease Definition");
    auto* layout = Compact(new QVBoxLayout(group));
    for (const Period& period : Periods()) layout->addWidget(BuildPeriod(group, period));
    return group;
}

QWidget* DiseaseDefinitionPanel::BuildContacts()
{
    QGroupBox* group = FormControls::Group(this, "Infectivity by contact type", Id::ContactGroup);
    auto* layout = Compact(new QFormLayout(group));
    for (const Contact& contact : Contacts())
        layout->addRow(contact.Label, FormControls::NumberEdit(group, contact.Infectivity.Id, FractionDigits));
    return group;
}

QWidget* DiseaseDefinitionPanel::BuildImmunity()
{
    QGroupBox* group = FormControls::Group(this, "Post recovery immunity");
    auto* fields = new QFormLayout;
    fields->addRow("Degree of", FormControls::NumberEdit(group, Id::ImmunityDegree, FractionDigits));
    fields->addRow("Decline period (days)", FormControls::NumberEdit(group, Id::DeclinePeriod, DayDigits));
    // Filled by FillLists rather than here, like the symptom and mobility lists.
    TypeList = FormControls::DropDown(group, Id::ImmunityType);
    fields->addRow("Type", TypeList);

    auto* layout = Compact(new QHBoxLayout(group));
    layout->addLayout(fields);
    layout->addWidget(BuildCurve(group), 1);

    // activated fires only on a user's choice, so setting the index while a disease loads does not
    // reach TypeChosen.
    connect(TypeList, &QComboBox::activated, this, &DiseaseDefinitionPanel::TypeChosen);
    return group;
}

// The picture with its caption, the exponent slider, and the equation with
// the exponent raised after it.
QWidget* DiseaseDefinitionPanel::BuildCurve(QWidget* parent)
{
    auto* box = new QWidget(parent);
    Picture = new CImmunityCurvePicture(box, Id::CurvePicture);
    auto* caption = new QLabel("Immunity drop curve Use slider to adjust exponent", box);
    caption->setWordWrap(true);
    ExponentSlider = FormControls::Slider(box, Id::ExponentSlider, 0, SliderEnd);
    // Enabled only while the asymptotic type is previewed.
    ExponentSlider->setEnabled(false);
    Equation = FormControls::Label(box, Id::Equation);
    ExponentLabel = FormControls::Label(box, Id::Exponent);
    QFont small = ExponentLabel->font();
    // A smaller font, top-aligned after the equation, shows the exponent as a raised power.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    ExponentLabel->setFont(small);
    // Room for the longest texts from the start, so that the row does not
    // move when they are shown.
    Equation->setMinimumWidth(Equation->fontMetrics().horizontalAdvance(" y = 1 - x"));
    // The widest exponent is the slider's end, 10000 / 1000, shown as "10.000".
    const QString widestExponent = ExponentText(SliderEnd / SliderScale);
    ExponentLabel->setMinimumWidth(ExponentLabel->fontMetrics().horizontalAdvance(widestExponent));

    auto* equation = new QHBoxLayout;
    equation->setSpacing(0);
    equation->addWidget(Equation, 0, Qt::AlignBottom);
    equation->addWidget(ExponentLabel, 0, Qt::AlignTop);
    equation->addStretch();

    auto* controls = new QVBoxLayout;
    controls->addWidget(caption);
    controls->addWidget(ExponentSlider);
    controls->addLayout(equation);
    controls->addStretch();

    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture, 0, Qt::AlignTop);
    layout->addLayout(controls, 1);

    // valueChanged also fires when the code moves the slider, which is why PlaceSlider blocks it.
    connect(ExponentSlider, &QSlider::valueChanged, this, &DiseaseDefinitionPanel::SliderMoved);
    return box;
}

// When no disease is found, the day ranges, outcomes, degree and decline
// period are emptied; the infectivities keep their text.
void DiseaseDefinitionPanel::BindFields()
{
    for (const Period& period : Periods()) {
        // Each chained call adds one binding to Fields and returns Fields for the next.
        Fields.Integer(period.DaysLow.Id, period.DaysLow.Field, *period.DaysLow.Limit)
            .Integer(period.DaysHigh.Id, period.DaysHigh.Field, *period.DaysHigh.Limit)
            .ListPosition(period.Symptoms.Id, period.Symptoms.Field)
            .ListPosition(period.Mobility.Id, period.Mobility.Field)
            .Real(period.Infectivity.Id, period.Infectivity.Field, *period.Infectivity.Limit, Clearing::Kept);
        if (period.Outcome) {
            const Outcomes& outcome = *period.Outcome;
            Fields.Real(outcome.Fatality.Id, outcome.Fatality.Field, *outcome.Fatality.Limit)
                .Real(outcome.Recovery.Id, outcome.Recovery.Field, *outcome.Recovery.Limit);
        }
    }
    for (const Contact& contact : Contacts())
        Fields.Real(contact.Infectivity.Id, contact.Infectivity.Field, *contact.Infectivity.Limit, Clearing::Kept);
    Fields.Real(Id::ImmunityDegree, &CDisease::FractionImmunityAfterRecovery, Limits::ImmunityDegree)
        .Integer(Id::DeclinePeriod, &CDisease::PeriodOfImmunityDecline, Limits::DeclinePeriod)
        .ListPosition(Id::ImmunityType, &CDisease::ImmunityType)
        .Custom([this](const CDisease& disease) { Exponent = disease.ImmuneAsymptoticExponent; },
                [this](CDisease& disease) { disease.ImmuneAsymptoticExponent = Exponent; });
}

void DiseaseDefinitionPanel::FillLists()
{
    FormControls::Refill(TypeList, ImmunityTypes());
    for (const Period& period : Periods()) {
        // The period lists are found by id, since only their ids are kept.
        FormControls::Refill(FormControls::Find<QComboBox>(this, period.Symptoms.Id), SymptomScale());
        FormControls::Refill(FormControls::Find<QComboBox>(this, period.Mobility.Id), MobilityScale());
    }
}

QString DiseaseDefinitionPanel::SelectedDiseaseName() const { return Commands.SelectedName(); }

// Refills the disease list, keeping the selection, and reloads the form.
void DiseaseDefinitionPanel::ReloadAll() { Commands.Reload(); }

void DiseaseDefinitionPanel::LoadSelected()
{
    if (const auto disease = Commands.Selected()) {
        Fields.Load(*disease);
        // The type position just loaded picks the preview, so the slider follows the stored type.
        SetUpPreview(TypeList->currentIndex());
    } else {
        Fields.Clear();
        ClearCurveLabels();
        // Refills the combo boxes with their fixed entries after the fields are cleared.
        FillLists();
    }
    // Runs in both branches, so after any selection change the picture matches Exponent and
    // CurveType.
    RedrawPicture();
}

void DiseaseDefinitionPanel::SetUpPreview(int type)
{
    // Stored even for a type outside 0 to 2, which leaves the labels and the slider as they were.
    CurveType = type;
    switch (type) {
    case NoDecline:
        // The exponent keeps its value.
        ClearCurveLabels();
        PlaceSlider(0, false);
        break;
    case LinearDecline:
        // The linear curve uses an exponent of 1; a later Apply writes that 1 into the disease's
        // asymptotic exponent through the custom binding.
        Exponent = 1.0f;
        ExponentLabel->clear();
        Equation->setText(" y = x ");
        PlaceSlider(0, false);
        break;
    case AsymptoticDecline:
        // Back to the exponent stored in the disease, so a slider movement
        // that was not applied is dropped.
        if (const auto disease = Commands.Selected()) {
            // Example: a stored 2.5 places the slider at 2500, and TakeSliderExponent reads back
            // 2.5 and shows "2.500"; a stored 12 comes back as 10. With no disease selected, none
            // of this runs.
            PlaceSlider(SliderPosition(disease->ImmuneAsymptoticExponent), true);
            TakeSliderExponent();
            Equation->setText(" y = 1 - x");
        }
        break;
    default: break;
    }
}

void DiseaseDefinitionPanel::TypeChosen()
{
    SetUpPreview(TypeList->currentIndex());
    RedrawPicture();
}

void DiseaseDefinitionPanel::SliderMoved()
{
    // Example: position 1234 gives the exponent 1.234, shown as "1.234".
    TakeSliderExponent();
    RedrawPicture();
}

void DiseaseDefinitionPanel::TakeSliderExponent()
{
    // Reads the slider, so after PlaceSlider, whose blocked signal skips SliderMoved, it must be
    // called directly.
    Exponent = static_cast<float>(ExponentSlider->value()) / SliderScale;
    ExponentLabel->setText(ExponentText(Exponent));
}

void DiseaseDefinitionPanel::PlaceSlider(int position, bool enabled)
{
    // Blocking keeps SliderMoved from overwriting Exponent and redrawing while the slider is
    // placed.
    const QSignalBlocker quiet(ExponentSlider);
    ExponentSlider->setValue(position);
    ExponentSlider->setEnabled(enabled);
}

void DiseaseDefinitionPanel::ClearCurveLabels()
{
    Equation->clear();
    ExponentLabel->clear();
}

// Draws with the preview's own type and exponent, which can differ from the stored disease until
// Apply.
void DiseaseDefinitionPanel::RedrawPicture() { Picture->Show(CurveType, Exponent); }
