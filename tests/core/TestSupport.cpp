/*
 * Gives each scratch object its own temp folder, named by process id and a counter, emptied when
 * it is made and removed with the object.
 */
#include "TestSupport.h"

#include <atomic>
#include <unistd.h>

namespace TestSupport {

CScratchDir::CScratchDir()
{
    static std::atomic<int> counter{0};
    Dir = std::filesystem::temp_directory_path() /
          ("outbrax-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
}

CScratchDir::~CScratchDir()
{
    std::error_code ec;
    // Owner rights are restored first, so a folder a test made read-only can still be removed.
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Dir, ec);
}

} // namespace TestSupport
