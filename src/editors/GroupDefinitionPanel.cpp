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
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

#include "ContactType.h"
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
    int Id;
    int Type;
    const char* Label;
};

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

    FillGroupList();
    ShowTotal();
}

QWidget* GroupDefinitionPanel::BuildListColumn()
{
    auto* column = new QWidget(this);
    NewName = FormControls::Edit(column, Id::NewName);
    QPushButton* create = FormControls::Button(column, Id::New, "New");
    Groups = FormControls::NameList(column, Id::Groups);
    QPushButton* remove = FormControls::Button(column, Id::Delete, "Delete Group");
    QPushButton* apply = FormControls::Button(column, Id::Apply, "Apply");

    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NewName, 0, 0);
    layout->addWidget(create, 0, 1);
    layout->addWidget(Groups, 1, 0, 1, 2);
    layout->addWidget(remove, 2, 0, 1, 2);
    layout->addWidget(apply, 3, 0, 1, 2);

    connect(create, &QPushButton::clicked, this, &GroupDefinitionPanel::NewGroup);
    connect(remove, &QPushButton::clicked, this, &GroupDefinitionPanel::DeleteGroup);
    connect(apply, &QPushButton::clicked, this, &GroupDefinitionPanel::ApplyGroup);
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
        fields->addWidget(FormControls::Edit(group, row.Id));
    }

    // The total covers every group, so it stands apart from the one shown.
    auto* column = new QWidget(this);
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
    Fields.Text(Id::Description, &CGroup::GroupDescription)
        .Real(
            Id::PopulationFraction, [](const CGroup& g) { return g.GetPopulationFraction(); }, SetFractionOrBeep,
            Limits::PopulationFraction)
        .Real(Id::Susceptibility, &CGroup::Susceptibility, Limits::Susceptibility)
        .Real(Id::RemovalRate, &CGroup::RemovalRate, Limits::RemovalRate)
        .Real(Id::AdditionRate, &CGroup::AdditionRate, Limits::AdditionRate)
        .Check(Id::UseContacts, &CGroup::UseContacts);
    for (const ContactRow& row : ContactRows) {
        const int type = row.Type;
        Fields.Real(
            row.Id, [type](const CGroup& g) { return g.ContactSusceptibility.Get(type); },
            [type](CGroup& g, float value) { g.ContactSusceptibility.Set(type, value); },
            Limits::Contacts[static_cast<std::size_t>(type - ContactType::First)]);
    }
}

void GroupDefinitionPanel::FillGroupList(const QString& selected)
{
    const COutbraxDoc* doc = Host.Model();
    EditorLists::FillNameList(Groups, doc ? EditorLists::NamesOf(doc->Groups) : QStringList(), selected);
}

std::shared_ptr<CGroup> GroupDefinitionPanel::SelectedGroup() const
{
    const COutbraxDoc* doc = Host.Model();
    if (!doc || Groups->selectedItems().isEmpty()) return nullptr;
    return doc->Groups.FindByName(EditorLists::SelectedText(Groups).toStdString());
}

void GroupDefinitionPanel::LoadSelectedGroup()
{
    if (const auto group = SelectedGroup())
        Fields.Load(*group);
    else
        Fields.Clear();
    ShowTotal();
}

void GroupDefinitionPanel::ShowTotal()
{
    float total = 0.0f;
    if (const COutbraxDoc* doc = Host.Model()) {
        for (const auto& group : doc->Groups) total += group->GetPopulationFraction();
    }
    if (total > 1.0f) CUserDialogs::Current().Beep();
    Total->setText(FormControls::RealText(total));
}

void GroupDefinitionPanel::NewGroup()
{
    const QString name = NewName->text();
    if (QListWidgetItem* taken = EditorLists::FindIgnoringCase(Groups, name)) {
        {
            const QSignalBlocker quiet(Groups);
            Groups->setCurrentItem(taken);
        }
        LoadSelectedGroup();
        return;
    }
    const bool added = Host.ChangeModel(
        [&](COutbraxDoc& doc) { doc.Groups.AddTail(std::make_shared<CGroup>(name.toStdString())); });
    if (!added) return;
    FillGroupList(name);
    LoadSelectedGroup();
    Host.DefinitionsChanged(DefinitionKind::Groups);
}

void GroupDefinitionPanel::DeleteGroup()
{
    const COutbraxDoc* doc = Host.Model();
    if (!doc) return;
    std::shared_ptr<CGroup> group;
    if (!doc->Groups.IsEmpty()) {
        group = SelectedGroup();
        if (!group) {
            CUserDialogs::Current().Tell(this, "Selected group not found internally");
            return;
        }
    }
    const bool changed = Host.ChangeModel([&](COutbraxDoc& model) {
        if (group) model.Groups.RemoveRecord(group.get());
    });
    if (!changed) return;
    if (group) FillGroupList(NewName->text());
    LoadSelectedGroup();
    Host.DefinitionsChanged(DefinitionKind::Groups);
}

void GroupDefinitionPanel::ApplyGroup()
{
    const auto group = SelectedGroup();
    if (group && !Accepts(Fields.FirstRefusal())) return;
    const bool changed = Host.ChangeModel([&](COutbraxDoc&) {
        if (group) Fields.Apply(*group);
    });
    if (!changed) return;
    if (group) Fields.Load(*group);
    ShowTotal();
}
