#include "DateText.h"

#include "DateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

namespace kolt {

namespace {

constexpr DateFormat kDefaultFormat{};
// Characters that carry a meaning in a Qt input mask and so must be escaped
// to stand for themselves.
constexpr std::string_view kMaskMetaCharacters = "AaNnXx90Dd#HhBb><!;[]{}\\";

bool IsBlank(char c) { return c == ' ' || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool UsableSeparator(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u > ' ' && u < 0x7f && !IsDigit(c) && !IsBlank(c);
}

enum class Field { Day, Month, Year };

std::array<Field, 3> FieldsOf(DateOrder order) {
    switch (order) {
        case DateOrder::MonthDayYear: return {Field::Month, Field::Day, Field::Year};
        case DateOrder::YearMonthDay: return {Field::Year, Field::Month, Field::Day};
        case DateOrder::DayMonthYear: break;
    }
    return {Field::Day, Field::Month, Field::Year};
}

int WidthOf(Field field, const DateFormat& format) {
    if (field != Field::Year) return 2;
    return format.yearDigits == 2 ? 2 : 4;
}

struct FieldDigits {
    int value;
    int count;
};

// The number in one field with its blank padding removed; nothing when the
// field holds anything else, no digit at all or more than four.
std::optional<FieldDigits> FieldValue(std::string_view field) {
    size_t begin = 0, end = field.size();
    while (begin < end && IsBlank(field[begin])) ++begin;
    while (end > begin && IsBlank(field[end - 1])) --end;
    int count = static_cast<int>(end - begin);
    if (count < 1 || count > 4) return std::nullopt;
    int value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!IsDigit(field[i])) return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return FieldDigits{value, count};
}

int WindowedYear(int twoDigits, int currentYear) {
    int start = currentYear - 79;
    int offset = ((twoDigits - start) % 100 + 100) % 100;
    return start + offset;
}

int CurrentYear() {
    return DateTime::ToLocal(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())).tm_year + 1900;
}

void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

DateFormat DateFormat::FromPattern(std::string_view pattern) {
    int dayAt = -1, monthAt = -1, yearAt = -1, yearRun = 0;
    char separator = 0;
    int fieldsSeen = 0;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == 'd' || c == 'M' || c == 'y') {
            size_t run = i;
            while (run < pattern.size() && pattern[run] == c) ++run;
            int at = static_cast<int>(i);
            if (c == 'd' && dayAt < 0) dayAt = at;
            if (c == 'M' && monthAt < 0) monthAt = at;
            if (c == 'y' && yearAt < 0) {
                yearAt = at;
                yearRun = static_cast<int>(run - i);
            }
            ++fieldsSeen;
            i = run;
            continue;
        }
        // A quoted literal counts as separator text; its quotes do not.
        if (c == '\'') {
            ++i;
            continue;
        }
        // Between the first two fields; blanks and direction marks around
        // the separator are passed over.
        if (fieldsSeen == 1 && separator == 0 && UsableSeparator(c)) separator = c;
        ++i;
    }
    if (dayAt < 0 || monthAt < 0 || yearAt < 0) return kDefaultFormat;

    DateFormat format;
    if (yearAt < dayAt && yearAt < monthAt)
        format.order = DateOrder::YearMonthDay;
    else if (monthAt < dayAt)
        format.order = DateOrder::MonthDayYear;
    else
        format.order = DateOrder::DayMonthYear;
    format.separator = separator != 0 ? separator : kDefaultFormat.separator;
    format.yearDigits = yearRun == 2 ? 2 : 4;
    return format;
}

int DateFormat::Length() const { return static_cast<int>(BlankText().size()); }

std::string DateFormat::InputMask() const {
    std::string mask;
    auto fields = FieldsOf(order);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            if (kMaskMetaCharacters.find(separator) != std::string_view::npos) mask += '\\';
            mask += separator;
        }
        mask.append(WidthOf(fields[i], *this), '9');
    }
    return mask;
}

std::string DateFormat::BlankText() const {
    std::string text;
    auto fields = FieldsOf(order);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += separator;
        text.append(WidthOf(fields[i], *this), ' ');
    }
    return text;
}

ParsedDate DateText::Parse(std::string_view text, const DateFormat& format, int currentYear) {
    const ParsedDate invalid{ParsedDate::Kind::Invalid, 0};
    bool blank = true;
    for (char c : text)
        if (!IsBlank(c) && c != format.separator) blank = false;
    if (blank) return {ParsedDate::Kind::Blank, 0};

    std::array<std::string_view, 3> parts;
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        size_t stop = i + 1 < parts.size() ? text.find(format.separator, start) : text.size();
        if (stop == std::string_view::npos) return invalid;
        parts[i] = text.substr(start, stop - start);
        start = stop + 1;
    }
    if (parts[2].find(format.separator) != std::string_view::npos) return invalid;

    int year = 0, month = 0, day = 0;
    bool twoDigitYear = false;
    auto fields = FieldsOf(format.order);
    for (size_t i = 0; i < fields.size(); ++i) {
        auto digits = FieldValue(parts[i]);
        if (!digits) return invalid;
        if (fields[i] == Field::Year) {
            if (digits->count != 2 && digits->count != 4) return invalid;
            twoDigitYear = digits->count == 2;
            year = digits->value;
        } else {
            if (digits->count > 2) return invalid;
            (fields[i] == Field::Day ? day : month) = digits->value;
        }
    }
    if (twoDigitYear) year = WindowedYear(year, currentYear);
    auto dayNumber = DateTime::EncodeDate(year, month, day);
    if (!dayNumber) return invalid;
    return {ParsedDate::Kind::Valid, *dayNumber};
}

ParsedDate DateText::Parse(std::string_view text, const DateFormat& format) {
    return Parse(text, format, CurrentYear());
}

std::string DateText::Format(double dayNumber, const DateFormat& format) {
    const std::optional<DateTime::CivilDate> date = DateTime::DecodeDate(dayNumber);
    if (!date || std::trunc(dayNumber) == 0) return format.BlankText();
    std::string text;
    auto fields = FieldsOf(format.order);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += format.separator;
        switch (fields[i]) {
            case Field::Day: AppendPadded(text, date->day, 2); break;
            case Field::Month: AppendPadded(text, date->month, 2); break;
            case Field::Year: {
                int width = WidthOf(Field::Year, format);
                AppendPadded(text, width == 2 ? date->year % 100 : date->year, width);
                break;
            }
        }
    }
    return text;
}

std::string DateText::ApplyMask(std::string_view keys, const DateFormat& format) {
    std::string text = format.BlankText();
    size_t cursor = 0;
    auto nextDigitPlace = [&](size_t at) {
        while (at < text.size() && text[at] == format.separator) ++at;
        return at;
    };
    for (char key : keys) {
        if (IsDigit(key)) {
            cursor = nextDigitPlace(cursor);
            if (cursor >= text.size()) continue;
            text[cursor++] = key;
        } else if (key == format.separator) {
            // At the start of a field the separator was just passed; typing
            // it again does not skip a whole field.
            if (cursor > 0 && text[cursor - 1] == format.separator) continue;
            size_t next = text.find(format.separator, cursor);
            if (next != std::string::npos) cursor = next + 1;
        }
    }
    return text;
}

}  // namespace kolt
