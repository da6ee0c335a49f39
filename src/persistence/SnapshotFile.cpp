#include "SnapshotFile.h"

#include <filesystem>
#include <system_error>

#include "ModelFile.h"

namespace fs = std::filesystem;

namespace {

void AddFailure(std::string& failures, const std::string& failure)
{
    if (failure.empty()) return;
    if (!failures.empty()) failures += "\n";
    failures += failure;
}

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

std::string SaveSnapshot(COutbraxDoc& doc, const std::string& modelPath, const std::string& logPath)
{
    const std::string snapshot = SnapshotPath(logPath);
    std::string failures;

    RemoveIfReadOnly(snapshot);
    const std::string snapshotFailure = CModelFile::Save(doc, snapshot);
    AddFailure(failures, snapshotFailure);

    // The model's own file gets what verification fixed during the run.
    if (!modelPath.empty()) AddFailure(failures, CModelFile::Save(doc, modelPath));

    if (snapshotFailure.empty()) {
        std::error_code ec;
        fs::permissions(snapshot, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
        if (ec) AddFailure(failures, "Cannot make the snapshot " + snapshot + " read-only: " + ec.message());
    }
    return failures;
}
