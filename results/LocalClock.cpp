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

long long UtcMilliseconds(const LocalDateTime& time) {
    const auto day = DateTime::EncodeDate(time.year, time.month, time.day);
    const long long days = day ? static_cast<long long>(*day) - kUnixEpochDay : 0;
    const long long seconds = days * 86400 + time.hour * 3600LL + time.minute * 60LL + time.second -
                              time.utcOffsetMinutes * 60LL;
    return seconds * 1000 + time.millisecond;
}

namespace {
// The digits at text[at, at + count) as a number; -1 when any is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DDTHH:MM:SS.mmm" at the start of text.
std::optional<LocalDateTime> ParseLocal(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.ddd";
    if (text.size() < kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
    LocalDateTime time;
    time.year = Digits(text, 0, 4);
    time.month = Digits(text, 5, 2);
    time.day = Digits(text, 8, 2);
    time.hour = Digits(text, 11, 2);
    time.minute = Digits(text, 14, 2);
    time.second = Digits(text, 17, 2);
    time.millisecond = Digits(text, 20, 3);
    if (time.year < 0 || time.month < 0 || time.day < 0 || time.hour < 0 || time.minute < 0 || time.second < 0 ||
        time.millisecond < 0 || !DateTime::IsValidDate(time.year, time.month, time.day) || time.hour > 23 ||
        time.minute > 59 || time.second > 59)
        return std::nullopt;
    return time;
}
}  // namespace

std::optional<long long> ParseUtcMilliseconds(std::string_view text) {
    std::optional<LocalDateTime> time = ParseLocal(text);
    if (!time || text.size() != 29 || (text[23] != '+' && text[23] != '-') || text[26] != ':') return std::nullopt;
    const int hours = Digits(text, 24, 2), minutes = Digits(text, 27, 2);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59) return std::nullopt;
    time->utcOffsetMinutes = (text[23] == '-' ? -1 : 1) * (hours * 60 + minutes);
    return UtcMilliseconds(*time);
}

std::optional<double> ParseTimeOfDay(std::string_view dateTime) {
    std::optional<LocalDateTime> time = ParseLocal(dateTime);
    if (!time || dateTime.size() != 23) return std::nullopt;
    return DateTime::EncodeTime(time->hour, time->minute, time->second, time->millisecond);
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
