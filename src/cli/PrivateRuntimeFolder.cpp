/*
 * When XDG_RUNTIME_DIR is unset or empty, gives the process a runtime folder of its own under the
 * temporary folder, and removes it and the variable on destruction.
 */
#include "PrivateRuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

CPrivateRuntimeFolder::CPrivateRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Folder stays empty here, so the destructor leaves the variable alone.
    if (runtime != nullptr && *runtime != '\0') return;
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (temporary / "outbrax-runtime-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, zero-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder for the user alone, as the variable asks.
    if (::mkdtemp(name.data()) == nullptr) return;
    Folder = name.data();
    ::setenv("XDG_RUNTIME_DIR", Folder.c_str(), 1);
}

CPrivateRuntimeFolder::~CPrivateRuntimeFolder()
{
    if (Folder.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}
