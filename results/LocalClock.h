#pragma once
// The wall clock as the results write it: local date and time to the
// millisecond, with the offset from UTC in force, and the monotonic clock the
// durations are measured on.

#include <cstdint>
#include <string>

namespace kolt {

struct LocalDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int utcOffsetMinutes = 0;
};

namespace LocalClock {

LocalDateTime Now();
// Seconds on a clock that never goes back.
double SteadySeconds();

// "YYYY-MM-DDTHH:MM:SS.mmm"
std::string Format(const LocalDateTime& time);
// "+03:00", "-05:30"
std::string FormatOffset(int utcOffsetMinutes);
// "YYYY-MM-DD"
std::string FormatDate(int year, int month, int day);
// The same moment with its date taken from `today` and its time of day from
// a day fraction read a moment earlier (a day back if midnight came between).
LocalDateTime AtTimeOfDay(const LocalDateTime& today, double timeOfDay);

}  // namespace LocalClock
}  // namespace kolt
