/*
 * Reads the memory Linux reports as available and caps it by what each cgroup v2 group, from this
 * process's own up to the root, still allows. Ensure then uses that answer to refuse a request by
 * throwing std::bad_alloc. The parsers take text, so MemAvailableOf and CgroupRoom work on any
 * file contents given to them, and SystemAvailable feeds them the real files. Ensure asks its
 * Available source on every call, so that source can be replaced.
 */
#include "MemoryGauge.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <new>
#include <sstream>

#include <unistd.h>

namespace {

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened gives an empty text, which the parsers turn into none.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole number at `at` (blanks before it skipped); none without one.
std::optional<std::uint64_t> NumberAt(const std::string& text, std::size_t at = 0)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // A memory.max of "max" starts with a letter, so a group without a limit gives none here.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    std::uint64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    }
    return value;
}

std::optional<std::uint64_t> Least(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// What this process's control group, and every group above it, still
// allows; none when no group sets a limit (or there are no cgroup v2 files).
std::optional<std::uint64_t> CgroupAvailable()
{
    std::istringstream groups(ReadText("/proc/self/cgroup"));
    std::string path;
    for (std::string line; std::getline(groups, line);) {
        // Only the cgroup v2 line "0::path" is used, and the last one found wins.
        if (line.rfind("0::", 0) == 0) path = line.substr(3);
    }
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::optional<std::uint64_t> least;
    for (;;) {
        const std::string folder = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
        least = Least(least, CMemoryGauge::CgroupRoom(ReadText(folder + "/memory.max"),
                                                      ReadText(folder + "/memory.current")));
        if (path == "/") break;
        // Steps to the parent: "/a/b" becomes "/a", and "/a" becomes empty, which the next line
        // turns into "/".
        path.erase(path.rfind('/'));
        if (path.empty()) path = "/";
    }
    return least;
}

} // namespace

std::optional<std::uint64_t> CMemoryGauge::MemAvailableOf(const std::string& meminfo)
{
    const std::string key = "MemAvailable:";
    std::size_t at = meminfo.find(key);
    // The key starts a line.
    while (at != std::string::npos && at > 0 && meminfo[at - 1] != '\n') at = meminfo.find(key, at + 1);
    if (at == std::string::npos) return std::nullopt;
    // /proc/meminfo counts in kilobytes, so 1000 kB becomes 1024000 bytes.
    const std::optional<std::uint64_t> kilobytes = NumberAt(meminfo, at + key.size());
    if (!kilobytes) return std::nullopt;
    return *kilobytes * 1024;
}

std::optional<std::uint64_t> CMemoryGauge::CgroupRoom(const std::string& max, const std::string& current)
{
    const std::optional<std::uint64_t> limit = NumberAt(max);
    const std::optional<std::uint64_t> used = NumberAt(current);
    if (!limit || !used) return std::nullopt;
    // Usage above the limit gives 0 rather than a wrapped unsigned difference.
    return *limit > *used ? *limit - *used : 0;
}

std::optional<std::uint64_t> CMemoryGauge::SystemAvailable()
{
    std::optional<std::uint64_t> available = MemAvailableOf(ReadText("/proc/meminfo"));
    if (!available) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) {
            available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
        }
    }
    return Least(available, CgroupAvailable());
}

void CMemoryGauge::Ensure(double bytes) const
{
    // An empty source, or a source with no answer, accepts every request.
    if (!Available) return;
    const std::optional<std::uint64_t> available = Available();
    if (!available) return;
    // With 1 GiB available and the default Kept of 256 MiB, room is 768 MiB, so any larger request
    // throws.
    const double room = *available > Kept ? static_cast<double>(*available - Kept) : 0.0;
    if (bytes > room) throw std::bad_alloc();
}
