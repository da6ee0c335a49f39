#include "SnapshotFile.h"

#include <filesystem>
#include <system_error>

#include "ModelFile.h"

namespace fs = std::filesystem;

namespace {

// The model file writer refuses read-only targets, which an earlier
// snapshot of the same name is; this one is meant to be replaced.
void RemoveIfReadOnly(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) fs::remove(path, ec);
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
    RemoveIfReadOnly(snapshot);
    if (std::string failure = CModelFile::SaveCopy(doc, snapshot); !failure.empty()) return failure;
    std::error_code ec;
    fs::permissions(snapshot, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    if (ec) return "Cannot make the snapshot " + snapshot + " read-only: " + ec.message();
    return {};
}
