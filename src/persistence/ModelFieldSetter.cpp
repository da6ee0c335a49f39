#include "ModelFieldSetter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include "Area.h"
#include "Disease.h"
#include "FieldLimits.h"
#include "Group.h"
#include "GroupsForAreaItem.h"
#include "Location.h"
#include "LocationsForAreaItem.h"
#include "ModelFileLayout.h"
#include "ModelText.h"
#include "OutbraxDoc.h"
#include "Response.h"
#include "RunConfiguration.h"
#include "Vector.h"

namespace {

enum class Repeats { Numbered, Chronic };

// The name of each key of a table, in table order (see the header).
template <class R>
std::vector<std::string> FieldNames(const CModelFieldTable<R>& table, Repeats repeats)
{
    std::map<std::string, int> total;
    for (const CModelField<R>& field : table) ++total[field.Key];
    std::map<std::string, int> seen;
    std::vector<std::string> names;
    for (const CModelField<R>& field : table) {
        const std::string key = field.Key;
        const int place = ++seen[key];
        if (total[key] == 1) {
            names.push_back(key);
        } else if (repeats == Repeats::Chronic) {
            names.push_back(place == 1 ? key : "Chronic" + key);
        } else {
            names.push_back(key + std::to_string(place));
        }
    }
    return names;
}

std::optional<double> StrictNumber(const std::string& text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The whole text as a whole number; none when it is not one (a fraction,
// an exponent, blanks).
std::optional<long long> StrictWhole(const std::string& text)
{
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Whether the text is a number the model file's reader takes as no finite
// one: nan, inf or infinity with or without a sign, or a number too large
// for a real.
bool IsNoFiniteNumber(const std::string& text)
{
    std::string_view rest(text);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (rest.empty() || result.ptr != rest.data() + rest.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
        return rest.find("e-") == std::string_view::npos && rest.find("E-") == std::string_view::npos;
    }
    return result.ec == std::errc() && !std::isfinite(value);
}

// The kind of number a key holds, told by what the record writes for it:
// a whole number (integers and flags), a real (written with decimals), or
// none (text).
enum class Held { Whole, Real, Text };

Held KindOfWritten(const std::string& written)
{
    if (StrictWhole(written)) return Held::Whole;
    if (StrictNumber(written) || IsNoFiniteNumber(written)) return Held::Real;
    return Held::Text;
}

// Whether what the record now writes is the value given (see the header).
// A whole key takes only the whole number it then holds, so a fraction or
// a number beyond its range is refused rather than cut or clamped.
bool HoldsValue(const std::string& written, const std::string& value, Held kind)
{
    if (written == ModelText::EscapeText(value)) return true;
    if (kind == Held::Whole) {
        const std::optional<long long> given = StrictWhole(value);
        return given && given == StrictWhole(written);
    }
    const std::optional<double> given = StrictNumber(value);
    const std::optional<double> held = StrictNumber(written);
    return given && held && static_cast<float>(*given) == static_cast<float>(*held);
}

// Why a number key cannot take the value, before it is set; empty when it
// may try.
std::string NumberRefusal(Held kind, const std::string& value)
{
    if (kind == Held::Text) return std::string();
    if (IsNoFiniteNumber(value)) return "not a finite number";
    if (kind == Held::Whole && StrictNumber(value)) {
        const std::optional<long long> whole = StrictWhole(value);
        if (!whole && value.find_first_of(".eE") != std::string::npos) return "not a whole number";
        if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
            return "out of range";
    }
    return std::string();
}

// What one call of Set works on.
struct Target {
    const std::string& Context;
    const CFieldPath& Path;
    std::string* Written;
    bool OnCopy;

    std::string Refusal(const std::string& why) const { return Context + ": " + why; }
};

// Reads the value into the record's field and checks what the model file
// would then hold.
template <class R>
std::string Assign(const Target& target, R& record, const CModelField<R>& field, const std::string& key,
                   const std::string& value, Held kind)
{
    field.Read(record, value, CModelReadHooks{});
    const std::string written = field.Write(record);
    if (!HoldsValue(written, value, kind)) {
        return target.Refusal(key + " cannot take the value \"" + value + "\" (the model file would hold " + written +
                              ")");
    }
    if (target.Written) *target.Written = written;
    return std::string();
}

// Why the changed copy of a record holds a value its form would refuse
// where the record held one it accepts; empty when it holds none.
template <class R>
std::string LimitRefusal(const Target& target, const R& record, const R& changed)
{
    const std::vector<LimitedValue> before = FieldLimits::ValuesOf(record);
    const std::vector<LimitedValue> after = FieldLimits::ValuesOf(changed);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        const CFieldLimit& limit = *after[i].Limit;
        if (!limit.Admits(after[i].Value) && limit.Admits(before[i].Value)) {
            return target.Refusal(limit.RefusalOf(after[i].Value));
        }
    }
    return std::string();
}

// Sets the key of the record, which is a what.
template <class R>
std::string SetField(const Target& target, R& record, const CModelFieldTable<R>& table, Repeats repeats,
                     const std::string& key, const std::string& what, const std::string& value)
{
    const std::vector<std::string> names = FieldNames(table, repeats);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (names[i] != key) continue;
        const Held kind = KindOfWritten(table[i].Write(record));
        const std::string refusal = NumberRefusal(kind, value);
        if (!refusal.empty()) {
            return target.Refusal(key + " cannot take the value \"" + value + "\" (" + refusal + ")");
        }
        // Tried on a copy first, so that a value refused leaves the record
        // as it was; when only tried, the record itself is left alone.
        R copy = record;
        const std::string assigned = Assign(target, copy, table[i], key, value, kind);
        if (!assigned.empty()) return assigned;
        if (target.OnCopy) return LimitRefusal(target, record, copy);
        return Assign(target, record, table[i], key, value, kind);
    }
    return target.Refusal(what + " has no key \"" + key + "\"");
}

template <class R, class List>
std::string SetValue(const Target& target, const List& list, const CModelFieldTable<R>& table, Repeats repeats,
                     const std::string& value)
{
    const CFieldPath& path = target.Path;
    const auto record = list.FindByName(path.Name);
    if (!record) return target.Refusal("the model has no " + path.Kind + " named \"" + path.Name + "\"");
    return SetField(target, *record, table, repeats, path.Key, "a " + path.Kind, value);
}

const CModelFieldTable<AreaLocationLinksItem>& LinkFields()
{
    static const CModelFieldTable<AreaLocationLinksItem> fields = {ModelFields::Real<AreaLocationLinksItem>(
        "FractionToSendToThisLink", &AreaLocationLinksItem::FractionToSendToThisLink)};
    return fields;
}

const CModelFieldTable<CArea>& AreaFields()
{
    static const CModelFieldTable<CArea> fields = {ModelFields::Integer<CArea>("Population", &CArea::Population)};
    return fields;
}

// The fraction of an existing link of one of the area's location entries,
// named LOCATION>AREA/LOCATION (the entry, then where the link leads).
std::string SetAreaLinkValue(const Target& target, CArea& area, const std::string& value)
{
    const std::string& key = target.Path.Key;
    const std::size_t arrow = key.find('>');
    const std::size_t slash = key.find('/', arrow);
    if (slash == std::string::npos) return target.Refusal("a link is named LOCATION>AREA/LOCATION");
    const std::string from = key.substr(0, arrow);
    const std::string toArea = key.substr(arrow + 1, slash - arrow - 1);
    const std::string toLocation = key.substr(slash + 1);
    LocationsForAreaItem* entry = area.FindLocationEntry(from);
    if (!entry) return target.Refusal("the Area has no entry of a location named \"" + from + "\"");
    for (AreaLocationLinksItem& link : entry->AreaLocationLinks) {
        if (link.LinkAreaName != toArea || link.LinkLocationName != toLocation) continue;
        const std::optional<double> fraction = StrictNumber(value);
        if (!fraction || *fraction < 0.0 || *fraction > 1.0) {
            return target.Refusal("a link cannot take the value \"" + value + "\" (a fraction from 0 to 1)");
        }
        return SetField(target, link, LinkFields(), Repeats::Numbered, "FractionToSendToThisLink", "a link", value);
    }
    return target.Refusal("the entry of \"" + from + "\" has no link to \"" + toLocation + "\" of \"" + toArea + "\"");
}

// An area's population, a key of one of its group entries as GROUP.KEY, or
// the fraction of a link of one of its location entries.
std::string SetAreaValue(const Target& target, COutbraxDoc& doc, const std::string& value)
{
    const CFieldPath& path = target.Path;
    const auto area = doc.Areas.FindByName(path.Name);
    if (!area) return target.Refusal("the model has no Area named \"" + path.Name + "\"");
    if (path.Key.find('>') != std::string::npos) return SetAreaLinkValue(target, *area, value);
    const std::size_t dot = path.Key.rfind('.');
    if (dot == std::string::npos) {
        return SetField(target, *area, AreaFields(), Repeats::Numbered, path.Key,
                        "an Area (Population, GROUP.KEY of a group entry or LOCATION>AREA/LOCATION of a link)",
                        value);
    }
    const std::string group = path.Key.substr(0, dot);
    GroupsForAreaItem* entry = area->FindGroupEntry(group);
    if (!entry) return target.Refusal("the Area has no entry of a group named \"" + group + "\"");
    return SetField(target, *entry, ModelFileLayout::AreaGroupFields(), Repeats::Numbered, path.Key.substr(dot + 1),
                    "an area's group entry", value);
}

const char* const ConfigurationKeys[] = {"NumberOfCyclesForRun", "NumberOfCyclesPerDay", "DisplayInterval"};

bool IsConfigurationKey(const std::string& key)
{
    for (const char* settable : ConfigurationKeys) {
        if (key == settable) return true;
    }
    return false;
}

std::string SetConfigurationValue(const Target& target, COutbraxDoc& doc, const std::string& configuration,
                                  const std::string& value)
{
    if (target.Path.Name != configuration) {
        return target.Refusal("only the configuration that runs, \"" + configuration + "\", can be set");
    }
    if (!IsConfigurationKey(target.Path.Key)) {
        return target.Refusal("a RunConfiguration has no key \"" + target.Path.Key +
                              "\" that can be set (NumberOfCyclesForRun, NumberOfCyclesPerDay, DisplayInterval)");
    }
    return SetValue(target, doc.Configurations, ModelFileLayout::ConfigurationFields(), Repeats::Numbered, value);
}

using Listed = std::vector<std::pair<std::string, std::string>>;

// Adds every key of the record that the table names, unless only is given
// and the key fails it.
template <class R>
void ListRecord(Listed& listed, const std::string& prefix, const R& record, const CModelFieldTable<R>& table,
                Repeats repeats, bool (*only)(const std::string&) = nullptr)
{
    const std::vector<std::string> names = FieldNames(table, repeats);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (only == nullptr || only(names[i])) listed.emplace_back(prefix + names[i], table[i].Write(record));
    }
}

template <class R, class List>
void ListRecords(Listed& listed, const char* kind, const List& list, const CModelFieldTable<R>& table,
                 Repeats repeats)
{
    for (const auto& record : list) ListRecord(listed, std::string(kind) + ":" + record->Name + ":", *record, table, repeats);
}

void ListAreas(Listed& listed, const CAreaList& areas)
{
    for (const auto& area : areas) {
        const std::string prefix = "Area:" + area->Name + ":";
        ListRecord(listed, prefix, *area, AreaFields(), Repeats::Numbered);
        for (const GroupsForAreaItem& entry : area->GroupsForArea) {
            ListRecord(listed, prefix + entry.Name() + ".", entry, ModelFileLayout::AreaGroupFields(),
                       Repeats::Numbered);
        }
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
                listed.emplace_back(prefix + entry.Name() + ">" + link.LinkAreaName + "/" + link.LinkLocationName,
                                    LinkFields().front().Write(link));
            }
        }
    }
}

} // namespace

std::string CModelFieldSetter::Set(COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                                   const std::string& value, std::string* written) const
{
    return Change(doc, path, configuration, value, written, false);
}

std::string CModelFieldSetter::Try(const COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                                   const std::string& value) const
{
    // Nothing of the model is changed: only a copy of the record is.
    return Change(const_cast<COutbraxDoc&>(doc), path, configuration, value, nullptr, true);
}

std::string CModelFieldSetter::Change(COutbraxDoc& doc, const CFieldPath& path, const std::string& configuration,
                                      const std::string& value, std::string* written, bool onCopy) const
{
    const Target target{Context, path, written, onCopy};
    using namespace ModelFileLayout;
    const std::string& kind = path.Kind;
    if (kind == "Disease") return SetValue(target, doc.Diseases, DiseaseFields(), Repeats::Chronic, value);
    if (kind == "Location") return SetValue(target, doc.Locations, LocationFields(), Repeats::Numbered, value);
    if (kind == "Group") return SetValue(target, doc.Groups, GroupFields(), Repeats::Numbered, value);
    if (kind == "Response") return SetValue(target, doc.Responses, ResponseFields(), Repeats::Numbered, value);
    if (kind == "Vector") return SetValue(target, doc.Vectors, VectorFields(), Repeats::Numbered, value);
    if (kind == "Area") return SetAreaValue(target, doc, value);
    if (kind == "RunConfiguration") return SetConfigurationValue(target, doc, configuration, value);
    return target.Refusal("unknown kind \"" + kind +
                          "\" (Disease, Location, Group, Response, Vector, Area or RunConfiguration)");
}

std::string CModelFieldSetter::CreationTimeReason(const CFieldPath& path)
{
    if (path.Kind == "Area") {
        return "an area's population, group entries and links are read only when the run makes its hosts and "
               "links";
    }
    if (path.Kind == "Location" && (path.Key == "CellCount" || path.Key == "HumansAveragePerCell" ||
                                    path.Key == "HumansMaxPerCell" || path.Key == "InterAreaTransport")) {
        return "a location's cells, their capacities and its transport links are made only when the run starts";
    }
    if (path.Kind == "Group" &&
        (path.Key == "PopulationFraction" || path.Key == "RemovalRate" || path.Key == "AdditionRate")) {
        return "a group's fraction and rates are given to an area's entries, which the run reads only when it makes "
               "its hosts";
    }
    return std::string();
}

std::vector<std::pair<std::string, std::string>> CModelFieldSetter::Listing(const COutbraxDoc& doc,
                                                                            const std::string& configuration)
{
    using namespace ModelFileLayout;
    Listed listed;
    ListRecords(listed, "Disease", doc.Diseases, DiseaseFields(), Repeats::Chronic);
    ListRecords(listed, "Location", doc.Locations, LocationFields(), Repeats::Numbered);
    ListRecords(listed, "Group", doc.Groups, GroupFields(), Repeats::Numbered);
    ListRecords(listed, "Response", doc.Responses, ResponseFields(), Repeats::Numbered);
    ListRecords(listed, "Vector", doc.Vectors, VectorFields(), Repeats::Numbered);
    ListAreas(listed, doc.Areas);
    if (const auto running = doc.Configurations.FindByName(configuration)) {
        ListRecord(listed, "RunConfiguration:" + running->Name + ":", *running, ConfigurationFields(), Repeats::Numbered,
                   IsConfigurationKey);
    }
    return listed;
}
