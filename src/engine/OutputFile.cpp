#include "OutputFile.h"

namespace {

// Big enough that a run logging a line per host does not make a system call
// per message.
constexpr std::size_t WriteBufferBytes = 1 << 16;

} // namespace

COutputFile::~COutputFile() { Close(); }

bool COutputFile::Open(const std::string& path, Mode mode)
{
    Close();
    File = std::fopen(path.c_str(), mode == Mode::Replace ? "wb" : "ab");
    if (File == nullptr) return false;
    std::setvbuf(File, nullptr, _IOFBF, WriteBufferBytes);
    return true;
}

bool COutputFile::Write(std::string_view bytes)
{
    if (File == nullptr) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), File) == bytes.size();
}

bool COutputFile::Flush()
{
    if (File == nullptr) return true;
    return std::fflush(File) == 0;
}

bool COutputFile::Close()
{
    if (File == nullptr) return true;
    const bool written = std::fclose(File) == 0;
    File = nullptr;
    return written;
}
