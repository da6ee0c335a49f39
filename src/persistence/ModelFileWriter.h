#pragma once
// Writes a whole model as tagged text, one tag or key per line, in the fixed
// order of sections that the reader expects.

#include <ostream>
#include <string>

#include "ModelField.h"

class COutbraxDoc;

class CModelFileWriter {
public:
    explicit CModelFileWriter(std::ostream& out) : Out(out) {}

    void Store(const COutbraxDoc& doc);

    // A fixed tag line: tabs, the tag, a line feed.
    void WriteTagLine(int tabs, const char* tag);
    // A key line with a value already in its written form.
    void WriteKeyLine(const char* key, const std::string& value, int tabs);
    void WriteTextLine(const char* key, const std::string& text, int tabs);

private:
    template <class R>
    void WriteFields(const CModelFieldTable<R>& fields, const R& record, int tabs)
    {
        for (const CModelField<R>& field : fields) WriteKeyLine(field.Key, field.Write(record), tabs);
    }

    void WriteDiseases(const COutbraxDoc& doc);
    void WriteLocations(const COutbraxDoc& doc);
    void WriteGroups(const COutbraxDoc& doc);
    void WriteLocationGroups(const COutbraxDoc& doc);
    void WriteAreas(const COutbraxDoc& doc);
    void WriteVectors(const COutbraxDoc& doc);
    void WriteResponses(const COutbraxDoc& doc);
    void WriteConfigurations(const COutbraxDoc& doc);

    std::ostream& Out;
};
