#pragma once
// Calendar fields of a time in Coordinated Universal Time, and the English
// month names used in run file names and log time stamps. The names are
// fixed here rather than taken from the C library, so the files a run
// writes are the same whatever the user's locale.

#include <ctime>
#include <string_view>

struct UtcDateTime {
    int Year = 1970;
    int Month = 1; // 1 to 12
    int Day = 1;   // 1 to 31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

UtcDateTime ToUtc(std::time_t time);

// "January" to "December" for month 1 to 12.
std::string_view EnglishMonthName(int month);
// "Jan" to "Dec" for month 1 to 12.
std::string_view EnglishMonthAbbreviation(int month);
