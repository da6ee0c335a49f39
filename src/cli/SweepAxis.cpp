#include "SweepAxis.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

#include "Area.h"
#include "Disease.h"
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

struct Target {
    const std::string& Setting;
    const std::string& Kind;
    const std::string& Name;
    const std::string& Key;
};

// Sets the key of the record that target names, which is a what.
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
            return "--set " + target.Setting + ": " + key + " cannot take the value \"" + value + "\" (" + refusal + ")";
        }
        table[i].Read(record, value, CModelReadHooks{});
        const std::string written = table[i].Write(record);
        if (HoldsValue(written, value, kind)) return std::string();
        return "--set " + target.Setting + ": " + key + " cannot take the value \"" + value +
               "\" (the model file would hold " + written + ")";
    }
    return "--set " + target.Setting + ": " + what + " has no key \"" + key + "\"";
}

template <class R, class List>
std::string SetValue(const Target& target, const List& list, const CModelFieldTable<R>& table, Repeats repeats,
                     const std::string& value)
{
    const auto record = list.FindByName(target.Name);
    if (!record) return "--set " + target.Setting + ": the model has no " + target.Kind + " named \"" + target.Name + "\"";
    return SetField(target, *record, table, repeats, target.Key, "a " + target.Kind, value);
}

// The fraction of an existing link of one of the area's location entries,
// named LOCATION>AREA/LOCATION (the entry, then where the link leads).
std::string SetAreaLinkValue(const Target& target, CArea& area, const std::string& value)
{
    const std::string& key = target.Key;
    const std::size_t arrow = key.find('>');
    const std::size_t slash = key.find('/', arrow);
    if (slash == std::string::npos) {
        return "--set " + target.Setting + ": a link is named LOCATION>AREA/LOCATION";
    }
    const std::string from = key.substr(0, arrow);
    const std::string toArea = key.substr(arrow + 1, slash - arrow - 1);
    const std::string toLocation = key.substr(slash + 1);
    LocationsForAreaItem* entry = area.FindLocationEntry(from);
    if (!entry) return "--set " + target.Setting + ": the Area has no entry of a location named \"" + from + "\"";
    for (AreaLocationLinksItem& link : entry->AreaLocationLinks) {
        if (link.LinkAreaName != toArea || link.LinkLocationName != toLocation) continue;
        const std::optional<double> fraction = StrictNumber(value);
        if (!fraction || *fraction < 0.0 || *fraction > 1.0) {
            return "--set " + target.Setting + ": a link cannot take the value \"" + value +
                   "\" (a fraction from 0 to 1)";
        }
        static const CModelFieldTable<AreaLocationLinksItem> linkFields = {ModelFields::Real<AreaLocationLinksItem>(
            "FractionToSendToThisLink", &AreaLocationLinksItem::FractionToSendToThisLink)};
        return SetField(target, link, linkFields, Repeats::Numbered, "FractionToSendToThisLink", "a link", value);
    }
    return "--set " + target.Setting + ": the entry of \"" + from + "\" has no link to \"" + toLocation +
           "\" of \"" + toArea + "\"";
}

// An area's population, a key of one of its group entries as GROUP.KEY, or
// the fraction of a link of one of its location entries.
std::string SetAreaValue(const Target& target, COutbraxDoc& doc, const std::string& value)
{
    static const CModelFieldTable<CArea> areaFields = {ModelFields::Integer<CArea>("Population", &CArea::Population)};
    const auto area = doc.Areas.FindByName(target.Name);
    if (!area) return "--set " + target.Setting + ": the model has no Area named \"" + target.Name + "\"";
    if (target.Key.find('>') != std::string::npos) return SetAreaLinkValue(target, *area, value);
    const std::size_t dot = target.Key.rfind('.');
    if (dot == std::string::npos) {
        return SetField(target, *area, areaFields, Repeats::Numbered, target.Key,
                        "an Area (Population, GROUP.KEY of a group entry or LOCATION>AREA/LOCATION of a link)",
                        value);
    }
    const std::string group = target.Key.substr(0, dot);
    GroupsForAreaItem* entry = area->FindGroupEntry(group);
    if (!entry) return "--set " + target.Setting + ": the Area has no entry of a group named \"" + group + "\"";
    return SetField(target, *entry, ModelFileLayout::AreaGroupFields(), Repeats::Numbered, target.Key.substr(dot + 1),
                    "an area's group entry", value);
}

std::string SetConfigurationValue(const Target& target, COutbraxDoc& doc, const std::string& configuration,
                                  const std::string& value)
{
    if (target.Name != configuration) {
        return "--set " + target.Setting + ": only the configuration that runs, \"" + configuration + "\", can be set";
    }
    if (target.Key != "NumberOfCyclesForRun" && target.Key != "NumberOfCyclesPerDay" &&
        target.Key != "DisplayInterval") {
        return "--set " + target.Setting + ": a RunConfiguration has no key \"" + target.Key +
               "\" that can be set (NumberOfCyclesForRun, NumberOfCyclesPerDay, DisplayInterval)";
    }
    return SetValue(target, doc.Configurations, ModelFileLayout::ConfigurationFields(), Repeats::Numbered, value);
}

} // namespace

std::optional<CSweepAxis> CSweepAxis::Parse(const std::string& setting, std::string& error)
{
    const std::size_t equals = setting.find('=');
    const std::string path = setting.substr(0, equals);
    const std::size_t first = path.find(':');
    const std::size_t last = path.rfind(':');
    error = "--set " + setting + ": not of the form KIND:NAME:KEY=VALUE[,VALUE...]";
    if (equals == std::string::npos || first == std::string::npos || first == last) return std::nullopt;
    CSweepAxis axis;
    axis.Setting = setting;
    axis.Kind = path.substr(0, first);
    axis.Name = path.substr(first + 1, last - first - 1);
    axis.Key = path.substr(last + 1);
    if (axis.Kind.empty() || axis.Name.empty() || axis.Key.empty()) return std::nullopt;
    const std::string values = setting.substr(equals + 1) + ",";
    for (std::size_t from = 0, comma = 0; (comma = values.find(',', from)) != std::string::npos; from = comma + 1) {
        axis.ValueList.push_back(values.substr(from, comma - from));
        if (axis.ValueList.back().empty()) return std::nullopt;
    }
    error.clear();
    return axis;
}

std::string CSweepAxis::Label() const { return Kind + ":" + Name + ":" + Key; }

std::string CSweepAxis::Apply(COutbraxDoc& doc, const std::string& configuration, std::size_t valueIndex) const
{
    const Target target{Setting, Kind, Name, Key};
    const std::string& value = ValueList.at(valueIndex);
    using namespace ModelFileLayout;
    if (Kind == "Disease") return SetValue(target, doc.Diseases, DiseaseFields(), Repeats::Chronic, value);
    if (Kind == "Location") return SetValue(target, doc.Locations, LocationFields(), Repeats::Numbered, value);
    if (Kind == "Group") return SetValue(target, doc.Groups, GroupFields(), Repeats::Numbered, value);
    if (Kind == "Response") return SetValue(target, doc.Responses, ResponseFields(), Repeats::Numbered, value);
    if (Kind == "Vector") return SetValue(target, doc.Vectors, VectorFields(), Repeats::Numbered, value);
    if (Kind == "Area") return SetAreaValue(target, doc, value);
    if (Kind == "RunConfiguration") return SetConfigurationValue(target, doc, configuration, value);
    return "--set " + Setting + ": unknown kind \"" + Kind +
           "\" (Disease, Location, Group, Response, Vector, Area or RunConfiguration)";
}
