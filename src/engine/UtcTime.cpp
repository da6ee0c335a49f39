#include "UtcTime.h"

#include <array>
#include <chrono>

namespace {

constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

std::string_view MonthName(int month)
{
    if (month < 1 || month > 12) return {};
    return MonthNames[static_cast<std::size_t>(month - 1)];
}

} // namespace

UtcDateTime ToUtc(std::time_t time)
{
    using namespace std::chrono;
    // Times outside the years 0 to 9999 are taken as the nearest end of that
    // range, which keeps the calendar arithmetic within its limits.
    constexpr long long Earliest = -62167219200LL; // 0000-01-01 00:00:00
    constexpr long long Latest = 253402300799LL;   // 9999-12-31 23:59:59
    long long secondsSinceEpoch = static_cast<long long>(time);
    if (secondsSinceEpoch < Earliest) secondsSinceEpoch = Earliest;
    if (secondsSinceEpoch > Latest) secondsSinceEpoch = Latest;
    const sys_seconds instant{seconds{secondsSinceEpoch}};
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{instant - day};

    UtcDateTime fields;
    fields.Year = static_cast<int>(date.year());
    fields.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    fields.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.Hour = static_cast<int>(clock.hours().count());
    fields.Minute = static_cast<int>(clock.minutes().count());
    fields.Second = static_cast<int>(clock.seconds().count());
    return fields;
}

std::string_view EnglishMonthName(int month) { return MonthName(month); }

// Every English month abbreviation is the first three letters of its name.
std::string_view EnglishMonthAbbreviation(int month) { return MonthName(month).substr(0, 3); }
