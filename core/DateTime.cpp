#include "DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace kolt::DateTime {

namespace {
constexpr int kMillisecondsPerDay = 24 * 60 * 60 * 1000;

// Days from 0001-01-01 to the given date, proleptic Gregorian.
long DaysSinceEpochOne(int year, int month, int day) {
    static constexpr int kCumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long y = year - 1;
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    days += kCumulative[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
    return days + day - 1;
}

std::tm LocalNow(int* milliseconds) {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    *milliseconds = static_cast<int>(duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    if (*milliseconds < 0) *milliseconds += 1000;
    return ToLocal(seconds);
}
}  // namespace

std::tm ToLocal(std::time_t seconds) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<double> EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return std::nullopt;
    static const long kDayZero = DaysSinceEpochOne(1899, 12, 30);
    return static_cast<double>(DaysSinceEpochOne(year, month, day) - kDayZero);
}

std::optional<CivilDate> DecodeDate(double dayNumber) {
    static const double kFirstDay = *EncodeDate(1, 1, 1);
    static const double kLastDay = *EncodeDate(9999, 12, 31);
    if (!std::isfinite(dayNumber)) return std::nullopt;
    const double whole = std::trunc(dayNumber);
    if (whole < kFirstDay || whole > kLastDay) return std::nullopt;
    // Days since 1970-01-01 (day 25569), then H. Hinnant's civil-from-days.
    const long long z = static_cast<long long>(whole) - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CivilDate{year, month, day};
}

std::optional<double> EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    int ms = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / kMillisecondsPerDay;
}

double Today() {
    int ms = 0;
    std::tm local = LocalNow(&ms);
    return *EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

double TimeOfDay() {
    int ms = 0;
    std::tm local = LocalNow(&ms);
    // A leap second reads as the last second of the minute.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return *EncodeTime(local.tm_hour, local.tm_min, second, ms);
}

}  // namespace kolt::DateTime
