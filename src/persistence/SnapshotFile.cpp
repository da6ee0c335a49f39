#include "SnapshotFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ModelFile.h"

namespace {

std::string SaveFailure(const std::string& path, const std::string& why)
{
    return "Cannot save the model to " + path + ": " + why;
}

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsLink(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A file of a new name in folder, created read-only (for everyone, as the
// snapshot is to be) and open for writing; the name is short, so that it
// fits beside a snapshot whose own name is as long as a name can be.
int CreateReadOnlyTemporary(const std::string& folder, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (;;) {
        path = folder + "/.outbrax-snap-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Writes all of text, then makes sure it reached the disk; the system's
// error number when that failed, else 0.
int WriteAndSync(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return ::fsync(fd) == 0 ? 0 : errno;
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
    std::string temporary;
    const int fd = CreateReadOnlyTemporary(FolderOfPath(snapshot), temporary);
    if (fd < 0) return SaveFailure(snapshot, std::strerror(errno));
    int error = WriteAndSync(fd, CModelFile::Text(doc));
    if (::close(fd) != 0 && error == 0) error = errno;
    // Renaming replaces an earlier snapshot of the name, read-only as it is.
    if (error == 0 && ::rename(temporary.c_str(), snapshot.c_str()) != 0) error = errno;
    if (error == 0) return {};
    ::unlink(temporary.c_str());
    return SaveFailure(snapshot, std::strerror(error));
}
