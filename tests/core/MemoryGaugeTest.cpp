// What the machine can give a run, read from the kernel's own texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "MemoryGauge.h"

namespace {

// The value after the MemAvailable key, given in kB, times 1024: 23756724 kB is 24326885376 bytes.
// The key must match whole, so XMemAvailable does not count, and a missing key or missing number
// gives no value.
TEST(MemoryGauge, AvailableMemoryIsMemAvailableInBytes)
{
    struct Case {
        const char* What;
        std::string Text;
        std::optional<std::uint64_t> Bytes;
    };
    const Case cases[] = {
        {"the kernel's lines", "MemTotal:       24683568 kB\nMemFree:        18762496 kB\nMemAvailable:   23756724 kB\n",
         std::uint64_t{23756724} * 1024},
        {"first line", "MemAvailable: 1 kB\n", 1024},
        {"a key that only ends like it", "XMemAvailable: 5 kB\n", std::nullopt},
        {"an old kernel without it", "MemTotal: 1000 kB\nMemFree: 500 kB\n", std::nullopt},
        {"no number", "MemAvailable: kB\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(CMemoryGauge::MemAvailableOf(c.Text), c.Bytes);
    }
}

TEST(MemoryGauge, AControlGroupAllowsItsLimitLessWhatItUses)
{
    struct Case {
        const char* Max;
        const char* Current;
        std::optional<std::uint64_t> Room;
    };
    // Room is the limit less what is used: 1073741824 − 73741824 = 1000000000. A limit of max, or
    // empty texts, give no value, and use over the limit gives 0 rather than a wrapped number.
    const Case cases[] = {
        {"1073741824\n", "73741824\n", 1000000000},
        {"max\n", "73741824\n", std::nullopt},
        {"1000\n", "5000\n", 0},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Max);
        EXPECT_EQ(CMemoryGauge::CgroupRoom(c.Max, c.Current), c.Room);
    }
}

// Ensure throws bad_alloc when the request plus Kept exceeds what is available: 900 + 100 fits in
// 1000, 901 does not. When available memory is unknown it refuses nothing.
TEST(MemoryGauge, RefusesWhatWouldNotLeaveTheKeptMemory)
{
    CMemoryGauge gauge;
    gauge.Available = [] { return std::optional<std::uint64_t>(1000); };
    gauge.Kept = 100;
    EXPECT_NO_THROW(gauge.Ensure(900));
    EXPECT_THROW(gauge.Ensure(901), std::bad_alloc);
    gauge.Kept = 2000;
    EXPECT_THROW(gauge.Ensure(1), std::bad_alloc);
    gauge.Available = [] { return std::optional<std::uint64_t>(); };
    EXPECT_NO_THROW(gauge.Ensure(1e30));
}

} // namespace
