#include "WholeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes every byte to fd; the system's error number when that failed, else 0.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Makes the rename of a file in folder reach the disk too; as far as the
// system allows (some file systems cannot sync a folder, which loses nothing
// that was written).
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames written over target and syncs their folder; 0 or the error number.
int RenameInPlace(const fs::path& written, const fs::path& target)
{
    if (::rename(written.c_str(), target.c_str()) != 0) return errno;
    SyncFolder(target.parent_path());
    return 0;
}

} // namespace

fs::path CWholeFileWriter::TemporaryNameBeside(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    // A short name, so that it fits beside a target whose own name is as
    // long as a name can be.
    return target.parent_path() / (".saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

std::string CWholeFileWriter::Write(const fs::path& target, std::string_view bytes,
                                    std::optional<fs::perms> permissions)
{
    fs::path temporary;
    int fd = -1;
    // A name left by a process that ended before it could remove it is
    // passed over.
    do {
        temporary = TemporaryNameBeside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) return Reason(errno);
    int error = WriteAll(fd, bytes);
    // A file system that keeps no permissions is no reason to fail.
    if (permissions) ::fchmod(fd, static_cast<mode_t>(*permissions) & 07777);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = RenameInPlace(temporary, target);
    if (error == 0) return std::string();
    ::unlink(temporary.c_str());
    return Reason(error);
}

std::string CWholeFileWriter::Settle(const fs::path& written, const fs::path& target)
{
    const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error == 0) error = RenameInPlace(written, target);
    return error == 0 ? std::string() : Reason(error);
}
