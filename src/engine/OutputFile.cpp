#include "OutputFile.h"

#include "WriteBehind.h"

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

COutputFile::COutputFile() = default;

COutputFile::~COutputFile() { Close(); }

void COutputFile::WriteBehind() { BehindWanted = true; }

bool COutputFile::WaitForWriteBehind()
{
    if (!Behind) return true;
    if (const int error = Behind->Wait(); error != 0) return Fail(error);
    return true;
}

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
    // A writing thread that failed for the last file starts afresh.
    if (Behind && Behind->Wait() != 0) Behind.reset();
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
    if (const int error = CWriteBehind::WriteAll(Descriptor, bytes); error != 0) return Fail(error);
    return true;
}

bool COutputFile::Write(std::string_view bytes)
{
    if (!IsOpen() || FirstError != 0) return false;
    Buffer.append(bytes);
    if (Buffer.size() < WriteBufferBytes) return true;
    if (!BehindWanted) return Flush();
    // Made by the first buffer, so that the thread is the writer's child
    // (and shares its priority).
    if (!Behind) Behind = std::make_unique<CWriteBehind>();
    if (const int error = Behind->HandOver(Descriptor, Buffer); error != 0) return Fail(error);
    return true;
}

bool COutputFile::Flush()
{
    if (!IsOpen()) return FirstError == 0;
    if (FirstError != 0) return false;
    // What the writing thread has in hand goes first.
    const bool written = WaitForWriteBehind() && WriteOut(Buffer);
    Buffer.clear();
    return written;
}

bool COutputFile::Close()
{
    if (!IsOpen()) return FirstError == 0;
    bool written = Flush();
    // Nothing may still be writing to the descriptor (Flush returns early
    // after a failure).
    if (Behind) Behind->Wait();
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
