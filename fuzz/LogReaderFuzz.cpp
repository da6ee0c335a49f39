// Fuzz target: any bytes read as a run's message log, as `outbrax-cli log`
// reads it (in batches of records). The bytes live in a memory file, so
// fuzzing does not wear the disk. Every whole record gives one text without
// a zero byte, no longer than a record (a damaged record may lack the zero
// byte the writer keeps), and reading in batches gives the same texts as
// reading all at once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "RunLogFile.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A memory file holding the bytes, named by its /proc path; closed on leaving.
class CMemoryFile {
public:
    CMemoryFile(const std::uint8_t* data, std::size_t size) : Fd(::memfd_create("fuzzed.log", 0))
    {
        if (Fd < 0) Fail("memfd_create failed");
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(Fd, data + done, size - done);
            if (n <= 0) Fail("writing the memory file failed");
            done += static_cast<std::size_t>(n);
        }
    }
    ~CMemoryFile() { ::close(Fd); }
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(Fd); }

private:
    int Fd;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CMemoryFile file(data, size);
    const std::size_t whole = size / CRunLogFile::RecordSize;

    const auto all = CRunLogFile::ReadRecords(file.Path(), 0, whole + 1);
    if (!all) Fail("a readable log was refused");
    if (all->size() != whole) Fail("the count of records is not the count of whole records");
    for (const std::string& text : *all) {
        if (text.size() > CRunLogFile::RecordSize) Fail("a record's text is longer than its record");
        if (text.find('\0') != std::string::npos) Fail("a record's text holds a zero byte");
    }

    // Small batches, as the log command reads, must give the same texts.
    constexpr std::size_t Batch = 3;
    std::vector<std::string> batched;
    for (std::uint64_t first = 0;; first += Batch) {
        const auto records = CRunLogFile::ReadRecords(file.Path(), first, Batch);
        if (!records) Fail("a readable log was refused part way");
        batched.insert(batched.end(), records->begin(), records->end());
        if (records->size() < Batch) break;
    }
    if (batched != *all) Fail("reading in batches gives other texts");
    return 0;
}
