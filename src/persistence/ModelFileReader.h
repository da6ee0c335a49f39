#pragma once
// Reads a whole model, line by line, in exactly the order the writer wrote
// it. The reader is positional: on each line it looks for the tag or key it
// expects next instead of parsing a tree.
//
// A key line without its key, a file that ends before its last line, or a
// last line that is not the root's closing tag fails the whole reading with
// a message naming the file, the line and what was expected; the document is
// then left empty, so a damaged or truncated file never loads as a smaller
// model. A file in UTF-16, or with lines that end in a carriage return
// alone, is refused as such before its first line is read as a model's.

#include <istream>
#include <string>
#include <string_view>

#include "ModelField.h"

class COutbraxDoc;
class CArea;
class CGroup;

class CModelFileReader {
public:
    CModelFileReader(std::istream& in, std::string sourceName, CModelReadHooks hooks = {});

    // Reads the model into an empty document. On failure the document is
    // emptied again and Error() tells why.
    bool Load(COutbraxDoc& doc);
    const std::string& Error() const { return ErrorText; }

    // Reads the next line and tells whether the tag occurs in it.
    bool ReadLineTag(const char* tag);
    // Reads the next line and returns the unescaped text between <key> and
    // </key>; fails the reading when either is missing.
    std::string ReadKeyValue(const char* key);

private:
    std::string ReadLine(const char* expected);
    void ReadSkippedLine(const char* expected) { ReadLine(expected); }
    [[noreturn]] void Fail(const std::string& what) const;
    // Fails the reading for what is wrong with the whole file, not a line.
    [[noreturn]] void FailEncoding(const std::string& what) const;
    void CheckFirstLine(std::string_view line) const;

    template <class R>
    void ReadFields(const CModelFieldTable<R>& fields, R& record)
    {
        for (const CModelField<R>& field : fields) {
            const std::string value = ReadKeyValue(field.Key);
            try {
                field.Read(record, value, Hooks);
            } catch (const ModelText::CIntegerOutOfRange& error) {
                FailOutOfRange(field.Key, error);
            }
        }
    }
    // Reads the next line's whole number of key, which must fit 32 bits.
    int ReadWholeNumber(const char* key);
    [[noreturn]] void FailOutOfRange(const char* key, const ModelText::CIntegerOutOfRange& error) const;

    void ReadSections(COutbraxDoc& doc);
    void ReadDisease(COutbraxDoc& doc);
    void ReadLocation(COutbraxDoc& doc);
    void ReadGroup(COutbraxDoc& doc);
    void ReadLocationGroups(COutbraxDoc& doc);
    void ReadArea(COutbraxDoc& doc);
    void ReadAreaGroups(COutbraxDoc& doc, CArea& area);
    void ReadAreaLocations(COutbraxDoc& doc, CArea& area);
    void ReadVector(COutbraxDoc& doc);
    void ReadResponse(COutbraxDoc& doc);
    void ReadConfiguration(COutbraxDoc& doc);

    std::istream& In;
    std::string SourceName;
    CModelReadHooks Hooks;
    int LineNumber = 0;
    std::string ErrorText;
};
