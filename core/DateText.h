#pragma once
// Dates as the subject types them: the regional short-date shape, the
// fixed-place input mask that goes with it, and the conversion between that
// text and day numbers (see DateTime.h).
//
// Two-digit years: a year written with two digits means the year with those
// last two digits in the hundred-year window from (current year - 79) to
// (current year + 20). Birth dates are mostly in the past, so the window
// leans backwards; in 2025, "80" is 1980 and "45" is 2045.

#include <string>
#include <string_view>

namespace kolt {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// One regional short-date shape: field order, separator, year width.
struct DateFormat {
    DateOrder order = DateOrder::DayMonthYear;
    char separator = '.';
    int yearDigits = 4;  // 4 or 2

    // From a pattern in Qt's QLocale::dateFormat(ShortFormat) style, such as
    // "dd.MM.yyyy", "M/d/yy" or "yyyy-MM-dd". A pattern without all three of
    // day, month and year gives the default shape (dd.MM.yyyy). The separator
    // is the first printable ASCII mark between the first two fields other
    // than a digit, a blank or '_'; without one it is '.'.
    static DateFormat FromPattern(std::string_view pattern);

    // Characters in the full text, e.g. 10 for dd.MM.yyyy.
    int Length() const;
    // Qt input mask admitting one digit in each digit place, e.g. "99.99.9999";
    // a separator that means something to the mask is escaped.
    std::string InputMask() const;
    // What an empty masked field shows: blanks in the digit places, e.g. "  .  .    ".
    std::string BlankText() const;

    bool operator==(const DateFormat&) const = default;
};

// The reading of one date text.
struct ParsedDate {
    enum class Kind { Blank, Valid, Invalid };
    Kind kind = Kind::Blank;
    double day = 0;  // the day number when Valid, 0 otherwise

    // The value the questionnaire reads: blank and invalid text both give the null date.
    double DayNumber() const { return kind == Kind::Valid ? day : 0; }
    bool operator==(const ParsedDate&) const = default;
};

// Parsing and formatting of date texts in a given DateFormat.
class DateText {
public:
    // Blank: nothing but blanks (' ' or '_') and separators, as an untouched
    // masked field shows or reads. Valid: day, month and year in the format's
    // order, each field digits padded with blanks at most (day and month one or
    // two digits, year two or four), forming a real calendar date in years
    // 1..9999. Anything else is Invalid, including a partly typed date.
    static ParsedDate Parse(std::string_view text, const DateFormat& format, int currentYear);
    // As above, with the current year taken from the system clock.
    static ParsedDate Parse(std::string_view text, const DateFormat& format);

    // The date of a day number (time of day ignored), zero-padded to the
    // format's full width; two-digit formats write the year modulo 100. The
    // null date 0, non-finite numbers and days outside years 1..9999 give the
    // blank text.
    static std::string Format(double dayNumber, const DateFormat& format);

    // The text a masked field shows after the given keys were typed into it
    // from the start: digits fill the digit places in turn, a separator key
    // skips to the next field, everything else is refused.
    static std::string ApplyMask(std::string_view keys, const DateFormat& format);
};

}  // namespace kolt
