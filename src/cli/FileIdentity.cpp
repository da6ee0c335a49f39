#include "FileIdentity.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace FileIdentity {

namespace {

// The path with "." and ".." undone and the links of its existing part
// resolved; the plain absolute path when that fails.
std::filesystem::path Resolved(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) resolved = std::filesystem::absolute(path, ec).lexically_normal();
    return resolved;
}

} // namespace

bool Same(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return Resolved(a) == Resolved(b);
}

} // namespace FileIdentity
