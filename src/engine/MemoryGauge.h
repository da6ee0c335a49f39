#pragma once
// How much memory the machine can still give a run, asked before hosts are
// made. Linux promises memory it does not have, so a run that simply
// allocated its hosts would be killed half way instead of failing; the run
// asks first and ends with its "not enough memory" message when the answer
// is too small.
//
// The answer is the memory the kernel counts as available (MemAvailable in
// /proc/meminfo; without it, the free pages sysconf reports), and no more
// than the run's control group and those above it still allow (cgroup v2).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CMemoryGauge {
public:
    using Source = std::function<std::optional<std::uint64_t>()>;

    // What the run leaves to the rest of the machine.
    static constexpr std::uint64_t DefaultKept = std::uint64_t{256} << 20;

    // The machine's available memory in bytes; none when it cannot be told.
    static std::optional<std::uint64_t> SystemAvailable();
    // MemAvailable of a /proc/meminfo text, in bytes.
    static std::optional<std::uint64_t> MemAvailableOf(const std::string& meminfo);
    // What a control group still allows from its memory.max and
    // memory.current texts; none when it sets no limit ("max").
    static std::optional<std::uint64_t> CgroupRoom(const std::string& max, const std::string& current);

    // Throws std::bad_alloc when `bytes` more would not leave Kept bytes of
    // what is available. Without an answer nothing is refused.
    void Ensure(double bytes) const;

    Source Available = SystemAvailable;
    std::uint64_t Kept = DefaultKept;
};
