#pragma once
// The wall clock as the results write it: local date and time to the
// millisecond, with the offset from UTC in force, and the monotonic clock the
// durations are measured on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// The moment as milliseconds since 1970-01-01 UTC.
long long UtcMilliseconds(const LocalDateTime& time);
// "YYYY-MM-DDTHH:MM:SS.mmm+03:00" as written by Format and FormatOffset, the
// same; nothing for any other text.
std::optional<long long> ParseUtcMilliseconds(std::string_view text);
// "HH:MM:SS.mmm" at its place in "YYYY-MM-DDTHH:MM:SS.mmm" as a day
// fraction, the record's showing time; nothing for any other text.
std::optional<double> ParseTimeOfDay(std::string_view dateTime);

}  // namespace LocalClock
}  // namespace kolt
