#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LargePageAllocator.h"

namespace {

struct BlockCase {
    const char* Name;
    std::size_t Bytes;
    bool LargePages;
};

// Every block is usable from end to end, and only a block of a large page or
// more starts on a large page boundary, where the advice can cover it whole.
TEST(LargePageAllocator, BlocksAreUsableAndLargeOnesStartOnAPage)
{
    constexpr std::size_t page = CLargePageMemory::PageBytes;
    const BlockCase cases[] = {
        {"a few bytes", 24, false},
        {"just under a page", page - 8, false},
        {"one page", page, true},
        {"pages and a little", 3 * page + 40, true},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CLargePageMemory::IsLarge(c.Bytes), c.LargePages);
        CLargePageAllocator<std::uint64_t> allocator;
        const std::size_t count = c.Bytes / sizeof(std::uint64_t);
        std::uint64_t* block = allocator.allocate(count);
        if (c.LargePages) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % page, 0u);
        }
        block[0] = 1;
        block[count - 1] = 2;
        EXPECT_EQ(block[0] + block[count - 1], 3u);
        allocator.deallocate(block, count);
    }
}

// A vector that grows from small blocks into large ones keeps what it holds.
TEST(LargePageAllocator, AGrowingVectorKeepsItsContents)
{
    std::vector<std::uint32_t, CLargePageAllocator<std::uint32_t>> values;
    const std::size_t count = 3 * CLargePageMemory::PageBytes / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<std::uint32_t>(i * 7));
    for (std::size_t i = 0; i < count; i += 4099) ASSERT_EQ(values[i], static_cast<std::uint32_t>(i * 7));
    EXPECT_EQ(values.back(), static_cast<std::uint32_t>((count - 1) * 7));
}

} // namespace
