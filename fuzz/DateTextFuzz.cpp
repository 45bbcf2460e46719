// Feeds arbitrary bytes to the date-text code as a regional pattern, a typed
// text and a day number, and stops on the first broken promise of DateText.h.
//
// Input layout: byte 0 = pattern length (mod 24), then the pattern, then 8
// bytes of a day number (when there are that many), the rest is the text.

#include "DateText.h"
#include "DateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using kolt::DateFormat;
using kolt::DateText;
using kolt::ParsedDate;

[[noreturn]] void Broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "broken: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Broken(what, detail);
}

void CheckFormat(const DateFormat& format, std::string_view pattern) {
    unsigned char sep = static_cast<unsigned char>(format.separator);
    Check(sep > ' ' && sep < 0x7f && !(sep >= '0' && sep <= '9') && sep != '_', "unusable separator", pattern);
    Check(format.yearDigits == 2 || format.yearDigits == 4, "year digits", pattern);
    std::string blank = format.BlankText();
    Check(static_cast<int>(blank.size()) == format.Length(), "blank text length", pattern);
    Check(DateText::Parse(blank, format, 2025).kind == ParsedDate::Kind::Blank, "blank text not blank", pattern);
    Check(DateText::Parse("", format, 2025).kind == ParsedDate::Kind::Blank, "empty text not blank", pattern);
}

void CheckParse(std::string_view text, const DateFormat& format, int currentYear) {
    ParsedDate parsed = DateText::Parse(text, format, currentYear);
    if (parsed.kind != ParsedDate::Kind::Valid) {
        Check(parsed.DayNumber() == 0, "non-date reads as a day", text);
        return;
    }
    static const double first = *kolt::DateTime::EncodeDate(1, 1, 1);
    static const double last = *kolt::DateTime::EncodeDate(9999, 12, 31);
    Check(parsed.day >= first && parsed.day <= last && parsed.day == std::trunc(parsed.day), "day out of range", text);
    // Whatever text was accepted, its date written out must read back the same.
    if (parsed.day != 0) {
        DateFormat wide = format;
        wide.yearDigits = 4;
        std::string again = DateText::Format(parsed.day, wide);
        ParsedDate reread = DateText::Parse(again, wide, currentYear);
        Check(reread.kind == ParsedDate::Kind::Valid && reread.day == parsed.day, "format/parse round trip", again);
    }
}

void CheckMask(std::string_view keys, const DateFormat& format, int currentYear) {
    std::string shown = DateText::ApplyMask(keys, format);
    std::string blank = format.BlankText();
    Check(shown.size() == blank.size(), "masked text length", keys);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (blank[i] == format.separator)
            Check(shown[i] == format.separator, "separator moved", shown);
        else
            Check(shown[i] == ' ' || (shown[i] >= '0' && shown[i] <= '9'), "non-digit in a digit place", shown);
    }
    CheckParse(shown, format, currentYear);
    // A fully typed valid date is exactly what Format writes for it.
    ParsedDate parsed = DateText::Parse(shown, format, currentYear);
    if (parsed.kind == ParsedDate::Kind::Valid && shown.find(' ') == std::string::npos && parsed.day != 0)
        Check(DateText::Format(parsed.day, format) == shown, "typed date differs from its formatted text", shown);
}

void CheckDayNumber(double day, const DateFormat& format) {
    std::string text = DateText::Format(day, format);
    Check(static_cast<int>(text.size()) == format.Length(), "formatted length", text);
    ParsedDate parsed = DateText::Parse(text, format, 2025);
    if (text == format.BlankText()) return;
    Check(parsed.kind == ParsedDate::Kind::Valid, "formatted date does not parse", text);
    if (format.yearDigits == 4) Check(parsed.day == std::trunc(day), "formatted date reads another day", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t patternLength = data[0] % 24;
    ++data, --size;
    if (patternLength > size) patternLength = size;
    std::string_view pattern(reinterpret_cast<const char*>(data), patternLength);
    data += patternLength, size -= patternLength;

    DateFormat format = DateFormat::FromPattern(pattern);
    CheckFormat(format, pattern);

    if (size >= sizeof(double)) {
        double day;
        std::memcpy(&day, data, sizeof day);
        CheckDayNumber(day, format);
        CheckDayNumber(std::fmod(day, 4e6), format);
    }
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int currentYear = 1900 + static_cast<int>(size % 300);
    CheckParse(text, format, currentYear);
    CheckMask(text, format, currentYear);
    return 0;
}
