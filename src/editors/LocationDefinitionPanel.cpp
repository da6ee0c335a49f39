/*
 * Builds the location editor's form and moves data between it and the selected location. The
 * form's parts are bound to a CLocation in BindFields, so Fields loads, clears, checks and applies
 * them together, while Commands keeps the location list and selection and sends every change
 * through the host. Contact rows are turned into a bit set of routes by XlateContactFrom, and
 * their frequencies are then reordered to follow those routes. The skew K is kept in Skew apart
 * from the slider, because the slider holds only K x 1000 within its range; the formula label and
 * the picture are redrawn from Skew.
 */
#include "LocationDefinitionPanel.h"

#include <QComboBox>
#include <QFontMetrics>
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
#include <algorithm>

#include "ContactDistributionPicture.h"
#include "ContactType.h"
#include "DefinitionColumn.h"
#include "EditorLists.h"
#include "FieldLimits.h"
#include "FormControls.h"
#include "LocationEditorIds.h"
#include "OutbraxDoc.h"
#include "UserDialogs.h"

namespace Id = LocationEditorIds;
namespace Limits = FieldLimits::Location;
using namespace FormControls;

namespace {

// The entries of each contact row: an entry's position is its ContactType.
const QStringList ContactTexts{"None",
                               "Blood Needle Stick",
                               "Blood - Oral/Mucosal",
                               "Sex",
                               "Skin",
                               "Airborne, close contact",
                               "Airborne, casual",
                               "Surface to Hand to Mucosa",
                               "Food",
                               "All"};

// The slider shows K x 1000.
constexpr int SkewSliderMinimum = 8;
// With the scale of 1000 the slider covers K from 0.008 to 9.000.
constexpr int SkewSliderMaximum = 9000;
constexpr float SkewSliderScale = 1000.0f;

// Shown only until UpdateFormula first runs; it too has a single "x", which PlaceSquares relies
// on.
const QString FormulaBeforeFirstUpdate = "y = 0.000  /  ( 0.000    +  x      ) ";

const QString FrequencyNote = "Frequency is number of contacts per cycle time between people at location. Cycles per "
                              "day is set in configuration window.  Model will compensate for disease progression "
                              "with a mobility factor.";

// K x 1000 truncated, held to the slider's range.
int SkewSliderPosition(float skew)
{
    const float scaled = skew * SkewSliderScale;
    // Written as a negated comparison so that a NaN skew also falls to the minimum. Examples: K
    // 3.0 gives 3000, K 0.005 gives 5 and is raised to 8, and K 12 gives 12000 and is held to
    // 9000.
    if (!(scaled >= SkewSliderMinimum)) return SkewSliderMinimum;
    if (scaled >= SkewSliderMaximum) return SkewSliderMaximum;
    return static_cast<int>(scaled);
}

QString SkewText(float skew) { return QString::asprintf("%.3f", static_cast<double>(skew)); }

// Each route of the slots of bits gets the frequency typed in the first
// row that chose that route ("All" included); empty slots get 0. So
// frequencies follow their routes into bit order.
std::array<int, CLocation::ContactSlots> RouteFrequencies(const std::array<int, CLocation::ContactSlots>& rowTypes,
                                                          const std::array<int, CLocation::ContactSlots>& typed,
                                                          int bits)
{
    // The slot types come from the bit set, not from the rows, so their order can differ from the
    // order in which the rows were filled.
    const std::array<int, CLocation::ContactSlots> slots = CLocation::ContactSlotTypes(bits);
    std::array<int, CLocation::ContactSlots> frequencies{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] == ContactType::None) continue;
        // Only the first row that chose a route supplies its frequency; a later row with the same
        // route is ignored.
        const auto row = std::find(rowTypes.begin(), rowTypes.end(), slots[slot]);
        // A route that no row chose is left at 0.
        if (row != rowTypes.end()) frequencies[slot] = typed[static_cast<std::size_t>(row - rowTypes.begin())];
    }
    return frequencies;
}

} // namespace

LocationDefinitionPanel::LocationDefinitionPanel(CEditorHost& host, QWidget* parent) : CEditorPanel(host, parent)
{
    // The three columns share the width in the ratio 2 : 3 : 6, and the draw-groups and
    // distribution boxes take any spare height in their columns.
    auto* middle = new QVBoxLayout;
    middle->addWidget(BuildGeneralGroup());
    middle->addWidget(BuildDrawGroup(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildContactGroup());
    right->addWidget(BuildDistributionGroup(), 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildLocationColumn(), 2);
    layout->addLayout(middle, 3);
    layout->addLayout(right, 6);
    BindFields();

    // No location is loaded at first: K is a new location's, the formula
    // keeps its text until K first changes.
    FillGroupsList();
    // Attach comes before FillList so that the selection change FillList may cause already reaches
    // LoadForm.
    Commands.Attach(LocationList, [this] { LoadForm(); });
    Commands.FillList();
    // The slider is moved with its signal blocked, so Skew stays 3.0 and the formula keeps its
    // first text while the picture already shows K = 3.
    MoveSkewSlider(SkewSliderPosition(Skew));
    Picture->SetSkew(Skew);
}

QWidget* LocationDefinitionPanel::BuildLocationColumn()
{
    auto* column = new CDefinitionColumn(this, {0, Id::NewName, Id::New, Id::Locations, Id::Delete, Id::Apply},
                                         "Location", "Delete Location");
    NewName = column->NewName();
    LocationList = column->Names();
    QPushButton* create = column->NewButton();
    QPushButton* remove = column->DeleteButton();
    QPushButton* apply = column->ApplyButton();

    connect(create, &QPushButton::clicked, this, &LocationDefinitionPanel::NewLocation);
    // Delete is given the typed name, not the selected item.
    connect(remove, &QPushButton::clicked, this, [this] { Commands.Delete(NewName->text()); });
    connect(apply, &QPushButton::clicked, this, &LocationDefinitionPanel::ApplyLocation);
    connect(LocationList, &QListWidget::itemSelectionChanged, this, &LocationDefinitionPanel::LoadForm);
    return column;
}

QGroupBox* LocationDefinitionPanel::BuildGeneralGroup()
{
    QGroupBox* group = Group(this, "General");
    CellCount = Edit(group, Id::CellCount);
    HumansAverage = Edit(group, Id::HumansAverage);
    HumansMax = Edit(group, Id::HumansMax);

    auto* layout = new QFormLayout(group);
    layout->addRow("Number of cells", CellCount);
    layout->addRow("Humans Ave/cell", HumansAverage);
    layout->addRow("Humans Max/Cell", HumansMax);
    layout->addRow(Note(group, "Random Cell Exchange Fraction"));
    layout->addRow(Edit(group, Id::ExchangeFraction));
    layout->addRow(CheckBox(group, Id::TransportNode, "Inter-Area Transport Node"));
    return group;
}

QGroupBox* LocationDefinitionPanel::BuildDrawGroup()
{
    QGroupBox* group = Group(this, "Draw from Groups");
    GroupPicker = DropDown(group, Id::GroupPicker);
    DrawGroups = NameList(group, Id::DrawGroups);
    QPushButton* remove = Button(group, Id::RemoveDrawGroup, "Remove Group Item ");

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Note(group, "Random Group Draw Fraction"));
    layout->addWidget(Edit(group, Id::DrawFraction));
    layout->addWidget(Note(group, "Select groups to draw from."));
    layout->addWidget(GroupPicker);
    layout->addWidget(Note(group, "Group set to draw from."));
    layout->addWidget(DrawGroups, 1);
    layout->addWidget(remove);

    // Activation fires each time the user picks an entry, even the entry already shown, so that
    // group can be offered again.
    connect(GroupPicker, &QComboBox::activated, this,
            [this](int index) { AddDrawGroup(GroupPicker->itemText(index)); });
    connect(remove, &QPushButton::clicked, this, &LocationDefinitionPanel::RemoveDrawGroup);
    return group;
}

QGroupBox* LocationDefinitionPanel::BuildContactGroup()
{
    QGroupBox* group = Group(this, "Contacts at this location");
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel("Contact Types", group), 0, 0);
    layout->addWidget(new QLabel("Frequency", group), 0, 1);
    for (std::size_t row = 0; row < ContactRows.size(); ++row) {
        // Each row lists every route, so a row's list position is its ContactType.
        ContactRows[row] = DropDown(group, Id::ContactRows[row], ContactTexts);
        Frequencies[row] = Edit(group, Id::Frequencies[row]);
        Frequencies[row]->setMaximumWidth(70);
        layout->addWidget(ContactRows[row], static_cast<int>(row) + 1, 0);
        layout->addWidget(Frequencies[row], static_cast<int>(row) + 1, 1);
    }
    QLabel* note = Note(group, FrequencyNote);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The note fills the third column next to every row.
    layout->addWidget(note, 0, 2, static_cast<int>(ContactRows.size()) + 1, 1);
    layout->setColumnStretch(0, 4);
    layout->setColumnStretch(2, 3);
    return group;
}

QGroupBox* LocationDefinitionPanel::BuildDistributionGroup()
{
    QGroupBox* group = Group(this, "Contact Distribution");
    Picture = new CContactDistributionPicture(group);
    Picture->setObjectName(Ids::Name(Id::Picture));
    Picture->setMinimumSize(120, 60);
    // The slider works in K x 1000 steps between the minimum and maximum above.
    SkewSlider = Slider(group, Id::Skew, SkewSliderMinimum, SkewSliderMaximum);

    // The marks of the proportion of the population under the picture.
    auto* marks = new QHBoxLayout;
    marks->addWidget(new QLabel("0", group));
    marks->addStretch(1);
    marks->addWidget(new QLabel("0.5", group));
    marks->addStretch(1);
    marks->addWidget(new QLabel("1", group));

    auto* skew = new QHBoxLayout;
    skew->addWidget(new QLabel("K =", group));
    skew->addWidget(SkewSlider, 1);

    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel("Cauchy Function", group));
    texts->addWidget(BuildFormula());
    texts->addWidget(new QLabel("Where K = distribution skew value. ", group));
    texts->addWidget(new QLabel("x = human's queue position", group));
    texts->addWidget(new QLabel("y = fraction of contact frequency", group));
    texts->addStretch(1);

    auto* layout = new QGridLayout(group);
    layout->addWidget(Picture, 0, 0);
    layout->addLayout(marks, 1, 0);
    layout->addLayout(texts, 0, 1, 2, 1);
    layout->addLayout(skew, 2, 0, 1, 2);
    layout->addWidget(Note(group, "Y axis: fraction of contact frequency for population proportion."), 3, 0, 1, 2);
    layout->addWidget(Note(group, "X axis: proportion of population to have contact frequency of Y axis"), 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);

    connect(SkewSlider, &QSlider::valueChanged, this, &LocationDefinitionPanel::SkewSliderMoved);
    return group;
}

// The formula with its three squares as small "2"s raised after each K and after x.
QWidget* LocationDefinitionPanel::BuildFormula()
{
    auto* formula = new QWidget(this);
    Formula = Label(formula, Id::Formula, FormulaBeforeFirstUpdate);
    QFont small = Formula->font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    for (std::size_t i = 0; i < Squares.size(); ++i) {
        Squares[i] = Label(formula, Id::Squares[i], "2");
        Squares[i]->setFont(small);
    }
    // The formula sits half a square's height below the top so that the squares, placed at row 0,
    // appear raised.
    const int raise = Squares[0]->sizeHint().height() / 2;
    Formula->move(0, raise);
    formula->setMinimumHeight(Formula->sizeHint().height() + raise);
    PlaceSquares();
    return formula;
}

void LocationDefinitionPanel::BindFields()
{
    // Each Custom takes a loader, an applier, then optionally a clearer and a check that returns
    // the first refusal.
    Fields.Check(Id::TransportNode, &CLocation::InterAreaTransport, CFormFields<CLocation>::Kept)
        .Custom(
            [this](const CLocation& location) {
                CellCount->setText(IntegerText(location.CellCount()));
                HumansAverage->setText(IntegerText(location.HumansAveragePerCell()));
                HumansMax->setText(IntegerText(location.HumansMaxPerCell()));
            },
            [this](CLocation& location) { ApplyCells(location); },
            [this] {
                CellCount->clear();
                HumansAverage->clear();
                HumansMax->clear();
            },
            [this] {
                // The cell count is checked first; average and maximum humans are then checked as
                // a pair.
                if (auto refusal = CFieldRefusal::Of(CellCount, Limits::CellCount)) return refusal;
                return CFieldRefusal::OfOrder(HumansAverage, Limits::HumansAverage, HumansMax, Limits::HumansMax);
            })
        .Real(Id::ExchangeFraction, &CLocation::RandomExchangeCellFraction, Limits::ExchangeFraction)
        .Real(Id::DrawFraction, &CLocation::RandomGroupDrawFraction, Limits::DrawFraction)
        .Custom(
            [this](const CLocation& location) {
                QStringList names;
                for (const GroupsToDrawFromItem& entry : location.GroupsToDrawFrom)
                    names.append(QString::fromStdString(entry.Name()));
                EditorLists::FillNameList(DrawGroups, names);
            },
            [](CLocation&) {})
        .Custom([this](const CLocation& location) { LoadContacts(location); },
                [this](CLocation& location) { ApplyContacts(location); }, [this] { ClearContacts(); },
                // The frequency of a row without a contact type is not used.
                [this]() -> std::optional<CFieldRefusal> {
                    for (std::size_t row = 0; row < ContactRows.size(); ++row) {
                        // "<= None" also skips a row with no entry chosen (position -1).
                        if (ContactRows[row]->currentIndex() <= ContactType::None) continue;
                        if (auto refusal = CFieldRefusal::Of(Frequencies[row], Limits::Frequencies[row]))
                            return refusal;
                    }
                    return std::nullopt;
                })
        .Custom([this](const CLocation& location) { ShowSkew(location.Cauchy_K_Skew); },
                [this](CLocation& location) { location.Cauchy_K_Skew = Skew; },
                // K stays as it was; only the slider goes back to its start.
                [this] { MoveSkewSlider(SkewSliderMinimum); });
}

void LocationDefinitionPanel::ReloadDefinitions(DefinitionKind kind)
{
    // Only a change of groups matters here, as they fill the group picker.
    if (kind == DefinitionKind::Groups) FillGroupsList();
}

void LocationDefinitionPanel::ReloadAll()
{
    FillGroupsList();
    Commands.Reload();
}

void LocationDefinitionPanel::FillGroupsList()
{
    const COutbraxDoc* doc = Host.Model();
    // Without a model the picker is emptied and the user is told, instead of keeping the previous
    // model's group names.
    if (!doc) {
        GroupPicker->clear();
        CUserDialogs::Current().Tell(
            this, "No model is open, unable to load groups list for setting \"Random Draw From Factor\"");
        return;
    }
    EditorLists::FillPicker(GroupPicker, EditorLists::NamesOf(doc->Groups));
}

void LocationDefinitionPanel::LoadForm()
{
    if (const auto location = Commands.Selected()) {
        // When nothing is selected the form is cleared, which leaves Skew at its last value, so
        // the picture below keeps showing the last K.
        Fields.Load(*location);
    } else {
        Fields.Clear();
        FillGroupsList();
    }
    Picture->SetSkew(Skew);
}

void LocationDefinitionPanel::ApplyCells(CLocation& location)
{
    // The flag is read from the location, not from the check box; the count is set back to 1 in
    // the form before the texts are applied.
    if (location.InterAreaTransport && IntegerOf(CellCount->text()) > 1) {
        CUserDialogs::Current().Tell(
            this, "Transport flagged location must not have more than one cell. Cell count reset to 1. ");
        CellCount->setText("1");
    }
    location.SetCells(IntegerOf(CellCount->text()), IntegerOf(HumansAverage->text()), IntegerOf(HumansMax->text()));
}

void LocationDefinitionPanel::LoadContacts(const CLocation& location)
{
    // Row n shows the type in slot n of the bit set, so rows come back in slot order, not in the
    // order they were typed.
    const std::array<int, CLocation::ContactSlots> slots = CLocation::ContactSlotTypes(location.ContactsBitValues);
    for (std::size_t row = 0; row < ContactRows.size(); ++row) {
        ChoosePosition(ContactRows[row], slots[row]);
        Frequencies[row]->setText(IntegerText(location.ContactFrequency[row]));
    }
}

void LocationDefinitionPanel::ApplyContacts(CLocation& location)
{
    std::array<int, CLocation::ContactSlots> rowTypes{};
    std::array<int, CLocation::ContactSlots> typed{};
    int bits = 0;
    for (std::size_t row = 0; row < ContactRows.size(); ++row) {
        rowTypes[row] = ContactRows[row]->currentIndex();
        typed[row] = IntegerOf(Frequencies[row]->text());
        // The set is built row by row, so a row choosing "All" makes every later row add nothing.
        bits = XlateContactFrom(rowTypes[row], bits);
    }
    location.ContactsBitValues = bits;
    // Example: if two rows both choose Sex with 4 and 9, the Sex slot gets 4.
    location.ContactFrequency = RouteFrequencies(rowTypes, typed, bits);
}

void LocationDefinitionPanel::ClearContacts()
{
    for (std::size_t row = 0; row < ContactRows.size(); ++row) {
        // Position -1 leaves the row with no route chosen.
        ChoosePosition(ContactRows[row], -1);
        Frequencies[row]->clear();
    }
}

int LocationDefinitionPanel::XlateContactFrom(int position, int bits)
{
    CUserDialogs& dialogs = CUserDialogs::Current();
    // A position outside None to All leaves the set unchanged, after telling the user.
    if (position < ContactType::None || position > ContactType::All) {
        dialogs.Tell(this, "Unknown Contact type. LocationDefinitionPanel::XlateContactFrom");
        return bits;
    }
    if (position == ContactType::None) return bits;
    // "All" stands for every route at once; no later row adds to it or takes from it.
    if (position == ContactType::All || bits == ContactType::AllBits) return ContactType::AllBits;

    // Casual airborne contact implies close airborne contact, so a set holds at most casual.
    const int close = ContactType::Bit(ContactType::CloseAirborne);
    const int casual = ContactType::Bit(ContactType::CasualAirborne);
    const bool airborneClash = (position == ContactType::CloseAirborne && (bits & casual) != 0) ||
                               (position == ContactType::CasualAirborne && (bits & close) != 0);
    if (airborneClash) {
        dialogs.Tell(this, "Casual airborne disallows close because it is already implied. ", DialogIcon::Information);
        // Close airborne after casual is dropped and the set is kept; casual after close takes
        // close's place.
        if (position == ContactType::CloseAirborne) return bits;
        bits &= ~close;
    }
    return bits | ContactType::Bit(position);
}

bool LocationDefinitionPanel::ApplyLocation()
{
    // The form is checked only when a location is selected; a refusal stops the apply and the
    // caller.
    if (Commands.Selected() && !Accepts(Fields.FirstRefusal())) return false;
    if (!Commands.Apply([this](CLocation& location) { Fields.Apply(location); })) return false;
    // The group picker is refilled after every successful apply.
    FillGroupsList();
    return true;
}

// Pending edits of the selected location are applied first; a name already
// in the list (ignoring case) only selects that location.
void LocationDefinitionPanel::NewLocation()
{
    if (!Host.Model() || !Commands.NameGiven(NewName->text())) return;
    // If applying the selected location fails, no new location is made, so its pending edits are
    // not lost.
    if (Commands.Selected() && !ApplyLocation()) return;
    Commands.New(NewName->text());
    FillGroupsList();
}

void LocationDefinitionPanel::AddDrawGroup(const QString& groupName)
{
    const auto location = Commands.Selected();
    // The test uses the stored fraction, not the typed one, so a fraction just typed must be
    // applied before groups can be added; the negated test also refuses NaN.
    if (location && !(location->RandomGroupDrawFraction > 0.0f)) {
        CUserDialogs::Current().Tell(this, "Random Group Draw Fraction must be set to non-zero value to update. ");
    } else if (location && !groupName.isEmpty() && !EditorLists::FindIgnoringCase(DrawGroups, groupName)) {
        const auto group = Host.Model()->Groups.FindByName(groupName.toStdString());
        const QString change = "Add Group " + groupName + " to " + Commands.Named(location->Name);
        // The form is reloaded only if the group exists and the host accepted the change.
        if (group && Host.ChangeModel(change, [&](COutbraxDoc&) { location->AddDrawGroup(group); })) LoadForm();
    }
    FillGroupsList();
}

void LocationDefinitionPanel::RemoveDrawGroup()
{
    const auto location = Commands.Selected();
    const QString groupName = EditorLists::SelectedText(DrawGroups);
    // The name is taken before the test, but nothing happens without both a selected location and
    // a selected draw entry.
    if (!location || DrawGroups->selectedItems().isEmpty()) return;
    const GroupsToDrawFromItem* entry = location->FindDrawGroup(groupName.toStdString());
    const QString change = "Remove Group " + groupName + " from " + Commands.Named(location->Name);
    // If the entry is not found, no change is made but the form is still reloaded; a refused
    // change leaves the form as it is.
    if (entry && !Host.ChangeModel(change, [&](COutbraxDoc&) { location->RemoveDrawGroup(entry); })) return;
    LoadForm();
}

// Shows the skew of a loaded location: the slider at K x 1000 as far as it
// goes, the formula with K itself.
void LocationDefinitionPanel::ShowSkew(float skew)
{
    Skew = skew;
    MoveSkewSlider(SkewSliderPosition(skew));
    UpdateFormula();
}

void LocationDefinitionPanel::MoveSkewSlider(int position)
{
    // Blocking the slider's signal keeps SkewSliderMoved from overwriting Skew with the slider's
    // truncated value: a loaded K of 12 leaves the slider at 9000 but the formula at "12.000".
    const QSignalBlocker quiet(SkewSlider);
    SkewSlider->setValue(position);
}

void LocationDefinitionPanel::SkewSliderMoved(int position)
{
    // Example: position 3000 gives K = 3.0.
    Skew = static_cast<float>(position) / SkewSliderScale;
    UpdateFormula();
    Picture->SetSkew(Skew);
}

void LocationDefinitionPanel::UpdateFormula()
{
    const QString k = SkewText(Skew);
    // With K 3.0 this gives "y = 3.000  /  ( 3.000   +  x    )"; PlaceSquares depends on the blank
    // after each K and on there being only one "x".
    Formula->setText("y = " + k + "  /  ( " + k + "   +  x    )");
    PlaceSquares();
}

// Each square follows its term: the first K ends at the first blank after
// "y = ", the second at the first blank after "( ", and x is the only x.
void LocationDefinitionPanel::PlaceSquares()
{
    const QString text = Formula->text();
    // For "y = 3.000  / ..." the first K starts at index 4 and its end is the blank at index 9.
    const std::array<int, 3> ends{static_cast<int>(text.indexOf(' ', 4)),
                                  static_cast<int>(text.indexOf(' ', text.indexOf("( ") + 2)),
                                  static_cast<int>(text.indexOf('x') + 1)};
    // The label is resized to the new text before its position and width are used.
    Formula->adjustSize();
    const QFontMetrics metrics = Formula->fontMetrics();
    for (std::size_t i = 0; i < Squares.size(); ++i) {
        // Each square starts where the text up to the end of its term ends, measured in the
        // formula's font.
        Squares[i]->move(Formula->x() + metrics.horizontalAdvance(text.left(ends[i])), 0);
        Squares[i]->adjustSize();
    }
    // The formula's widget is made wide enough for the label and the last square, which sits after
    // x.
    Formula->parentWidget()->setMinimumWidth(Formula->width() + Squares.back()->width());
}
