/*
 * Parses a saved model back into a document by reading lines in the fixed order the writer emits
 * them, with every failure raised as a private exception that Load catches. ReadSections drives
 * eight sections, each a list of items handled by one member function. An item reader takes the
 * Name key, then the layout table's keys through ReadFields, then any nested lists, whose items
 * are read until a line lacks the item tag. LineNumber is shared by every read and counts each
 * line consumed, so messages name the line being read. Records that refer to others look them up
 * by name in sections already read.
 */
#include "ModelFileReader.h"

#include <functional>
#include <utility>

#include "ModelFileLayout.h"
#include "OutbraxDoc.h"

namespace {
// Thrown inside the reader only; Load turns it into its result.
struct CModelFileError {
    // Already holds the source name and, for a fault on a line, the line number; Load copies it
    // unchanged into ErrorText.
    std::string Message;
};

void StripLine(std::string& line)
{
    // Removes every tab and line feed anywhere in the line, not only at its ends, so the writer's
    // indentation never reaches the tag or key search.
    std::string kept;
    kept.reserve(line.size());
    for (char c : line) {
        if (c != '\t' && c != '\n') kept += c;
    }
    line.swap(kept);
}
} // namespace

CModelFileReader::CModelFileReader(std::istream& in, std::string sourceName, CModelReadHooks hooks)
    : In(in), SourceName(std::move(sourceName)), Hooks(std::move(hooks))
{
}

void CModelFileReader::Fail(const std::string& what) const
{
    throw CModelFileError{SourceName + ", line " + std::to_string(LineNumber) + ": " + what};
}

void CModelFileReader::FailOutOfRange(const char* key, const ModelText::CIntegerOutOfRange& error) const
{
    Fail(std::string(key) + " " + error.Text + " is out of range: a whole number from -2147483648 to 2147483647 "
                                               "is expected");
}

int CModelFileReader::ReadWholeNumber(const char* key)
{
    // Used for the area population, which has no layout table. FailOutOfRange never returns, so
    // control never reaches the end of the function without a value.
    const std::string value = ReadKeyValue(key);
    try {
        return ModelText::ParseIntegerInRange(value);
    } catch (const ModelText::CIntegerOutOfRange& error) {
        FailOutOfRange(key, error);
    }
}

void CModelFileReader::FailEncoding(const std::string& what) const
{
    throw CModelFileError{SourceName + ": " + what};
}

// The first line is always the root's opening tag, so what it holds besides
// tells a file of another encoding or other line ends from a damaged one.
void CModelFileReader::CheckFirstLine(std::string_view line) const
{
    // rfind at position 0 only tests whether the line starts with a UTF-16 byte order mark, in
    // either byte order.
    const bool utf16Mark = line.rfind("\xFF\xFE", 0) == 0 || line.rfind("\xFE\xFF", 0) == 0;
    // A zero byte anywhere in the first line also counts as UTF-16, which covers files that have
    // no mark.
    if (utf16Mark || line.find('\0') != std::string_view::npos) {
        FailEncoding("the file is UTF-16 text (it holds zero bytes); a model file is 8-bit text, such as UTF-8");
    }
    const std::size_t carriageReturn = line.find('\r');
    // A carriage return with more text after it means getline, which splits on line feeds only,
    // took several lines at once. A return as the last character is a normal CR LF ending and
    // passes. Example: in "<OutbraxFile>\r<Diseases>\r..." the first return sits at index 13 of a
    // much longer line, so the file is refused.
    if (carriageReturn != std::string_view::npos && carriageReturn + 1 < line.size()) {
        FailEncoding("the file's lines end in a carriage return alone; a model file's lines end in a line feed");
    }
}

std::string CModelFileReader::ReadLine(const char* expected)
{
    // Counted before the read, so Fail names the line being read; at end of file this is one past
    // the file's last line.
    ++LineNumber;
    std::string line;
    if (!std::getline(In, line)) {
        Fail(std::string("the file ends too early; expected ") + expected);
    }
    // Only the first line is checked, and before its return is removed, because a file of lone
    // returns arrives as one long first line.
    if (LineNumber == 1) CheckFirstLine(line);
    // Drops the return of a CR LF ending, so such files read the same as line-feed files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool CModelFileReader::ReadLineTag(const char* tag)
{
    std::string line = ReadLine(tag);
    StripLine(line);
    // A substring search after unescaping, so the tag may stand anywhere in the line. A line
    // without it returns false and is still consumed; the list loops take that line as their
    // closing tag.
    return ModelText::UnescapeText(line).find(tag) != std::string::npos;
}

std::string CModelFileReader::ReadKeyValue(const char* key)
{
    const std::string open = std::string("<") + key + ">";
    const std::string close = std::string("</") + key + ">";
    std::string line = ReadLine(open.c_str());
    StripLine(line);
    const std::size_t start = line.find(open);
    // The closing key is searched only after the opening one. A missing opening key leaves end at
    // npos as well, so one check covers both. Example: "<Name>Flu</Name>" gives start 0 and end 9,
    // and the value is the 3 characters "Flu".
    const std::size_t end = start == std::string::npos ? start : line.find(close, start + open.size());
    if (end == std::string::npos) Fail("expected the key " + open + "..." + close);
    return ModelText::UnescapeText(std::string_view(line).substr(start + open.size(), end - start - open.size()));
}

bool CModelFileReader::Load(COutbraxDoc& doc)
{
    // Cleared first so that Error() reports only this call's outcome.
    ErrorText.clear();
    try {
        ReadSections(doc);
        return true;
    } catch (const CModelFileError& error) {
        ErrorText = error.Message;
    }
    // Reached only on failure. Every collection is cleared, in the reverse of the order read, so a
    // partly read file leaves no records behind.
    doc.Configurations.Clear();
    doc.Responses.Clear();
    doc.Vectors.Clear();
    doc.Areas.Clear();
    doc.Groups.Clear();
    doc.Locations.Clear();
    doc.Diseases.Clear();
    return false;
}

void CModelFileReader::ReadSections(COutbraxDoc& doc)
{
    using ItemReader = void (CModelFileReader::*)(COutbraxDoc&);
    struct Section {
        const char* Opening;
        const char* ItemTag;
        ItemReader ReadItem;
    };
    // Item tags are matched within one section at a time, so <LocationItem> can serve both
    // Locations and LocationGroups.
    static const Section sections[] = {
        {"<Diseases>", "<DiseaseItem>", &CModelFileReader::ReadDisease},
        {"<Locations>", "<LocationItem>", &CModelFileReader::ReadLocation},
        {"<Groups>", "<GroupItem>", &CModelFileReader::ReadGroup},
        {"<LocationGroups>", "<LocationItem>", &CModelFileReader::ReadLocationGroups},
        {"<Areas>", "<AreaItem>", &CModelFileReader::ReadArea},
        {"<Vectors>", "<VectorItem>", &CModelFileReader::ReadVector},
        {"<Responses>", "<ResponseItem>", &CModelFileReader::ReadResponse},
        {"<Configurations>", "<ConfigItem>", &CModelFileReader::ReadConfiguration},
    };
    // The root's opening line and each section's opening line are consumed without their text
    // being checked; only the first line's encoding is tested.
    ReadSkippedLine("<OutbraxFile>");
    for (const Section& section : sections) {
        ReadSkippedLine(section.Opening);
        // Each item reader leaves the item's closing line unread, and the call below skips it. The
        // first line without the item tag is taken as the section's closing tag.
        while (ReadLineTag(section.ItemTag)) {
            (this->*section.ReadItem)(doc);
            ReadSkippedLine("the closing tag of the item");
        }
    }
    // The last line must hold the root's closing tag, so a file cut off after a whole section
    // still fails.
    if (!ReadLineTag("</OutbraxFile>")) Fail("expected </OutbraxFile>");
}

void CModelFileReader::ReadDisease(COutbraxDoc& doc)
{
    CDisease& disease = doc.Diseases.AddHead(std::make_shared<CDisease>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::DiseaseFields(), disease);
}

void CModelFileReader::ReadLocation(COutbraxDoc& doc)
{
    CLocation& location = doc.Locations.AddTail(std::make_shared<CLocation>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::LocationFields(), location);
}

void CModelFileReader::ReadGroup(COutbraxDoc& doc)
{
    CGroup& group = doc.Groups.AddHead(std::make_shared<CGroup>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::GroupFields(), group);
    ReadSkippedLine("<GroupMovementCycle>");
    while (ReadLineTag("<MovementCycleItem>")) {
        const std::string name = ReadKeyValue("Name");
        // Locations were read in an earlier section, so saved names resolve here. FindByName can
        // yield an empty pointer for an unknown name, and the step is kept even then.
        MovementCycleItem& step = group.MovementCycle.emplace_back(doc.Locations.FindByName(name));
        // A step whose location is not in the model keeps the name it was
        // saved with, so saving again loses nothing.
        step.Location.Name = name;
        ReadSkippedLine("</MovementCycleItem>");
    }
}

void CModelFileReader::ReadLocationGroups(COutbraxDoc& doc)
{
    // Either lookup may come back empty. The draw-group lines are still read so the reader stays
    // in step, and a pair is linked only when both the location and the group exist.
    const std::shared_ptr<CLocation> location = doc.Locations.FindByName(ReadKeyValue("Name"));
    ReadSkippedLine("<GroupsToDrawFrom>");
    while (ReadLineTag("<GroupsToDrawFromItem>")) {
        const std::shared_ptr<CGroup> group = doc.Groups.FindByName(ReadKeyValue("Name"));
        if (location && group) location->AddDrawGroup(group);
        ReadSkippedLine("</GroupsToDrawFromItem>");
    }
}

void CModelFileReader::ReadArea(COutbraxDoc& doc)
{
    CArea& area = doc.Areas.AddHead(std::make_shared<CArea>(ReadKeyValue("Name")));
    // Population has no table entry; it is read alone through ReadWholeNumber and fails the load
    // when it does not fit 32 bits.
    area.SetPopulation(ReadWholeNumber("Population"));
    ReadAreaGroups(doc, area);
    ReadAreaLocations(doc, area);
}

void CModelFileReader::ReadAreaGroups(COutbraxDoc& doc, CArea& area)
{
    ReadSkippedLine("<GroupsForArea>");
    while (ReadLineTag("<GroupsForAreaItem>")) {
        const std::shared_ptr<CGroup> group = doc.Groups.FindByName(ReadKeyValue("Name"));
        if (group) {
            ReadFields(ModelFileLayout::AreaGroupFields(), area.AddGroupEntry(group));
        } else {
            // An entry for a group that is not in the model: its values are
            // read to stay in step, and the entry is dropped.
            GroupsForAreaItem dropped(nullptr);
            ReadFields(ModelFileLayout::AreaGroupFields(), dropped);
        }
        ReadSkippedLine("</GroupsForAreaItem>");
    }
}

void CModelFileReader::ReadAreaLocations(COutbraxDoc& doc, CArea& area)
{
    ReadSkippedLine("<LocationsForArea>");
    while (ReadLineTag("<LocationsForAreaItem>")) {
        const std::shared_ptr<CLocation> location = doc.Locations.FindByName(ReadKeyValue("Name"));
        // Links of an unknown location go into this local item and are discarded when it leaves
        // scope, which keeps the lines in step.
        LocationsForAreaItem dropped(nullptr);
        LocationsForAreaItem& entry = location ? area.AddLocationEntry(location) : dropped;
        ReadSkippedLine("<AreaLocationLinks>");
        while (ReadLineTag("<AreaLocationLinksItem>")) {
            // The three link keys come in the writer's order: fraction, location name, area name.
            // The names are stored as text and are not resolved here.
            const float fraction = ModelText::ParseReal(ReadKeyValue("FractionToSendToThisLink"));
            std::string locationName = ReadKeyValue("LinkLocationName");
            const std::string areaName = ReadKeyValue("LinkAreaName");
            entry.AreaLocationLinks.emplace_back(areaName, std::move(locationName), fraction);
            ReadSkippedLine("</AreaLocationLinksItem>");
        }
        ReadSkippedLine("</LocationsForAreaItem>");
    }
}

void CModelFileReader::ReadVector(COutbraxDoc& doc)
{
    CVector& vector = doc.Vectors.AddTail(std::make_shared<CVector>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::VectorFields(), vector);
    ReadSkippedLine("<VectorAreaLocations>");
    while (ReadLineTag("<VectorAreaLocationsItem>")) {
        const std::string areaName = ReadKeyValue("VectorAreaName");
        const std::string locationName = ReadKeyValue("VectorLocationName");
        // The area and location names are passed on as read, and the returned item then takes the
        // place keys.
        ReadFields(ModelFileLayout::VectorPlaceFields(), vector.AddAreaLocation(areaName, locationName));
        ReadSkippedLine("</VectorAreaLocationsItem>");
    }
}

void CModelFileReader::ReadResponse(COutbraxDoc& doc)
{
    CResponse& response = doc.Responses.AddTail(std::make_shared<CResponse>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::ResponseFields(), response);
}

void CModelFileReader::ReadConfiguration(COutbraxDoc& doc)
{
    CRunConfiguration& config = doc.Configurations.AddTail(std::make_shared<CRunConfiguration>(ReadKeyValue("Name")));
    ReadFields(ModelFileLayout::ConfigurationFields(), config);
    ReadSkippedLine("<ConfigAreas>");
    while (ReadLineTag("<ConfigAreaItem>")) {
        // The configuration lists hold names only; nothing is resolved against the model's areas,
        // vectors or responses here.
        config.ConfigAreas.emplace_back(ReadKeyValue("Name"));
        ReadSkippedLine("</ConfigAreaItem>");
    }
    ReadSkippedLine("<ConfigVectors>");
    while (ReadLineTag("<ConfigVectorItem>")) {
        config.ConfigVectors.emplace_back(ReadKeyValue("Name"));
        ReadSkippedLine("</ConfigVectorItem>");
    }
    ReadSkippedLine("<ConfigResponse>");
    while (ReadLineTag("<ConfigResponseItem>")) {
        config.ConfigResponses.emplace_back(ReadKeyValue("Name"));
        ReadSkippedLine("</ConfigResponseItem>");
    }
}
