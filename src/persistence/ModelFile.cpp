/*
 * Loads a model document from a file and saves it back, with CModelFileReader and CModelFileWriter
 * doing the text and CWholeFileWriter the writing. Load builds a fresh document and hands it out
 * only when LoadInto succeeds. Save writes through SaveCopy and clears the modified mark only when
 * that succeeds, while SaveCopy leaves the mark as it was. Text renders the whole model to a
 * string, and SaveCopy writes that string.
 */
#include "ModelFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ModelFileReader.h"
#include "ModelFileWriter.h"
#include "OutbraxDoc.h"
#include "WholeFileWriter.h"

namespace fs = std::filesystem;

namespace {

std::string SaveFailure(const std::string& path, const std::string& why)
{
    return "Cannot save the model to " + path + ": " + why;
}

} // namespace

bool CModelFile::LoadInto(COutbraxDoc& doc, const std::string& path, std::string& error, const CModelReadHooks& hooks)
{
    // A folder opens for reading here but holds no text to read.
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "Cannot open the model file " + path + ": it is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open the model file " + path + ": " + std::strerror(errno);
        return false;
    }
    CModelFileReader reader(in, path, hooks);
    if (!reader.Load(doc)) {
        error = reader.Error();
        return false;
    }
    // A model just read counts as unmodified.
    doc.ClearModified();
    return true;
}

CModelFile::LoadResult CModelFile::Load(const std::string& path, const CModelReadHooks& hooks)
{
    LoadResult result;
    auto doc = std::make_unique<COutbraxDoc>();
    // On failure result.Doc stays empty and result.Error holds why.
    if (LoadInto(*doc, path, result.Error, hooks)) result.Doc = std::move(doc);
    return result;
}

std::string CModelFile::Save(COutbraxDoc& doc, const std::string& path)
{
    std::string failure = SaveCopy(doc, path);
    if (failure.empty()) doc.ClearModified();
    return failure;
}

std::string CModelFile::Text(const COutbraxDoc& doc)
{
    std::ostringstream out;
    CModelFileWriter(out).Store(doc);
    return out.str();
}

std::string CModelFile::SaveCopy(const COutbraxDoc& doc, const std::string& path)
{
    std::error_code ec;
    fs::path target(path);
    // is_symlink reports "not found" through ec for a target that does not
    // exist yet, which is no reason to refuse the save; only a link that
    // cannot be resolved is.
    if (fs::is_symlink(target, ec)) {
        // Resolved to the link's target, so the save writes the file the link points to; a link
        // that cannot be resolved sets ec and refuses the save.
        target = fs::canonical(target, ec);
        if (ec) return SaveFailure(path, ec.message());
    }

    const fs::file_status existing = fs::status(target, ec);
    // A status error, such as no file there yet, counts as no existing file, so the save goes on
    // and creates one.
    const bool exists = !ec && fs::exists(existing);
    // Only the owner's write bit is checked.
    if (exists && (existing.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return SaveFailure(path, "the file is read-only");
    }

    // An existing file's permissions are passed to the writer; a new file is given none.
    const std::string why =
        CWholeFileWriter::Write(target, Text(doc), exists ? std::optional(existing.permissions()) : std::nullopt);
    if (!why.empty()) return SaveFailure(path, why);
    return {};
}
