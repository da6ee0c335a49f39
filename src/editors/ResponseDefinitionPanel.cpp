/*
 * Builds the response form from three tables of fraction rows and a few fixed controls. Fields
 * binds each control id to a CResponse member, and Commands keeps the response list, its selection
 * and the New, Delete and Apply actions. Choosing a response loads its values into the form. Apply
 * checks the typed values against their limits, writes them through Commands and tells the host
 * the responses changed. Each change of alert trigger, and each load, switches the alert fractions
 * on or off.
 */
#include "ResponseDefinitionPanel.h"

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
#include <QVBoxLayout>
#include <array>

#include "DefinitionColumn.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "OutbraxDoc.h"
#include "ResponseEditorIds.h"
#include "UserDialogs.h"

namespace Id = ResponseEditorIds;
namespace Limits = FieldLimits::Response;

using FormControls::Note;

namespace {

using Clearing = CFormFields<CResponse>::Clearing;

// A fraction's control, its field, its label and its field's limits.
struct FractionRow {
    int Id;
    float CResponse::*Field;
    const char* Label;
    const CFieldLimit* Limit;
};

// The four infectious stages, as the alert and the detection count them.
constexpr std::array<FractionRow, 4> AlertFractions{{
    {Id::IncubationAlertFraction, &CResponse::IncubationAlertDetectFraction, "Incubation", &Limits::AlertFractions[0]},
    {Id::ProdromalAlertFraction, &CResponse::ProdromalAlertDetectFraction, "Prodromal", &Limits::AlertFractions[1]},
    {Id::ManifestationAlertFraction, &CResponse::ManifestationAlertDetectFraction, "Manifestation",
     &Limits::AlertFractions[2]},
    {Id::ChronicAlertFraction, &CResponse::ChronicAlertDetectFraction, "Chronic", &Limits::AlertFractions[3]},
}};

// Rows follow the alert table's stage order, and each row's index into Limits::DetectFractions
// matches its place here.
constexpr std::array<FractionRow, 4> DetectFractions{{
    {Id::IncubationDetectFraction, &CResponse::IncubationDetectInfectFraction, "Incubation",
     &Limits::DetectFractions[0]},
    {Id::ProdromalDetectFraction, &CResponse::ProdromalDetectInfectFraction, "Prodromal", &Limits::DetectFractions[1]},
    {Id::ManifestationDetectFraction, &CResponse::ManifestationDetectInfectFraction, "Manifestation",
     &Limits::DetectFractions[2]},
    {Id::ChronicDetectFraction, &CResponse::ChronicDetectInfectFraction, "Chronic", &Limits::DetectFractions[3]},
}};

// Eight contact routes. Each takes the Mitigations limit at its own position, and the grid lays
// them out in this order.
constexpr std::array<FractionRow, 8> ContactFractions{{
    {Id::BloodStick, &CResponse::ContactBloodStickFraction, "Blood (stick/needle)", &Limits::Mitigations[0]},
    {Id::BloodOralMucosal, &CResponse::ContactBloodOralMucosalFraction, "Blood (Blood-oral/mucosal)",
     &Limits::Mitigations[1]},
    {Id::Sex, &CResponse::ContactSexFraction, "Sex", &Limits::Mitigations[2]},
    {Id::Skin, &CResponse::ContactSkinFraction, "Skin", &Limits::Mitigations[3]},
    {Id::CloseAirborne, &CResponse::ContactCloseAirborneFraction, "Close Airborne", &Limits::Mitigations[4]},
    {Id::CasualAirborne, &CResponse::ContactCasualAirborneFraction, "Casual Airborne", &Limits::Mitigations[5]},
    {Id::SurfaceHandMucosa, &CResponse::ContactSurfaceHandMucosaFraction, "Surface-Hand-Mucosa",
     &Limits::Mitigations[6]},
    {Id::Food, &CResponse::ContactFoodFraction, "Food Contact", &Limits::Mitigations[7]},
}};

// The entries of the two drop-down lists; the record stores the position.
const QStringList& AlertTriggers()
{
    // The stored value is the position in this list, and positions 1 and 3 are also named by the
    // trigger constants below. Reordering the list would change both.
    static const QStringList triggers{"None", "Symptoms", "Fatalities Appearance", "Advanced instruments "};
    return triggers;
}

const QStringList& DetectionMethods()
{
    static const QStringList methods{"None", "Symptoms", "Instrumentation"};
    return methods;
}

// The triggers that weigh a case by the detected fraction of its stage.
constexpr int SymptomsTrigger = 1;
// Only positions 1 ("Symptoms") and 3 enable the alert fractions; 0 and 2 leave them off.
constexpr int InstrumentsTrigger = 3;

// Room for whole numbers of days and for fractions with six decimals.
constexpr int CountDigits = 5;
// Eight characters fit a value such as 0.123456: the leading digit, the point and six decimals.
constexpr int FractionDigits = 8;

// The fractions in their order, so many to a line, from the grid's row first.
template <std::size_t N>
void AddFractionGrid(QGridLayout* grid, QWidget* parent, const std::array<FractionRow, N>& rows, int perLine,
                     int first = 0)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Entry i goes to row first + i / perLine, its label to column (i % perLine) * 2 and its
        // edit one column to the right. For the contacts, with perLine 2 and first 1, entry 5
        // lands in row 3 with its label in column 2 and its edit in column 3; the eight entries
        // fill rows 1 to 4.
        const int row = first + static_cast<int>(i) / perLine;
        const int column = static_cast<int>(i) % perLine * 2;
        grid->addWidget(new QLabel(rows[i].Label, parent), row, column);
        grid->addWidget(FormControls::NumberEdit(parent, rows[i].Id, FractionDigits), row, column + 1);
    }
}

QGroupBox* PhaseGroup(QWidget* parent, const std::array<FractionRow, 4>& rows, int perLine)
{
    QGroupBox* group = FormControls::Group(parent, "Detected Fraction by phase");
    AddFractionGrid(new QGridLayout(group), group, rows, perLine);
    return group;
}

// A drop-down list that lets its form be narrower than its longest entry.
QComboBox* NarrowDropDown(QWidget* parent, int id)
{
    QComboBox* list = FormControls::DropDown(parent, id);
    // The minimum width is reckoned from ten characters, not from the longest entry.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(10);
    return list;
}

} // namespace

// The list on the left; on the right, from the top, the alert method, the
// detection during an alert and the mitigation after detection.
ResponseDefinitionPanel::ResponseDefinitionPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* right = new QVBoxLayout;
    right->addWidget(BuildAlertGroup());
    right->addWidget(BuildDetectionGroup());
    right->addWidget(BuildMitigationGroup());
    right->addStretch();
    auto* columns = new QHBoxLayout(this);
    columns->addWidget(BuildListColumn());
    // Only the right column takes extra width; the list column keeps the fixed width set in
    // BuildListColumn.
    columns->addLayout(right, 1);
    BindFields();

    // The drop-downs get their entries before the response list is filled, so they already hold
    // them when a response is loaded. EnableAlertFractions runs last so the fractions start in
    // step with the trigger.
    FillLists();
    Commands.Attach(Responses, [this] { LoadSelected(); });
    Commands.FillList();
    EnableAlertFractions();
}

QWidget* ResponseDefinitionPanel::BuildListColumn()
{
    auto* column = new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Responses, Id::Delete, Id::Apply},
                                         "Response", "Delete Response");
    column->setFixedWidth(160);
    NewName = column->NewName();
    Responses = column->Names();
    // The note goes on the column's next free grid row and spans both of its columns.
    column->Grid()->addWidget(Note(column, "An alert allows a specific response process to begin, and be maintained "
                                           "for some period of time. Once alerted, individual infection events can "
                                           "be detected and responded to. "),
                              column->NextRow(), 0, 1, 2);
    QPushButton* create = column->NewButton();
    QPushButton* remove = column->DeleteButton();
    QPushButton* apply = column->ApplyButton();

    // Configurations that name a deleted response keep the name until
    // their editor or the check before a run cleans it.
    connect(create, &QPushButton::clicked, this, [this] { Commands.New(NewName->text()); });
    connect(remove, &QPushButton::clicked, this, [this] { Commands.Delete(); });
    connect(apply, &QPushButton::clicked, this, &ResponseDefinitionPanel::ApplyResponse);
    // Each change of selection reloads the form from the chosen response, or clears it when none
    // is chosen.
    connect(Responses, &QListWidget::itemSelectionChanged, this, &ResponseDefinitionPanel::LoadSelected);
    return column;
}

QGroupBox* ResponseDefinitionPanel::BuildAlertGroup()
{
    QGroupBox* group = FormControls::Group(this, "Alert Method ");
    AlertTrigger = NarrowDropDown(group, Id::AlertTrigger);
    auto* fields = new QFormLayout;
    // In a narrow window the values go under their long labels.
    fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fields->addRow("Alert Trigger", AlertTrigger);
    fields->addRow("Length of Alert period in days", FormControls::NumberEdit(group, Id::AlertPeriodDays, CountDigits));
    fields->addRow("Number of Occurrences to trigger alert event",
                   FormControls::NumberEdit(group, Id::AlertOccurrences, CountDigits));
    fields->addRow("Probability of noticing alert trigger event",
                   FormControls::NumberEdit(group, Id::AlertDetectProbability, FractionDigits));
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(Note(group, "Unless fatal, notice probability is multiplied by detected fraction before adding "
                                "event to alert trigger count"));
    left->addStretch();

    auto* right = new QVBoxLayout;
    // The alert fractions stand one to a line; the detection fractions, two to a line.
    right->addWidget(PhaseGroup(group, AlertFractions, 1));
    right->addWidget(Note(group, "Applies to symptoms and instruments"));
    right->addStretch();

    auto* layout = new QHBoxLayout(group);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Changing the trigger by hand enables or disables the alert fractions at once, before any
    // Apply.
    connect(AlertTrigger, &QComboBox::currentIndexChanged, this, &ResponseDefinitionPanel::EnableAlertFractions);
    return group;
}

QGroupBox* ResponseDefinitionPanel::BuildDetectionGroup()
{
    QGroupBox* group = FormControls::Group(this, "Post Alert Detection Method");
    DetectionMethod = NarrowDropDown(group, Id::DetectionMethod);
    auto* method = new QFormLayout;
    method->addRow("Method", DetectionMethod);
    auto* left = new QVBoxLayout;
    left->addLayout(method);
    left->addWidget(Note(group, "Based on ability to detect, after an alert trigger event, mitigation can occur"));
    left->addStretch();

    auto* layout = new QHBoxLayout(group);
    layout->addLayout(left, 1);
    layout->addWidget(PhaseGroup(group, DetectFractions, 2));
    return group;
}

QGroupBox* ResponseDefinitionPanel::BuildMitigationGroup()
{
    QGroupBox* group = FormControls::Group(this, "Mitigation by contact type  ");
    auto* layout = new QGridLayout(group);
    layout->addWidget(Note(group, "Enter fraction of infectivity after detection for contact types."), 0, 0, 1, 4);
    // Row 0 holds the heading note, the eight fractions take rows 1 to 4, and the closing note
    // uses row 5. Starting the fractions at another row would overlap one of the notes.
    AddFractionGrid(layout, group, ContactFractions, 2, 1);
    layout->addWidget(Note(group, "Multiplying the detection rate for each phase by fractional infectivity gives "
                                  "modifier for disease contact."),
                      5, 0, 1, 4);
    return group;
}

// When no response is found the lists lose their choice and the texts
// keep what they hold.
void ResponseDefinitionPanel::BindFields()
{
    // ListPosition stores the drop-down's position as the record's value, so the order of
    // AlertTriggers and DetectionMethods is what the record means.
    Fields.ListPosition(Id::AlertTrigger, &CResponse::eAlertType)
        .ListPosition(Id::DetectionMethod, &CResponse::eDetectionType)
        .Integer(Id::AlertPeriodDays, &CResponse::AlertPeriodDays, Limits::AlertPeriodDays, Clearing::Kept)
        .Integer(Id::AlertOccurrences, &CResponse::AlertOccurrences, Limits::AlertOccurrences, Clearing::Kept)
        .Real(Id::AlertDetectProbability, &CResponse::AlertDetectProbability, Limits::AlertDetectProbability,
              Clearing::Kept);
    // All sixteen fractions from the three tables are bound the same way, each with the limit its
    // row points to.
    const auto fraction = [this](const FractionRow& row) {
        Fields.Real(row.Id, row.Field, *row.Limit, Clearing::Kept);
    };
    for (const FractionRow& row : AlertFractions) fraction(row);
    for (const FractionRow& row : DetectFractions) fraction(row);
    for (const FractionRow& row : ContactFractions) fraction(row);
}

void ResponseDefinitionPanel::FillLists()
{
    FormControls::Refill(AlertTrigger, AlertTriggers());
    FormControls::Refill(DetectionMethod, DetectionMethods());
}

void ResponseDefinitionPanel::ReloadAll() { Commands.Reload(); }

void ResponseDefinitionPanel::LoadSelected()
{
    if (const auto response = Commands.Selected()) {
        Fields.Load(*response);
    } else {
        FillLists();
        Fields.Clear();
    }
    // Both branches end here, so the enabled fractions follow the trigger just loaded or cleared.
    EnableAlertFractions();
}

void ResponseDefinitionPanel::EnableAlertFractions()
{
    const int trigger = AlertTrigger->currentIndex();
    // Position 1 or 3 enables the four alert fractions. Position 0 or 2, or -1 when the list has
    // no choice, disables them.
    const bool byStage = trigger == SymptomsTrigger || trigger == InstrumentsTrigger;
    // Each edit is found again by its id, since the rows hold only ids.
    for (const FractionRow& row : AlertFractions) FormControls::Find<QLineEdit>(this, row.Id)->setEnabled(byStage);
}

// Writes the form into the selected response and shows what was stored;
// the configuration editor shows some of it, so it reloads.
void ResponseDefinitionPanel::ApplyResponse()
{
    // Limits are checked only when a response is selected, and a refusal stops Apply before
    // anything is written. With no response selected, Commands.Apply alone decides what happens.
    if (Commands.Selected() && !Accepts(Fields.FirstRefusal())) return;
    if (!Commands.Apply([this](CResponse& response) { Fields.Apply(response); })) return;
    // The other editors are told only when Commands.Apply reports that it wrote.
    Host.DefinitionsChanged(DefinitionKind::Responses);
}
