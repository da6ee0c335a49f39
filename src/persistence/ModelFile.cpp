#include "ModelFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "ModelFileReader.h"
#include "ModelFileWriter.h"
#include "OutbraxDoc.h"

namespace fs = std::filesystem;

namespace {

std::string TemporaryNameBeside(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return target.string() + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
           std::to_string(counter++);
}

// The system's reason for the failure that set error, as far as it gave one.
std::string Reason(int error) { return error != 0 ? std::strerror(error) : "writing failed"; }

// Makes sure what was written has reached the disk before it replaces the
// old file; the system's error number when that failed, else 0.
int SyncToDisk(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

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
    doc.ClearModified();
    return true;
}

CModelFile::LoadResult CModelFile::Load(const std::string& path, const CModelReadHooks& hooks)
{
    LoadResult result;
    auto doc = std::make_unique<COutbraxDoc>();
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
        target = fs::canonical(target, ec);
        if (ec) return SaveFailure(path, ec.message());
    }

    const fs::file_status existing = fs::status(target, ec);
    const bool exists = !ec && fs::exists(existing);
    if (exists && (existing.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return SaveFailure(path, "the file is read-only");
    }

    const fs::path temporary = TemporaryNameBeside(target);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return SaveFailure(path, std::strerror(errno));
        errno = 0;
        CModelFileWriter(out).Store(doc);
        // Closing writes out the rest, which can fail as any write can.
        out.close();
        if (!out) {
            const int error = errno;
            fs::remove(temporary, ec);
            return SaveFailure(path, Reason(error));
        }
    }
    if (exists) fs::permissions(temporary, existing.permissions(), ec);
    if (const int error = SyncToDisk(temporary); error != 0) {
        fs::remove(temporary, ec);
        return SaveFailure(path, Reason(error));
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        return SaveFailure(path, why);
    }
    return {};
}
