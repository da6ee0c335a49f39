#pragma once
// Loading a model from a file and saving it to one.
//
// Loading reads into a new document and hands it over only when the whole
// file was read. Saving writes a temporary file beside the target and
// renames it over the target, so a failed save leaves the old file as it was.

#include <memory>
#include <string>

#include "ModelField.h"

class COutbraxDoc;

class CModelFile {
public:
    struct LoadResult {
        std::unique_ptr<COutbraxDoc> Doc; // none when the file could not be read
        std::string Error;
    };

    static LoadResult Load(const std::string& path, const CModelReadHooks& hooks = {});
    // Reads into doc, which must be empty; on failure doc is left empty.
    static bool LoadInto(COutbraxDoc& doc, const std::string& path, std::string& error,
                         const CModelReadHooks& hooks = {});
    // Returns an empty text on success, else why the file was not written.
    // Clears the document's modified flag only on success.
    static std::string Save(COutbraxDoc& doc, const std::string& path);
    // Writes the model to another file (a copy such as a run's snapshot):
    // as Save, but the document's modified flag is left alone.
    static std::string SaveCopy(const COutbraxDoc& doc, const std::string& path);
    // The text a saved file of the model holds.
    static std::string Text(const COutbraxDoc& doc);
};
