/*
 * Builds the group editor in three columns: the name list with its buttons, the general fields
 * with the running total, and the per-route susceptibilities. BindFields ties those controls to
 * CGroup through Fields, so it must run after the controls exist, because Find asserts that each
 * one does. A selection change loads the selected group or clears the fields. Apply judges every
 * bound field before writing any of them. ShowTotal sums the population fractions of every group
 * in the model.
 */
#include "GroupDefinitionPanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "ContactType.h"
#include "DefinitionColumn.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "GroupEditorIds.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace Id = GroupEditorIds;
namespace Limits = FieldLimits::Group;

namespace {

// One per-route susceptibility: its control, its route and its label.
struct ContactRow {
    // The id of the route's edit.
    int Id;
    // The route passed to ContactSusceptibility.Get and Set.
    int Type;
    // The text shown beside the edit.
    const char* Label;
};

// BuildContactGroup makes one edit per row and BindFields one binding per row, both in this order.
constexpr std::array<ContactRow, 8> ContactRows{{
    {Id::BloodStickNeedle, ContactType::BloodStick, "Blood Needle Stick"},
    {Id::BloodOralMucosal, ContactType::BloodOralMucosal, "Blood - Oral/Mucosal"},
    {Id::Sex, ContactType::Sex, "Sex"},
    {Id::Skin, ContactType::Skin, "Skin"},
    {Id::CloseAirborne, ContactType::CloseAirborne, "Airborne, close contact"},
    {Id::CasualAirborne, ContactType::CasualAirborne, "Airborne, casual contact"},
    {Id::SurfaceHandMucosa, ContactType::SurfaceHandMucosa, "Surface to Hand to Mucosa"},
    {Id::Food, ContactType::Food, "Food"},
}};

// The default fraction is refused above 1 with a beep; the old value stays.
void SetFractionOrBeep(CGroup& group, float fraction)
{
    // Used as the setter of the population fraction binding, so Fields.Apply beeps here instead of
    // storing a refused value.
    if (!group.SetPopulationFraction(fraction)) CUserDialogs::Current().Beep();
}

} // namespace

GroupDefinitionPanel::GroupDefinitionPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildListColumn(), 1);
    layout->addWidget(BuildGeneralColumn(), 1);
    layout->addWidget(BuildContactGroup(), 2);
    BindFields();

    Commands.Attach(Groups, [this] { LoadSelectedGroup(); });
    // The list is filled after the fields are bound, so a selection made while filling can already
    // load into them.
    Commands.FillList();
    // The total is shown even before any group is selected.
    ShowTotal();
}

QWidget* GroupDefinitionPanel::BuildListColumn()
{
    auto* column = new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Groups, Id::Delete, Id::Apply}, "Group",
                                         "Delete Group");
    NewName = column->NewName();
    Groups = column->Names();

    // New and Delete both act on the name typed in the NewName line, not on the list's selection.
    connect(column->NewButton(), &QPushButton::clicked, this, [this] { Commands.New(NewName->text()); });
    connect(column->DeleteButton(), &QPushButton::clicked, this, [this] { Commands.Delete(NewName->text()); });
    connect(column->ApplyButton(), &QPushButton::clicked, this, &GroupDefinitionPanel::ApplyGroup);
    connect(Groups, &QListWidget::itemSelectionChanged, this, &GroupDefinitionPanel::LoadSelectedGroup);
    return column;
}

QWidget* GroupDefinitionPanel::BuildGeneralColumn()
{
    struct Row {
        int Id;
        const char* Label;
    };
    static const std::array<Row, 5> rows{{
        {Id::Description, "Description"},
        {Id::PopulationFraction, "Default Population Fraction"},
        {Id::Susceptibility, "Default Susceptibility"},
        {Id::RemovalRate, "Normal Yearly Removal Rate "},
        {Id::AdditionRate, "Normal Yearly Addition Rate"},
    }};
    auto* group = FormControls::Group(this, "General");
    auto* fields = new QVBoxLayout(group);
    for (const Row& row : rows) {
        fields->addWidget(new QLabel(row.Label, group));
        // The edit is named from its id so BindFields can find it.
        fields->addWidget(FormControls::Edit(group, row.Id));
    }

    // The total covers every group, so it stands apart from the one shown.
    auto* column = new QWidget(this);
    // Total is not bound in Fields, so Load, Clear and Apply leave it alone; only ShowTotal writes
    // it.
    Total = FormControls::Edit(column, Id::Total);
    Total->setReadOnly(true);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addStretch(1);
    layout->addWidget(new QLabel("Total of population fractions:", column));
    layout->addWidget(Total);
    return column;
}

QWidget* GroupDefinitionPanel::BuildContactGroup()
{
    auto* group = FormControls::Group(this, "Susceptibility by Contacts");
    auto* layout = new QFormLayout(group);
    auto* note = new QLabel("Susceptibility is the fraction of normal susceptibility which this group has. It can "
                            "exceed a value of 1.0.  Unless checked, Default Susceptibility above will be used for "
                            "all.",
                            group);
    note->setWordWrap(true);
    layout->addRow(note);
    layout->addRow(FormControls::CheckBox(group, Id::UseContacts, "Use contacts"));
    for (const ContactRow& row : ContactRows) layout->addRow(row.Label, FormControls::Edit(group, row.Id));
    return group;
}

void GroupDefinitionPanel::BindFields()
{
    // The binding order sets FirstRefusal's order, so the first bad field in form order is the one
    // reported: description, fraction, susceptibility, rates, then the routes.
    Fields.Text(Id::Description, &CGroup::GroupDescription)
        .Real(
            Id::PopulationFraction, [](const CGroup& g) { return g.GetPopulationFraction(); }, SetFractionOrBeep,
            Limits::PopulationFraction)
        .Real(Id::Susceptibility, &CGroup::Susceptibility, Limits::Susceptibility)
        .Real(Id::RemovalRate, &CGroup::RemovalRate, Limits::RemovalRate)
        .Real(Id::AdditionRate, &CGroup::AdditionRate, Limits::AdditionRate)
        .Check(Id::UseContacts, &CGroup::UseContacts);
    for (const ContactRow& row : ContactRows) {
        // The route is copied so each pair of accessors keeps its own route.
        const int type = row.Type;
        Fields.Real(
            row.Id, [type](const CGroup& g) { return g.ContactSusceptibility.Get(type); },
            [type](CGroup& g, float value) { g.ContactSusceptibility.Set(type, value); },
            Limits::Contacts[static_cast<std::size_t>(type - ContactType::First)]);
    }
}

void GroupDefinitionPanel::ReloadAll() { Commands.Reload(); }

void GroupDefinitionPanel::LoadSelectedGroup()
{
    if (const auto group = Commands.Selected())
        Fields.Load(*group);
    else
        Fields.Clear();
    // The total is recomputed on every selection change, since it covers every group.
    ShowTotal();
}

void GroupDefinitionPanel::ShowTotal()
{
    float total = 0.0f;
    if (const COutbraxDoc* doc = Host.Model()) {
        // With no model loaded the total stays 0.
        for (const auto& group : doc->Groups) total += group->GetPopulationFraction();
    }
    // A total above 1 beeps but is still shown.
    if (total > 1.0f) CUserDialogs::Current().Beep();
    Total->setText(FormControls::RealText(total));
}

void GroupDefinitionPanel::ApplyGroup()
{
    // Fields are judged only when a group is selected; when Accepts turns down the first refusal,
    // nothing is applied.
    if (Commands.Selected() && !Accepts(Fields.FirstRefusal())) return;
    // Every bound field is written into the group. The judging above means that, with a group
    // selected, either all of them are applied or none is.
    Commands.Apply([this](CGroup& group) { Fields.Apply(group); });
}
