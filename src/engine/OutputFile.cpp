#include "OutputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Big enough that a run logging a line per host does not make a system call
// per message.
constexpr std::size_t WriteBufferBytes = 1 << 16;

int OpenFlags(COutputFile::Mode mode)
{
    switch (mode) {
    case COutputFile::Mode::Replace: return O_WRONLY | O_CREAT | O_TRUNC;
    case COutputFile::Mode::Append: return O_WRONLY | O_APPEND;
    case COutputFile::Mode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_WRONLY;
}

bool IsLink(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

} // namespace

COutputFile::~COutputFile() { Close(); }

bool COutputFile::Fail(int error)
{
    if (FirstError == 0) FirstError = error != 0 ? error : EIO;
    return false;
}

bool COutputFile::Open(const std::string& path, Mode mode)
{
    Close();
    FirstError = 0;
    NameIsLink = false;
    Buffer.clear();
    // O_NOFOLLOW fails on a link before O_TRUNC could empty its target.
    Descriptor = ::open(path.c_str(), OpenFlags(mode) | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Descriptor < 0) {
        const int error = errno;
        // ELOOP also stands for a loop of links among the folders above.
        NameIsLink = error == ELOOP && IsLink(path);
        return Fail(error);
    }
    Buffer.reserve(WriteBufferBytes);
    return true;
}

bool COutputFile::WriteOut(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool COutputFile::Write(std::string_view bytes)
{
    if (!IsOpen() || FirstError != 0) return false;
    Buffer.append(bytes);
    if (Buffer.size() < WriteBufferBytes) return true;
    return Flush();
}

bool COutputFile::Flush()
{
    if (!IsOpen()) return FirstError == 0;
    if (FirstError != 0) return false;
    const bool written = WriteOut(Buffer);
    Buffer.clear();
    return written;
}

bool COutputFile::Close()
{
    if (!IsOpen()) return FirstError == 0;
    bool written = Flush();
    // The file is closed once, whatever close reports: retrying after EINTR
    // could close a descriptor another thread has been given meanwhile.
    if (::close(Descriptor) != 0) written = Fail(errno);
    Descriptor = -1;
    Buffer.clear();
    return written;
}

std::string COutputFile::ErrorText() const
{
    if (FirstError == 0) return {};
    if (NameIsLink) return "it is a symbolic link, and a run's files are never written through one";
    return std::strerror(FirstError);
}
