/*
 * Builds one table of reference rows for every control of the nine editor forms. Each row holds
 * the form, control id, label, meaning, unit, limit or accepted values, and model file key. A
 * FormRows helper per form appends the rows, using a few string helpers and shared unit constants
 * for the wording. MakeRows calls the nine form adders in a fixed order. CFieldReference::Rows
 * builds that table once, on first use, and Find, TipOf and Markdown read from it. TipOf joins one
 * row into tooltip text, while Markdown writes the whole table as one section per form.
 */
#include "FieldReference.h"

#include <array>
#include <string_view>

#include "AreaEditorIds.h"
#include "AreaLinksEditorIds.h"
#include "ChartSeries.h"
#include "DiseaseEditorIds.h"
#include "EditorKinds.h"
#include "FieldLimits.h"
#include "GroupEditorIds.h"
#include "LocationEditorIds.h"
#include "MovementCycleEditorIds.h"
#include "ResponseEditorIds.h"
#include "RunConfigurationEditorIds.h"
#include "VectorEditorIds.h"

namespace {

using Row = CFieldReference::Row;

// Units, written once so that the table's unit column stays uniform.
const std::string Days = "days";
const std::string Cycles = "cycles";
const std::string Hosts = "hosts";
const std::string Count = "count";
const std::string Fraction = "fraction 0-1";
const std::string Probability = "probability";
const std::string PerYear = "fraction per year";
const std::string Multiple = "multiple of normal";
const std::string Entry = "list entry";
const std::string Flag = "on/off";
const std::string Text = "text";
const std::string Name = "name";
// TipOf compares a row's unit with Command and Shown by text and leaves out the Unit line when
// they match, so buttons and shown values get no unit in their tooltip; the Markdown table still
// lists it.
const std::string Command = "button";
const std::string Shown = "shown value";

// What a control without a limit takes.
const std::string Checked = "checked or not";
// Checked and OneOfList go into a row's values text, which RangeOf returns only for rows without a
// limit; number rows take their range from the limit instead.
const std::string OneOfList = "one entry of the list";

// "Disease" as a meaning's sentence names it: "disease".
std::string LowerFirst(std::string text)
{
    // Only an ASCII capital first letter is lowered and the rest is kept, so "Incubation period"
    // becomes "incubation period"; an empty text stays empty.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// "a group", "an area".
std::string WithArticle(const std::string& noun)
{
    // Only the first character is checked, and only against lower-case vowels, so callers pass the
    // already lowered noun: "area" gives "an area", "group" gives "a group".
    const bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

// Adds the rows of one form.
class FormRows {
public:
    // Holds a reference to the caller's vector, so a FormRows must not outlive it; every row it
    // adds is stamped with this form number.
    FormRows(std::vector<Row>& rows, int form) : Rows(rows), Form(form) {}

    // A typed number checked by its limit, which gives its label and key;
    // key is given only where the file's key differs from the record's name.
    void Number(int id, const CFieldLimit& limit, std::string meaning, std::string unit, std::string key = {})
    {
        // Row fields go in the order form, id, label, meaning, unit, limit, values, key. A number
        // row always takes its label from the limit and leaves values empty, because RangeOf reads
        // its range from the limit.
        Rows.push_back({Form, id, std::string(limit.Label()), std::move(meaning), std::move(unit), &limit, {},
                        key.empty() ? std::string(limit.Key()) : std::move(key)});
    }

    // Any other control: a list, a box, a text, a button or a shown value.
    void Control(int id, std::string label, std::string meaning, std::string unit = {}, std::string values = {},
                 std::string key = {})
    {
        // Control rows carry no limit, so RangeOf falls back to the values text given here; an
        // empty unit, values or key leaves out the matching tooltip line and gives an empty table
        // cell.
        Rows.push_back({Form, id, std::move(label), std::move(meaning), std::move(unit), nullptr, std::move(values),
                        std::move(key)});
    }

    // The column most forms open with: the name box, "New", the list of the
    // records, the delete button and, where the form has it, "Apply".
    struct Selection {
        // Prompt and Apply are optional: a 0 there means the form has no such control and no row
        // is added, while the other four ids are always added.
        int Prompt;
        int NewName;
        int New;
        int List;
        int Delete;
        int Apply;
    };
    void SelectionColumn(const Selection& ids, const std::string& noun, const std::string& deleteText)
    {
        // Traced for noun "Area": record is "area", the New meaning reads "Creates an area with
        // the name...", the list is labelled "Area list", and the Delete row uses deleteText
        // unchanged as its label.
        const std::string record = LowerFirst(noun);
        if (ids.Prompt)
            Control(ids.Prompt, "Select " + noun + " to modify or enter new name",
                    "Tells how to choose " + WithArticle(record) + " or make a new one.");
        // The name box and the record list both name the key Name, so their tips point at the same
        // file entry.
        Control(ids.NewName, "New name", "The name of the " + record + " that New creates; it must not be used yet.",
                Name, "any text", "Name");
        Control(ids.New, "New", "Creates " + WithArticle(record) + " with the name typed beside the button.", Command);
        Control(ids.List, noun + " list",
                "Every " + record + " of the model; the chosen one is shown in the form and edited by it.", Name,
                OneOfList, "Name");
        Control(ids.Delete, deleteText, "Removes the chosen " + record + " from the model.", Command);
        if (ids.Apply)
            Control(ids.Apply, "Apply",
                    "Writes the form's fields into the chosen " + record +
                        "; nothing is written while a field holds a value outside its range.",
                    Command);
    }

private:
    // Rows pushed here land directly in the vector MakeRows returns.
    std::vector<Row>& Rows;
    int Form;
};

// The eight contact routes in contact-type order, as the meanings name them.
constexpr std::array<std::string_view, 8> Routes{
    "blood needle-stick", "blood to oral or mucosal", "sexual",
    "skin",               "close airborne",           "casual airborne",
    "surface to hand to mucosa", "food",
};

// Routes are indexed by contact type, so every loop that calls this must list its control ids and
// limits in the same order; type must be below 8.
std::string RouteOf(std::size_t type) { return std::string(Routes[type]); }

// The model file's key of the chart series' "Show" box.
std::string SeriesKey(CRunConfiguration::Series series)
{
    // Maps a chart series to the file key of its Show box. A series with no case here gets an
    // empty key, so its tip has no key line and its table cell is empty.
    switch (series) {
    case CRunConfiguration::ShowPopulation: return "ShowPopulation";
    case CRunConfiguration::ShowIncubation: return "ShowIncubation";
    case CRunConfiguration::ShowProdromal: return "ShowProdromal";
    case CRunConfiguration::ShowManifestation: return "ShowManifestation";
    case CRunConfiguration::ShowChronic: return "ShowChronic";
    case CRunConfiguration::ShowImmune: return "ShowImmune";
    case CRunConfiguration::ShowDiseaseDead: return "ShowDiseaseDead";
    case CRunConfiguration::ShowRemoved: return "ShowRemoved";
    default: break;
    }
    return {};
}

void AddDiseaseRows(std::vector<Row>& rows)
{
    namespace Id = DiseaseEditorIds;
    namespace Limits = FieldLimits::Disease;
    // Rows come out in the order of the calls below, which is also their order in the Disease
    // section of the Markdown.
    FormRows form(rows, DiseaseEditor);
    form.SelectionColumn({Id::Prompt, Id::NewName, Id::New, Id::Diseases, Id::Delete, Id::Apply}, "Disease",
                         "Delete Disease");

    // One entry per disease period pairs its five control ids with the limits of its three number
    // fields, so the loop below writes the same five rows for each period.
    struct Stage {
        std::string Name;
        int DaysLow, DaysHigh, Symptoms, Mobility, Infectivity;
        const CFieldLimit *LowLimit, *HighLimit, *InfectivityLimit;
    };
    const std::array<Stage, 4> stages{{
        {"Incubation", Id::IncubationDaysLow, Id::IncubationDaysHigh, Id::IncubationSymptoms, Id::IncubationMobility,
         Id::IncubationInfectivity, &Limits::IncubationDaysLow, &Limits::IncubationDaysHigh,
         &Limits::IncubationInfectivity},
        {"Prodromal", Id::ProdromalDaysLow, Id::ProdromalDaysHigh, Id::ProdromalSymptoms, Id::ProdromalMobility,
         Id::ProdromalInfectivity, &Limits::ProdromalDaysLow, &Limits::ProdromalDaysHigh,
         &Limits::ProdromalInfectivity},
        {"Manifestation", Id::ManifestationDaysLow, Id::ManifestationDaysHigh, Id::ManifestationSymptoms,
         Id::ManifestationMobility, Id::ManifestationInfectivity, &Limits::ManifestationDaysLow,
         &Limits::ManifestationDaysHigh, &Limits::ManifestationInfectivity},
        {"Chronic", Id::ChronicDaysLow, Id::ChronicDaysHigh, Id::ChronicSymptoms, Id::ChronicMobility,
         Id::ChronicInfectivity, &Limits::ChronicDaysLow, &Limits::ChronicDaysHigh, &Limits::ChronicInfectivity},
    }};
    for (const Stage& stage : stages) {
        // For "Incubation" this gives the label stem "Incubation period", the meaning text
        // "incubation period", and file keys such as IndexOfSymptomClarityDuringIncubation and
        // MobilityDuringIncubation.
        const std::string period = stage.Name + " period";
        const std::string lower = LowerFirst(period);
        form.Number(stage.DaysLow, *stage.LowLimit,
                    "Shortest " + lower + "; each infected host's length is drawn between the low and the high days.",
                    Days);
        form.Number(stage.DaysHigh, *stage.HighLimit,
                    "Longest " + lower + "; set it no shorter than the low days.", Days);
        form.Control(stage.Symptoms, period + " Symptoms",
                     "How clearly the symptoms show during the " + lower +
                         ", from not visible to major with changed behaviour.",
                     Entry, OneOfList, "IndexOfSymptomClarityDuring" + stage.Name);
        form.Control(stage.Mobility, period + " Mobility",
                     "How much the " + lower + " keeps a host from moving, from no impairment to complete.", Entry,
                     OneOfList, "MobilityDuring" + stage.Name);
        form.Number(stage.Infectivity, *stage.InfectivityLimit,
                    "A host in the " + lower + " can infect others only when this is above 0.", Fraction);
    }
    form.Number(Id::ManifestationFatality, Limits::Fatality,
                "Chance that the manifestation period ends in death.", Probability);
    form.Number(Id::ManifestationRecovery, Limits::Recovery,
                "Chance that the manifestation period ends in recovery; hosts that neither die nor recover become "
                "chronic.",
                Probability);
    // The file stores the chronic outcomes under the manifestation's keys,
    // after them.
    form.Number(Id::ChronicFatality, Limits::ChronicFatality, "Chance that a chronic period ends in death.",
                Probability, "FatalProbability");
    // Like the row before it, this row gives its key explicitly; without that argument it would
    // take the key from its limit, as the other number rows do.
    form.Number(Id::ChronicRecovery, Limits::ChronicRecovery,
                "Chance that a chronic period ends in recovery; otherwise another chronic period follows.",
                Probability, "RecoveryProbability");

    // A heading row for the box of route fields; with no unit, values or key, its tip is only the
    // meaning.
    form.Control(Id::ContactGroup, "Infectivity by contact type",
                 "How infectious the disease is by each route of contact.");
    // Listed in the Routes order, because one index picks the control, its limit in
    // Limits::Contacts and the route name in the meaning.
    const std::array<int, 8> contactIds{Id::BloodStick,    Id::BloodOralMucosal, Id::Sex,
                                        Id::Skin,          Id::CloseAirborne,    Id::CasualAirborne,
                                        Id::SurfaceHandMucosa, Id::FoodContact};
    // For type 2 the meaning reads "Chance that one sexual contact of an infectious host with a
    // susceptible one passes the disease on."
    for (std::size_t type = 0; type < contactIds.size(); ++type)
        form.Number(contactIds[type], Limits::Contacts[type],
                    "Chance that one " + RouteOf(type) + " contact of an infectious host with a susceptible one passes "
                                                         "the disease on.",
                    Probability);

    form.Number(Id::ImmunityDegree, Limits::ImmunityDegree,
                "Protection against a new infection that a host has when it recovers; 1 is full protection.", Fraction);
    form.Number(Id::DeclinePeriod, Limits::DeclinePeriod,
                "How long immunity lasts after recovery; at its end the host can be infected again.", Days);
    form.Control(Id::ImmunityType, "Type",
                 "How protection falls over the decline period: not at all, in a straight line, or asymptotically "
                 "with the exponent set by the slider.",
                 Entry, OneOfList, "ImmunityType");
    form.Control(Id::CurvePicture, "Immunity drop curve",
                 "Shows how protection falls over the decline period for the chosen type.");
    // The slider is a number row checked by its limit, with its unit written here rather than
    // taken from the shared constants.
    form.Number(Id::ExponentSlider, Limits::AsymptoticExponent,
                "Sets the exponent of the asymptotic decline; a larger exponent makes protection fall faster at "
                "first.",
                "exponent");
    form.Control(Id::Equation, "Equation", "The formula of the immunity curve shown beside it.", Shown);
    form.Control(Id::Exponent, "Exponent", "The exponent the slider sets, raised after the formula.", Shown);
}

void AddLocationRows(std::vector<Row>& rows)
{
    namespace Id = LocationEditorIds;
    namespace Limits = FieldLimits::Location;
    FormRows form(rows, LocationEditor);
    // Location has no prompt control, so 0 is passed and SelectionColumn leaves that row out; the
    // Apply row is kept.
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Locations, Id::Delete, Id::Apply}, "Location",
                         "Delete Location");
    form.Number(Id::CellCount, Limits::CellCount,
                "How many cells the location is divided into in each area; hosts meet only hosts of their own cell.",
                Count);
    form.Number(Id::HumansAverage, Limits::HumansAverage,
                "How many hosts a cell is filled to before arriving hosts go to another cell.", Hosts);
    form.Number(Id::HumansMax, Limits::HumansMax,
                "The most hosts a cell holds; it must not be below the average.", Hosts);
    form.Number(Id::ExchangeFraction, Limits::ExchangeFraction,
                "Share of the hosts present that is moved to a random cell each cycle.", "fraction per cycle");
    form.Control(Id::TransportNode, "Inter-Area Transport Node",
                 "Makes the location a transport node through which area linkages send hosts to other areas; a "
                 "transport node has one cell.",
                 Flag, Checked, "InterAreaTransport");
    form.Number(Id::DrawFraction, Limits::DrawFraction,
                "Share of each chosen group's hosts that is drawn into this location at random each cycle.",
                "fraction per cycle");
    form.Control(Id::GroupPicker, "Select groups to draw from.",
                 "Adds the chosen group to the groups whose hosts are drawn into the location.", Name, OneOfList,
                 "GroupsToDrawFrom");
    form.Control(Id::DrawGroups, "Group set to draw from.",
                 "The groups whose hosts are drawn into the location at random.", Name, {}, "GroupsToDrawFrom");
    form.Control(Id::RemoveDrawGroup, "Remove Group Item ", "Removes the chosen group from the groups drawn from.",
                 Command);
    // ContactRows and Frequencies are indexed together, so Frequencies and Limits::Frequencies
    // need at least as many entries as ContactRows. Labels count from 1, so index 0 becomes "row
    // 1". Every contact row shares the key ContactsBitValues.
    for (std::size_t row = 0; row < Id::ContactRows.size(); ++row) {
        const std::string number = std::to_string(row + 1);
        form.Control(Id::ContactRows[row], "Contact Types in row " + number,
                     "A route of contact between the hosts at the location; \"All\" stands for every route.", Entry,
                     OneOfList, "ContactsBitValues");
        form.Number(Id::Frequencies[row], Limits::Frequencies[row],
                    "How many contacts on this row's route a host makes per cycle at the location.",
                    "contacts per cycle");
    }
    form.Control(Id::Picture, "Contact Distribution",
                 "Shows the share of the contact frequency that each part of the hosts present gets.");
    form.Number(Id::Skew, Limits::Skew,
                "The skew K of the contact distribution: a small K gives most contacts to few hosts, a large K "
                "spreads them evenly.",
                "skew");
    form.Control(Id::Formula, "Cauchy Function", "The formula of the contact distribution with the chosen K.", Shown);
    // Each square control gets the same label and meaning, so in tips and in the table they differ
    // only by id.
    for (int square : Id::Squares)
        form.Control(square, "2", "A square in the formula of the contact distribution.", Shown);
}

void AddGroupRows(std::vector<Row>& rows)
{
    namespace Id = GroupEditorIds;
    namespace Limits = FieldLimits::Group;
    FormRows form(rows, GroupEditor);
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Groups, Id::Delete, Id::Apply}, "Group", "Delete Group");
    // The description is the only text field of the group form; its values text "any text" shows
    // in the tip's Values line.
    form.Control(Id::Description, "Description", "Free text about the group; the run does not use it.", Text,
                 "any text", "GroupDescription");
    form.Number(Id::PopulationFraction, Limits::PopulationFraction,
                "Share of an area's population that belongs to the group, unless the area sets its own.", Fraction);
    form.Number(Id::Susceptibility, Limits::Susceptibility,
                "How readily the group's hosts are infected, as a multiple of normal, when Use contacts is not "
                "checked.",
                Multiple);
    form.Number(Id::RemovalRate, Limits::RemovalRate,
                "Share of the group's hosts removed from an area each year, unless the area sets its own.", PerYear);
    form.Number(Id::AdditionRate, Limits::AdditionRate,
                "Share of the group's hosts added to an area each year, unless the area sets its own.", PerYear);
    form.Control(Id::UseContacts, "Use contacts",
                 "When checked, the susceptibilities by contact route below apply instead of the default "
                 "susceptibility.",
                 Flag, Checked, "UseContacts");
    const std::array<int, 8> contactIds{Id::BloodStickNeedle, Id::BloodOralMucosal, Id::Sex,
                                        Id::Skin,             Id::CloseAirborne,    Id::CasualAirborne,
                                        Id::SurfaceHandMucosa, Id::Food};
    // Same route order as Routes; for type 0 the meaning names a "blood needle-stick" contact.
    for (std::size_t type = 0; type < contactIds.size(); ++type)
        form.Number(contactIds[type], Limits::Contacts[type],
                    "How readily the group's hosts are infected by a " + RouteOf(type) +
                        " contact, as a multiple of normal; used when Use contacts is checked.",
                    Multiple);
    form.Control(Id::Total, "Total of population fractions:",
                 "The sum of the default population fractions of all groups; it should be 1.", Shown);
}

void AddAreaRows(std::vector<Row>& rows)
{
    namespace Id = AreaEditorIds;
    namespace Limits = FieldLimits::Area;
    FormRows form(rows, AreaEditor);
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Areas, Id::Delete, Id::Apply}, "Area", "Delete Area");
    form.Number(Id::Population, Limits::Population, "How many hosts the area holds at the start of a run.", Hosts);
    form.Control(Id::GroupPicker, "Available Groups",
                 "Adds the chosen group to the area with the group's own fraction and rates.", Name, OneOfList,
                 "GroupsForArea");
    form.Control(Id::AddAllGroups, "Add All", "Adds every group of the model to the area.", Command);
    // The picker and the group rows share the key GroupsForArea. The rows control has no unit or
    // values, so its tip has only the meaning and the key.
    form.Control(Id::GroupRows, "Groups",
                 "The groups of the area with the fraction and the rates the area uses for each; choose a row to "
                 "override them.",
                 {}, {}, "GroupsForArea");
    form.Control(Id::RemoveGroup, "Remove", "Removes the chosen group from the area.", Command);
    // Each of the three override numbers is followed directly by the Set button that writes it, so
    // the table lists them side by side.
    form.Number(Id::OverrideFraction, Limits::GroupFraction,
                "Share of the area's population in the chosen group, written by Set beside it.", Fraction);
    form.Control(Id::SetFraction, "Set", "Writes the override fraction into the chosen group row.", Command);
    form.Number(Id::OverrideRemoval, Limits::GroupRemoval,
                "Share of the chosen group's hosts removed from the area each year, written by Set beside it.",
                PerYear);
    form.Control(Id::SetRemoval, "Set", "Writes the override removal rate into the chosen group row.", Command);
    form.Number(Id::OverrideAddition, Limits::GroupAddition,
                "Share of the chosen group's hosts added to the area each year, written by Set beside it.", PerYear);
    form.Control(Id::SetAddition, "Set", "Writes the override addition rate into the chosen group row.", Command);
    form.Control(Id::FractionTotal, "Totals (fraction)",
                 "The sum of the population fractions of the area's groups; it should be 1.", Shown);
    form.Control(Id::RemovalTotal, "Totals (removal)",
                 "The area's yearly removal rate: the groups' rates weighted by their population fractions.", Shown);
    form.Control(Id::AdditionTotal, "Totals (addition)",
                 "The area's yearly addition rate: the groups' rates weighted by their population fractions.", Shown);
    form.Control(Id::LocationPicker, "Locations Available", "Adds the chosen location to the area's locations.",
                 Name, OneOfList, "LocationsForArea");
    form.Control(Id::AddAllLocations, "Add All", "Adds every location of the model to the area.", Command);
    form.Control(Id::LocationSet, "Location Set for Area", "The locations the area's hosts move between.", Name, {},
                 "LocationsForArea");
    form.Control(Id::RemoveLocation, "Remove Location from Set", "Removes the chosen location from the area.",
                 Command);
}

void AddAreaLinkRows(std::vector<Row>& rows)
{
    namespace Id = AreaLinksEditorIds;
    // There is no selection column here. The From pickers carry no key, while the To pickers and
    // the shown To fields share LinkAreaName and LinkLocationName.
    FormRows form(rows, AreaLinksEditor);
    form.Control(Id::FromAreas, "From Area Locations: Areas", "The area the hosts travel from.", Name, OneOfList);
    form.Control(Id::FromLocations, "From Area Locations: Locations",
                 "The transport node of that area the hosts leave from.", Name, OneOfList);
    form.Control(Id::ToAreas, "To Area Locations: Areas", "The area the hosts travel to.", Name, OneOfList,
                 "LinkAreaName");
    form.Control(Id::ToLocations, "To Area Locations: Locations",
                 "The transport node of that area the hosts arrive at.", Name, OneOfList, "LinkLocationName");
    form.Control(Id::Linkages, "Linkages",
                 "The links of the model, by the area and location they leave from; choose one to change its "
                 "fraction.",
                 {}, {}, "AreaLocationLinks");
    form.Control(Id::Total, "Total from this location",
                 "The sum of the fractions of all links leaving the location; it should not exceed 1.", Shown);
    form.Control(Id::FromArea, "From (area)", "The area the chosen link leaves from.", Shown);
    form.Control(Id::FromLocation, "From (location)", "The location the chosen link leaves from.", Shown);
    // The link fraction takes its limit from the area limits, not from a limits set of its own.
    form.Number(Id::Fraction, FieldLimits::Area::LinkFraction,
                "Share of the hosts present at the location sent along the link each cycle; the rest stay in the "
                "area.",
                "fraction per cycle");
    form.Control(Id::SetFraction, "Set Fraction",
                 "Writes the fraction into the link, making the link when it does not exist yet.", Command);
    form.Control(Id::ToArea, "To (area)", "The area the chosen link leads to.", Shown, {}, "LinkAreaName");
    form.Control(Id::ToLocation, "To (location)", "The location the chosen link leads to.", Shown, {},
                 "LinkLocationName");
}

void AddMovementCycleRows(std::vector<Row>& rows)
{
    namespace Id = MovementCycleEditorIds;
    FormRows form(rows, MovementCycleEditor);
    // Only the Cycle list and the Locations picker carry a key, and both use GroupMovementCycle.
    form.Control(Id::Groups, "Groups", "The groups of the model; the chosen group's movement cycle is shown.", Name,
                 OneOfList);
    form.Control(Id::Cycle, "Location movement cycle for selected group",
                 "The locations the group's hosts visit in turn, one step per cycle, starting again after the last.",
                 Name, {}, "GroupMovementCycle");
    form.Control(Id::Locations, "Locations", "The locations that can be added to the movement cycle.", Name,
                 OneOfList, "GroupMovementCycle");
    form.Control(Id::Add, "Add", "Adds the chosen location after the chosen step of the cycle.", Command);
    form.Control(Id::Remove, "Remove", "Removes the chosen step from the cycle.", Command);
}

void AddVectorRows(std::vector<Row>& rows)
{
    namespace Id = VectorEditorIds;
    namespace Limits = FieldLimits::Vector;
    FormRows form(rows, VectorEditor);
    // Vector passes 0 for both the prompt and Apply, so its selection column has only the name
    // box, New, the list and Delete.
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Vectors, Id::Delete, 0}, "Vector", "Delete Vector");
    form.Control(Id::Disease, "Disease ", "The disease the vector infects hosts with; choosing one sets it at once.", Name, OneOfList,
                 "DiseaseName");
    form.Number(Id::Cycles, Limits::Cycles,
                "For how many cycles the vector acts; 0 or less, or no text, makes it act to the end of the run.",
                Cycles);
    form.Number(Id::Delay, Limits::Delay, "The first cycle in which the vector acts, counted from 0.", Cycles);
    form.Control(Id::Continuous, "Continuous Application",
                 "Checked, the vector acts in every cycle from its first one to the end of the run; cleared, it acts in "
                 "one cycle.", Flag,
                 Checked, "IDAR_NumberOfCyclesToOperate");
    form.Control(Id::SetCycles, "Set ", "Writes the number of cycles and the delay into the vector.",
                 Command);
    form.Control(Id::Tree, "Vector InfectionTree",
                 "The areas and locations where the vector forces infections; choose one to change its count or "
                 "rate.",
                 {}, {}, "VectorAreaLocations");
    form.Control(Id::AddPair, "Add", "Adds the chosen area and location to the places where the vector acts.",
                 Command);
    form.Control(Id::RemovePair, "Remove", "Removes the chosen place from the vector.", Command);
    form.Control(Id::Areas, "Areas", "The area of a place to add to the vector.", Name, OneOfList, "VectorAreaName");
    form.Control(Id::Locations, "Locations for area", "The location of that area to add to the vector.", Name,
                 OneOfList, "VectorLocationName");
    // The count and rate choices share the key VectorType and the values text Checked, so both
    // tips name the same file entry.
    form.Control(Id::CountChoice, "Forced infection count at location",
                 "Chosen, the vector tries to infect the count beside it of the hosts present each cycle.", "choice",
                 Checked, "VectorType");
    form.Number(Id::Count, Limits::Count,
                "How many hosts present at the place the vector tries to infect each cycle, never more than are "
                "there.",
                "hosts per cycle");
    form.Control(Id::RateChoice, "Forced infection rate at location",
                 "Chosen, the vector tries to infect the rate beside it of the hosts present each cycle.", "choice",
                 Checked, "VectorType");
    form.Number(Id::Rate, Limits::Rate, "Share of the hosts present at the place the vector tries to infect each "
                                        "cycle.",
                "fraction per cycle");
    form.Control(Id::SetPair, "Set ", "Writes the count or the rate into the chosen place.", Command);
}

void AddResponseRows(std::vector<Row>& rows)
{
    namespace Id = ResponseEditorIds;
    namespace Limits = FieldLimits::Response;
    FormRows form(rows, ResponseEditor);
    // Response keeps its Apply row but has no prompt row.
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Responses, Id::Delete, Id::Apply}, "Response",
                         "Delete Response");
    form.Control(Id::AlertTrigger, "Alert Trigger",
                 "What raises an alert: symptoms, the appearance of fatalities or advanced instruments; None raises "
                 "none.",
                 Entry, OneOfList, "eAlertType");
    form.Number(Id::AlertPeriodDays, Limits::AlertPeriodDays, "How long an alert lasts once it is raised.", Days);
    form.Number(Id::AlertOccurrences, Limits::AlertOccurrences,
                "The alert score that must be exceeded for an alert to be raised.", Count);
    form.Number(Id::AlertDetectProbability, Limits::AlertDetectProbability,
                "How much one noticed host adds to the alert score.", Probability);
    form.Control(Id::DetectionMethod, "Method", "How infected hosts are detected while an alert lasts.", Entry,
                 OneOfList, "eDetectionType");
    // Period names are lower case because they appear only inside meanings. stages, alertIds,
    // detectIds and both limit arrays must keep the same period order.
    const std::array<std::string, 4> stages{"incubation", "prodromal", "manifestation", "chronic"};
    const std::array<int, 4> alertIds{Id::IncubationAlertFraction, Id::ProdromalAlertFraction,
                                      Id::ManifestationAlertFraction, Id::ChronicAlertFraction};
    const std::array<int, 4> detectIds{Id::IncubationDetectFraction, Id::ProdromalDetectFraction,
                                       Id::ManifestationDetectFraction, Id::ChronicDetectFraction};
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        form.Number(alertIds[stage], Limits::AlertFractions[stage],
                    "Share of the hosts in the " + stages[stage] + " period that count towards an alert.", Fraction);
        form.Number(detectIds[stage], Limits::DetectFractions[stage],
                    "Share of the hosts in the " + stages[stage] + " period detected while an alert lasts.",
                    Fraction);
    }
    const std::array<int, 8> contactIds{Id::BloodStick,    Id::BloodOralMucosal, Id::Sex,
                                        Id::Skin,          Id::CloseAirborne,    Id::CasualAirborne,
                                        Id::SurfaceHandMucosa, Id::Food};
    // Mitigations is indexed by contact type, so its order follows Routes as well.
    for (std::size_t type = 0; type < contactIds.size(); ++type)
        form.Number(contactIds[type], Limits::Mitigations[type],
                    "Share of the infectivity of " + RouteOf(type) + " contacts left to detected hosts after detection.",
                    Fraction);
}

void AddRunConfigurationRows(std::vector<Row>& rows)
{
    namespace Id = RunConfigurationEditorIds;
    namespace Limits = FieldLimits::Configuration;
    FormRows form(rows, RunConfigurationEditor);
    // Configuration has neither a prompt nor Apply, so only the four rows SelectionColumn always
    // adds are made.
    form.SelectionColumn({0, Id::NewName, Id::New, Id::Configurations, Id::Delete, 0}, "Configuration",
                         "Delete Configuration");
    form.Number(Id::CyclesForRun, Limits::CyclesForRun, "How many cycles a run of this configuration performs.",
                Cycles);
    form.Number(Id::CyclesPerDay, Limits::CyclesPerDay,
                "How many cycles make one day; periods given in days are turned into cycles with it.",
                "cycles per day");
    form.Number(Id::DisplayInterval, Limits::DisplayInterval,
                "Every this many cycles the run takes its totals, redraws the chart and writes the results file.",
                Cycles);
    form.Control(Id::Set, "Set ", "Writes the three numbers above into the configuration.", Command);
    form.Control(Id::ShowPanel, "Show on panel ", "When checked, the run is drawn on the chart as it goes.", Flag,
                 Checked, "ShowPanel");
    form.Control(Id::WriteFiles, "Write files to disk",
                 "When checked, the run writes the totals of every area to its results file.", Flag, Checked,
                 "WriteFiles");
    // One Show box row per entry of ChartSeriesList, labelled with the series' configuration label
    // and keyed by SeriesKey.
    for (const CChartSeries& series : ChartSeriesList) {
        form.Control(series.ShowId, series.ConfigurationLabel,
                     std::string("When checked, the chart shows the ") + series.DisplayLabel + " series.", Flag,
                     Checked, SeriesKey(series.Series));
    }
    // One entry per list of records taking part in a run. AddAll is 0 where the form has no Add
    // all button, as for responses, and then no row is added for it.
    struct Entries {
        int Tree, Remove, Select, AddAll;
        std::string Noun, Plural, Key;
    };
    const std::array<Entries, 3> entries{{
        {Id::VectorTree, Id::RemoveVector, Id::SelectVectors, Id::AddAllVectors, "Vector", "vectors", "ConfigVectors"},
        {Id::ResponseTree, Id::RemoveResponse, Id::SelectResponses, 0, "Response", "responses", "ConfigResponse"},
        {Id::AreaTree, Id::RemoveArea, Id::SelectAreas, Id::AddAllAreas, "Area", "areas", "ConfigAreas"},
    }};
    for (const Entries& e : entries) {
        // Each entry's tree and Select picker share its key, ConfigVectors for vectors. The tree
        // label adds "s" to the noun, giving "Vectors active in run".
        form.Control(e.Tree, e.Noun + "s active in run", "The " + e.Plural + " that take part in a run.", Name, {},
                     e.Key);
        const std::string record = LowerFirst(e.Noun);
        form.Control(e.Remove, "Remove " + e.Noun, "Takes the chosen " + record + " out of the run.", Command);
        form.Control(e.Select, "Select " + e.Noun + "s", "Adds the chosen " + record + " to the run.", Name,
                     OneOfList, e.Key);
        if (e.AddAll)
            form.Control(e.AddAll, "Add all ", "Adds every " + record + " of the model to the run.", Command);
    }
}

std::vector<Row> MakeRows()
{
    // The call order fixes the section order in Markdown. Each adder writes all of its form's rows
    // in one go, so a form's rows stay contiguous, which Markdown relies on to print one heading
    // per form.
    std::vector<Row> rows;
    AddDiseaseRows(rows);
    AddLocationRows(rows);
    AddGroupRows(rows);
    AddAreaRows(rows);
    AddAreaLinkRows(rows);
    AddMovementCycleRows(rows);
    AddVectorRows(rows);
    AddResponseRows(rows);
    AddRunConfigurationRows(rows);
    return rows;
}

// A cell of a Markdown table: a "|" would end the cell.
std::string Cell(const std::string& text)
{
    // Puts a backslash before each "|", so a|b becomes a\|b; every other character is copied
    // unchanged.
    std::string cell;
    for (char c : text) {
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

// Strips only spaces, not tabs or newlines, from both ends. Used on labels such as "Set " and on
// form titles before they go into the Markdown.
std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

} // namespace

const std::vector<Row>& CFieldReference::Rows()
{
    // A function-local static: MakeRows runs on the first call only, and C++ runs this
    // initialisation once even with concurrent callers. The vector is never changed afterwards, so
    // pointers from Find stay valid.
    static const std::vector<Row> rows = MakeRows();
    return rows;
}

const Row* CFieldReference::Find(int form, int id)
{
    // A linear scan returning the first row with this form and id, or null when that form has no
    // such control.
    for (const Row& row : Rows()) {
        if (row.Form == form && row.Id == id) return &row;
    }
    return nullptr;
}

// Looks up the form's title stem in the editor kinds table by form number and trims its spaces for
// the section heading.
std::string CFieldReference::FormName(int form) { return Trimmed(EditorKinds()[form].TitleStem); }

// Number rows give their limit's range text; other rows give the values text they were made with,
// which may be empty.
std::string CFieldReference::RangeOf(const Row& row) { return row.Limit ? row.Limit->RangeText() : row.Values; }

std::string CFieldReference::TipOf(const Row& row)
{
    // The tip is the meaning plus up to three lines. An incubation low-days row gets a Unit line
    // for days, a Values line from its limit and a key line. The New button, whose unit is
    // "button" and which has no values or key, gets only its meaning.
    std::string tip = row.Meaning;
    const std::string range = RangeOf(row);
    if (!row.Unit.empty() && row.Unit != Command && row.Unit != Shown) tip += "\nUnit: " + row.Unit;
    if (!range.empty()) tip += "\nValues: " + range;
    if (!row.Key.empty()) tip += "\nModel file key: " + row.Key;
    return tip;
}

std::string CFieldReference::Markdown()
{
    std::string text = "# Fields of the editor forms\n\n"
                       "Every control of the nine editor forms: the label the form shows, what the field means in a "
                       "run, its unit, the values the form accepts and the key under which the model file (.obmf) "
                       "stores it. The same text is shown as the controls' tooltips and in Help > Field Reference.\n\n"
                       "This file is generated: build the `fields_doc` target and copy `docs/fields.md` from the build "
                       "folder.\n";
    // Starting from -1 makes the first row open a section; after that, a heading and table header
    // are written each time the form number changes.
    int form = -1;
    for (const Row& row : Rows()) {
        if (row.Form != form) {
            form = row.Form;
            text += "\n## " + FormName(form) + "\n\n";
            text += "| Id | Label | Meaning | Unit | Values | Key |\n";
            text += "|---|---|---|---|---|---|\n";
        }
        // The label is trimmed before it is escaped. The key is wrapped in backticks only when
        // present, so an empty key leaves an empty cell.
        text += "| " + std::to_string(row.Id) + " | " + Cell(Trimmed(row.Label)) + " | " + Cell(row.Meaning) + " | " +
                Cell(row.Unit) + " | " + Cell(RangeOf(row)) + " | " + (row.Key.empty() ? "" : "`" + row.Key + "`") +
                " |\n";
    }
    return text;
}
