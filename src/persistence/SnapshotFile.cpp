#include "SnapshotFile.h"

#include <filesystem>

#include <sys/stat.h>

#include "ModelFile.h"
#include "WholeFileWriter.h"

namespace {

std::string SaveFailure(const std::string& path, const std::string& why)
{
    return "Cannot save the model to " + path + ": " + why;
}

bool IsLink(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

std::string SnapshotPath(const std::string& logPath)
{
    const std::size_t slash = logPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = logPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return logPath + ".snap";
    return logPath.substr(0, dot) + ".snap";
}

std::string SaveSnapshot(const COutbraxDoc& doc, const std::string& logPath)
{
    const std::string snapshot = SnapshotPath(logPath);
    // The check is for the message: the rename below would replace a link
    // that appears meanwhile, never write through it.
    if (IsLink(snapshot)) {
        return SaveFailure(snapshot, "it is a symbolic link, and a run's files are never written through one");
    }
    // Written whole under another name and renamed, read-only for everyone
    // from the start: an earlier snapshot of the name is replaced, read-only
    // as it is, and nothing is ever written or changed through a link.
    using perms = std::filesystem::perms;
    const std::string why =
        CWholeFileWriter::Write(snapshot, CModelFile::Text(doc),
                                perms::owner_read | perms::group_read | perms::others_read);
    return why.empty() ? std::string() : SaveFailure(snapshot, why);
}
