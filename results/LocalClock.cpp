#include "LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "DateTime.h"

namespace kolt::LocalClock {

namespace {
constexpr long long kMillisecondsPerDay = 86'400'000;
// 1970-01-01 on the TDateTime scale.
constexpr long long kUnixEpochDay = 25569;

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
}  // namespace

LocalDateTime Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const long long milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    long long wholeSeconds = milliseconds / 1000;
    int fraction = static_cast<int>(milliseconds % 1000);
    if (fraction < 0) {
        fraction += 1000;
        wholeSeconds -= 1;
    }
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
    const std::tm local = DateTime::ToLocal(seconds);
    LocalDateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    result.millisecond = fraction;
    // The offset is what the local reading is ahead of UTC.
    const long long localDay = static_cast<long long>(*DateTime::EncodeDate(result.year, result.month, result.day));
    const long long localSeconds =
        (localDay - kUnixEpochDay) * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    result.utcOffsetMinutes = static_cast<int>(std::llround((localSeconds - wholeSeconds) / 60.0));
    return result;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string FormatDate(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string Format(const LocalDateTime& time) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second, time.millisecond);
    return text;
}

std::string FormatOffset(int utcOffsetMinutes) {
    const int magnitude = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    std::string offset(1, utcOffsetMinutes < 0 ? '-' : '+');
    offset += TwoDigits(magnitude / 60);
    offset += ':';
    offset += TwoDigits(magnitude % 60);
    return offset;
}

LocalDateTime AtTimeOfDay(const LocalDateTime& today, double timeOfDay) {
    long long ms = std::llround(timeOfDay * kMillisecondsPerDay);
    if (ms < 0) ms = 0;
    if (ms >= kMillisecondsPerDay) ms = kMillisecondsPerDay - 1;
    LocalDateTime result = today;
    const long long nowMs =
        ((today.hour * 60LL + today.minute) * 60 + today.second) * 1000 + today.millisecond;
    if (ms - nowMs > kMillisecondsPerDay / 2) {
        // Read before midnight, now past it.
        if (auto dayNumber = DateTime::EncodeDate(today.year, today.month, today.day))
            if (auto yesterday = DateTime::DecodeDate(*dayNumber - 1)) {
                result.year = yesterday->year;
                result.month = yesterday->month;
                result.day = yesterday->day;
            }
    }
    result.hour = static_cast<int>(ms / 3'600'000);
    result.minute = static_cast<int>(ms / 60'000 % 60);
    result.second = static_cast<int>(ms / 1000 % 60);
    result.millisecond = static_cast<int>(ms % 1000);
    return result;
}

}  // namespace kolt::LocalClock
