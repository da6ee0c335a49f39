/*
 * Serialises a document as tagged lines, one tag or key per line, in the order the reader expects.
 * Store writes the root and then eight sections in a fixed order. Each item is an opening tag, an
 * escaped Name key, the layout table's keys through WriteFields, any nested lists, and a closing
 * tag. Leading tabs only indent: the reader strips every tab before matching, so the tab counts
 * have no effect on reading.
 */
#include "ModelFileWriter.h"

#include "ModelFileLayout.h"
#include "OutbraxDoc.h"

void CModelFileWriter::WriteTagLine(int tabs, const char* tag)
{
    // The tag is written as given and is not escaped; every caller here passes a fixed tag.
    Out << std::string(static_cast<std::size_t>(tabs), '\t') << tag << '\n';
}

void CModelFileWriter::WriteKeyLine(const char* key, const std::string& value, int tabs)
{
    // The value is written unchanged, so callers pass text that is already formatted or escaped. A
    // raw value holding the closing key would cut the value short when read back.
    Out << std::string(static_cast<std::size_t>(tabs), '\t') << '<' << key << '>' << value << "</" << key << ">\n";
}

void CModelFileWriter::WriteTextLine(const char* key, const std::string& text, int tabs)
{
    // Escaping here pairs with UnescapeText in the reader's ReadKeyValue, so names and text values
    // come back as they were saved.
    WriteKeyLine(key, ModelText::EscapeText(text), tabs);
}

void CModelFileWriter::Store(const COutbraxDoc& doc)
{
    // The section order must match the reader's section table, because later sections name records
    // from earlier ones and the reader looks those names up.
    WriteTagLine(0, "<OutbraxFile>");
    WriteDiseases(doc);
    WriteLocations(doc);
    WriteGroups(doc);
    WriteLocationGroups(doc);
    WriteAreas(doc);
    WriteVectors(doc);
    WriteResponses(doc);
    WriteConfigurations(doc);
    WriteTagLine(0, "</OutbraxFile>");
}

void CModelFileWriter::WriteDiseases(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Diseases>");
    for (const auto& disease : doc.Diseases) {
        WriteTagLine(2, "<DiseaseItem>");
        WriteTextLine("Name", disease->Name, 3);
        WriteFields(ModelFileLayout::DiseaseFields(), *disease, 3);
        WriteTagLine(2, "</DiseaseItem>");
    }
    WriteTagLine(1, "</Diseases>");
}

void CModelFileWriter::WriteLocations(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Locations>");
    // Locations come before Groups because movement cycles in the Groups section name locations.
    for (const auto& location : doc.Locations) {
        WriteTagLine(2, "<LocationItem>");
        WriteTextLine("Name", location->Name, 3);
        WriteFields(ModelFileLayout::LocationFields(), *location, 3);
        WriteTagLine(2, "</LocationItem>");
    }
    WriteTagLine(1, "</Locations>");
}

void CModelFileWriter::WriteGroups(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Groups>");
    for (const auto& group : doc.Groups) {
        WriteTagLine(2, "<GroupItem>");
        WriteTextLine("Name", group->Name, 3);
        WriteFields(ModelFileLayout::GroupFields(), *group, 3);
        WriteTagLine(3, "<GroupMovementCycle>");
        // Each step is written by name, including a step whose location is not in the model, since
        // the reader keeps the name it finds.
        for (const MovementCycleItem& step : group->MovementCycle) {
            WriteTagLine(4, "<MovementCycleItem>");
            WriteTextLine("Name", step.Name(), 4);
            WriteTagLine(4, "</MovementCycleItem>");
        }
        WriteTagLine(3, "</GroupMovementCycle>");
        WriteTagLine(2, "</GroupItem>");
    }
    WriteTagLine(1, "</Groups>");
}

void CModelFileWriter::WriteLocationGroups(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<LocationGroups>");
    // Locations are written a second time, holding only their draw groups, after Groups so that
    // the reader can resolve both names when it links them.
    for (const auto& location : doc.Locations) {
        WriteTagLine(2, "<LocationItem>");
        WriteTextLine("Name", location->Name, 3);
        WriteTagLine(3, "<GroupsToDrawFrom>");
        for (const GroupsToDrawFromItem& entry : location->GroupsToDrawFrom) {
            WriteTagLine(4, "<GroupsToDrawFromItem>");
            WriteTextLine("Name", entry.Name(), 4);
            WriteTagLine(4, "</GroupsToDrawFromItem>");
        }
        WriteTagLine(3, "</GroupsToDrawFrom>");
        WriteTagLine(2, "</LocationItem>");
    }
    WriteTagLine(1, "</LocationGroups>");
}

void CModelFileWriter::WriteAreas(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Areas>");
    for (const auto& area : doc.Areas) {
        WriteTagLine(3, "<AreaItem>");
        WriteTextLine("Name", area->Name, 3);
        // Population is formatted outside any table; the reader reads it with ReadWholeNumber
        // right after the name.
        WriteKeyLine("Population", ModelText::FormatInteger(area->Population), 3);
        WriteTagLine(3, "<GroupsForArea>");
        for (const GroupsForAreaItem& entry : area->GroupsForArea) {
            WriteTagLine(4, "<GroupsForAreaItem>");
            WriteTextLine("Name", entry.Name(), 5);
            // The reader drops an entry whose group name it cannot find, but it still reads these
            // keys to stay in step.
            WriteFields(ModelFileLayout::AreaGroupFields(), entry, 5);
            WriteTagLine(4, "</GroupsForAreaItem>");
        }
        WriteTagLine(3, "</GroupsForArea>");
        WriteTagLine(3, "<LocationsForArea>");
        for (const LocationsForAreaItem& entry : area->LocationsForArea) {
            WriteTagLine(4, "<LocationsForAreaItem>");
            WriteTextLine("Name", entry.Name(), 5);
            WriteTagLine(4, "<AreaLocationLinks>");
            for (const AreaLocationLinksItem& link : entry.AreaLocationLinks) {
                WriteTagLine(5, "<AreaLocationLinksItem>");
                // Fraction first, then location name, then area name: the reader reads the three
                // keys in this order.
                WriteKeyLine("FractionToSendToThisLink", ModelText::FormatReal(link.FractionToSendToThisLink), 5);
                WriteTextLine("LinkLocationName", link.LinkLocationName, 5);
                WriteTextLine("LinkAreaName", link.LinkAreaName, 5);
                WriteTagLine(5, "</AreaLocationLinksItem>");
            }
            WriteTagLine(4, "</AreaLocationLinks>");
            WriteTagLine(4, "</LocationsForAreaItem>");
        }
        WriteTagLine(3, "</LocationsForArea>");
        WriteTagLine(3, "</AreaItem>");
    }
    WriteTagLine(1, "</Areas>");
}

void CModelFileWriter::WriteVectors(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Vectors>");
    for (const auto& vector : doc.Vectors) {
        WriteTagLine(2, "<VectorItem>");
        WriteTextLine("Name", vector->Name, 3);
        WriteFields(ModelFileLayout::VectorFields(), *vector, 3);
        WriteTagLine(4, "<VectorAreaLocations>");
        for (const VectorAreaLocationsItem& place : vector->VectorAreaLocations) {
            WriteTagLine(5, "<VectorAreaLocationsItem>");
            WriteTextLine("VectorAreaName", place.VectorAreaName, 5);
            WriteTextLine("VectorLocationName", place.VectorLocationName, 5);
            // The two names go before the place table, because the reader passes them to
            // AddAreaLocation before it reads the table.
            WriteFields(ModelFileLayout::VectorPlaceFields(), place, 5);
            WriteTagLine(5, "</VectorAreaLocationsItem>");
        }
        WriteTagLine(4, "</VectorAreaLocations>");
        WriteTagLine(2, "</VectorItem>");
    }
    WriteTagLine(1, "</Vectors>");
}

void CModelFileWriter::WriteResponses(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Responses>");
    for (const auto& response : doc.Responses) {
        WriteTagLine(1, "<ResponseItem>");
        WriteTextLine("Name", response->Name, 3);
        WriteFields(ModelFileLayout::ResponseFields(), *response, 3);
        WriteTagLine(1, "</ResponseItem>");
    }
    WriteTagLine(1, "</Responses>");
}

void CModelFileWriter::WriteConfigurations(const COutbraxDoc& doc)
{
    WriteTagLine(1, "<Configurations>");
    for (const auto& config : doc.Configurations) {
        WriteTagLine(2, "<ConfigItem>");
        WriteTextLine("Name", config->Name, 3);
        // The configuration's keys come first, then its three name lists in the order areas,
        // vectors, responses, which is the order the reader reads them.
        WriteFields(ModelFileLayout::ConfigurationFields(), *config, 3);
        WriteTagLine(2, "<ConfigAreas>");
        for (const ConfigAreaItem& item : config->ConfigAreas) {
            WriteTagLine(3, "<ConfigAreaItem>");
            WriteTextLine("Name", item.Name, 5);
            WriteTagLine(3, "</ConfigAreaItem>");
        }
        WriteTagLine(2, "</ConfigAreas>");
        WriteTagLine(2, "<ConfigVectors>");
        for (const ConfigVectorItem& item : config->ConfigVectors) {
            WriteTagLine(4, "<ConfigVectorItem>");
            WriteTextLine("Name", item.Name, 5);
            WriteTagLine(3, "</ConfigVectorItem>");
        }
        WriteTagLine(2, "</ConfigVectors>");
        // This list's tag is singular, unlike the other two; the reader skips this line without
        // checking its text.
        WriteTagLine(2, "<ConfigResponse>");
        for (const ConfigResponseItem& item : config->ConfigResponses) {
            WriteTagLine(3, "<ConfigResponseItem>");
            WriteTextLine("Name", item.Name, 5);
            WriteTagLine(3, "</ConfigResponseItem>");
        }
        WriteTagLine(2, "</ConfigResponse>");
        WriteTagLine(2, "</ConfigItem>");
    }
    WriteTagLine(1, "</Configurations>");
}
