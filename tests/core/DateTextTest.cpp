#include "DateText.h"

#include "DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kolt {
namespace {

using Kind = ParsedDate::Kind;

constexpr DateFormat kRussian{DateOrder::DayMonthYear, '.', 4};
constexpr DateFormat kAmerican{DateOrder::MonthDayYear, '/', 2};
constexpr DateFormat kIso{DateOrder::YearMonthDay, '-', 4};
constexpr int kThisYear = 2025;

double Day(int year, int month, int day) { return *DateTime::EncodeDate(year, month, day); }

std::string Describe(const DateFormat& f) {
    return std::to_string(static_cast<int>(f.order)) + " '" + f.separator + "' " + std::to_string(f.yearDigits);
}

struct ParseCase {
    const char* text;
    DateFormat format;
    Kind kind;
    int year = 0, month = 0, day = 0;
};

TEST(DateTextTest, ParsesTextsAsTheFieldShowsThem) {
    const ParseCase cases[] = {
        {"11.11.1980", kRussian, Kind::Valid, 1980, 11, 11},
        {"", kRussian, Kind::Blank},
        {"  .  .    ", kRussian, Kind::Blank},
        {"__.__.____", kRussian, Kind::Blank},
        {"..", kRussian, Kind::Blank},  // a masked field's text with its blanks stripped
        {"1_.__.____", kRussian, Kind::Invalid},
        {"1 .  .    ", kRussian, Kind::Invalid},
        {"11.11.    ", kRussian, Kind::Invalid},
        {"1..", kRussian, Kind::Invalid},
        {"31.02.1980", kRussian, Kind::Invalid},
        {"29.02.1900", kRussian, Kind::Invalid},
        {"29.02.2000", kRussian, Kind::Valid, 2000, 2, 29},
        {"00.00.0000", kRussian, Kind::Invalid},
        {"01.01.0000", kRussian, Kind::Invalid},
        {"31.12.9999", kRussian, Kind::Valid, 9999, 12, 31},
        {"01.01.0001", kRussian, Kind::Valid, 1, 1, 1},
        {"32.01.2000", kRussian, Kind::Invalid},
        {"15.13.2000", kRussian, Kind::Invalid},
        {"30.12.1899", kRussian, Kind::Valid, 1899, 12, 30},
        // Blank padding inside a field is tolerated, missing digits are not.
        {"1 .02.1980", kRussian, Kind::Valid, 1980, 2, 1},
        {" 1.2 .1980", kRussian, Kind::Valid, 1980, 2, 1},
        {"11.11.80  ", kRussian, Kind::Valid, 1980, 11, 11},
        {"11.11.198 ", kRussian, Kind::Invalid},
        {"11.11.19801", kRussian, Kind::Invalid},
        {"1 1.11.1980", kRussian, Kind::Invalid},
        {"111.1.1980", kRussian, Kind::Invalid},
        // Wrong separators, extra fields, foreign characters.
        {"11/11/1980", kRussian, Kind::Invalid},
        {"11.11.1980.", kRussian, Kind::Invalid},
        {"11.11", kRussian, Kind::Invalid},
        {"a1.11.1980", kRussian, Kind::Invalid},
        {"-1.11.1980", kRussian, Kind::Invalid},
        {"11.11.198\xD0", kRussian, Kind::Invalid},
        {"11.11.1980\t", kRussian, Kind::Invalid},
        // Other orders and separators.
        {"11/30/80", kAmerican, Kind::Valid, 1980, 11, 30},
        {"02/29/00", kAmerican, Kind::Valid, 2000, 2, 29},
        {"02/29/01", kAmerican, Kind::Invalid},
        {"13/01/80", kAmerican, Kind::Invalid},
        {"11/30/1980", kAmerican, Kind::Valid, 1980, 11, 30},
        {"  /  /  ", kAmerican, Kind::Blank},
        {"30.11.80", kAmerican, Kind::Invalid},
        {"2000-02-29", kIso, Kind::Valid, 2000, 2, 29},
        {"1980-11-31", kIso, Kind::Invalid},
        {"1980-1 -2 ", kIso, Kind::Valid, 1980, 1, 2},
        {"11-11-1980", kIso, Kind::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" in " + Describe(c.format));
        ParsedDate parsed = DateText::Parse(c.text, c.format, kThisYear);
        EXPECT_EQ(parsed.kind, c.kind);
        if (c.kind == Kind::Valid) {
            EXPECT_EQ(parsed.day, Day(c.year, c.month, c.day));
            EXPECT_EQ(parsed.DayNumber(), Day(c.year, c.month, c.day));
        } else {
            EXPECT_EQ(parsed.DayNumber(), 0) << "blank and invalid both read as the null date";
        }
    }
}

TEST(DateTextTest, TwoDigitYearsFallInTheHundredYearsAroundNow) {
    const struct {
        const char* yy;
        int currentYear;
        int year;
    } cases[] = {
        {"80", 2025, 1980}, {"00", 2025, 2000}, {"45", 2025, 2045}, {"46", 2025, 1946},
        {"99", 2025, 1999}, {"45", 2026, 2045}, {"46", 2026, 2046}, {"47", 2026, 1947},
        {"05", 1990, 2005}, {"15", 1990, 1915},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yy) + " in " + std::to_string(c.currentYear));
        ParsedDate parsed = DateText::Parse(std::string("01.06.") + c.yy, {DateOrder::DayMonthYear, '.', 2},
                                            c.currentYear);
        ASSERT_EQ(parsed.kind, Kind::Valid);
        EXPECT_EQ(parsed.day, Day(c.year, 6, 1));
    }
}

TEST(DateTextTest, ParseWithoutAYearUsesTheClock) {
    EXPECT_EQ(DateText::Parse("11.11.1980", kRussian), (ParsedDate{Kind::Valid, Day(1980, 11, 11)}));
    EXPECT_EQ(DateText::Parse("31.02.1980", kRussian).kind, Kind::Invalid);
}

TEST(DateTextTest, FormatsFromRegionalPatterns) {
    const struct {
        const char* pattern;
        DateFormat format;
    } cases[] = {
        {"dd.MM.yyyy", kRussian},
        {"d.M.yyyy", kRussian},
        {"M/d/yy", kAmerican},
        {"MM/dd/yyyy", {DateOrder::MonthDayYear, '/', 4}},
        {"yyyy-MM-dd", kIso},
        {"dd/MM/yyyy", {DateOrder::DayMonthYear, '/', 4}},
        {"dd-MM-yy", {DateOrder::DayMonthYear, '-', 2}},
        {"yy. M. d.", {DateOrder::YearMonthDay, '.', 2}},
        {"yyyy/M/d", {DateOrder::YearMonthDay, '/', 4}},
        {"d-M-y", {DateOrder::DayMonthYear, '-', 4}},
        {"d'x'M'x'yyyy", {DateOrder::DayMonthYear, 'x', 4}},
        {"d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", {DateOrder::DayMonthYear, '/', 4}},  // right-to-left marks
        {"d.MM.yy '\xD0\xB3'.", {DateOrder::DayMonthYear, '.', 2}},
        // Shapes this field cannot show fall back to what it can.
        {"", kRussian},
        {"hh:mm", kRussian},
        {"MM/yyyy", kRussian},
        {"dd MM yyyy", kRussian},
        {"dd\xD9\xABMM\xD9\xAByyyy", kRussian},
        {"dd9MM9yyyy", kRussian},
        {"dd_MM_yyyy", kRussian},
        {"yyyy\xE5\xB9\xB4M\xE6\x9C\x88" "d", {DateOrder::YearMonthDay, '.', 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        DateFormat format = DateFormat::FromPattern(c.pattern);
        EXPECT_EQ(format, c.format) << "got " << Describe(format);
    }
}

TEST(DateTextTest, MaskAndBlankTextHaveDigitsInFixedPlaces) {
    const struct {
        DateFormat format;
        const char* mask;
        const char* blank;
    } cases[] = {
        {kRussian, "99.99.9999", "  .  .    "},
        {kAmerican, "99/99/99", "  /  /  "},
        {kIso, "9999-99-99", "    -  -  "},
        {{DateOrder::DayMonthYear, '#', 4}, "99\\#99\\#9999", "  #  #    "},
        {{DateOrder::DayMonthYear, 'x', 4}, "99\\x99\\x9999", "  x  x    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.format));
        EXPECT_EQ(c.format.InputMask(), c.mask);
        EXPECT_EQ(c.format.BlankText(), c.blank);
        EXPECT_EQ(c.format.Length(), static_cast<int>(std::string(c.blank).size()));
        EXPECT_EQ(DateText::Parse(c.format.BlankText(), c.format, kThisYear).kind, Kind::Blank);
    }
}

TEST(DateTextTest, FormatsDayNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double day;
        DateFormat format;
        const char* text;
    } cases[] = {
        {Day(1980, 11, 11), kRussian, "11.11.1980"},
        {Day(1980, 11, 11) + 0.75, kRussian, "11.11.1980"},
        {Day(2000, 2, 29), kAmerican, "02/29/00"},
        {Day(2007, 3, 4), kIso, "2007-03-04"},
        {Day(1, 1, 1), kRussian, "01.01.0001"},
        {Day(9999, 12, 31), kRussian, "31.12.9999"},
        {1, kRussian, "31.12.1899"},
        {-1, kRussian, "29.12.1899"},
        {-1.5, kRussian, "29.12.1899"},
        {0, kRussian, "  .  .    "},
        {Day(1, 1, 1) - 1, kRussian, "  .  .    "},
        {Day(9999, 12, 31) + 1, kRussian, "  .  .    "},
        {nan, kRussian, "  .  .    "},
        {inf, kAmerican, "  /  /  "},
        {-inf, kRussian, "  .  .    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " in " + Describe(c.format));
        EXPECT_EQ(DateText::Format(c.day, c.format), c.text);
    }
}

TEST(DateTextTest, FormattedDatesParseBackToTheSameDay) {
    const DateFormat formats[] = {kRussian, kIso, {DateOrder::MonthDayYear, '/', 4}, {DateOrder::DayMonthYear, '-', 4}};
    const double first = Day(1, 1, 1), last = Day(9999, 12, 31);
    for (const auto& format : formats) {
        SCOPED_TRACE(Describe(format));
        for (double day = first; day <= last; day += 997) {
            ASSERT_EQ(DateText::Parse(DateText::Format(day, format), format, kThisYear),
                      (ParsedDate{Kind::Valid, day}))
                << DateText::Format(day, format);
        }
        EXPECT_EQ(DateText::Parse(DateText::Format(last, format), format, kThisYear).day, last);
    }
    // Two-digit years survive the trip inside the window only.
    for (double day = Day(kThisYear - 79, 1, 1); day <= Day(kThisYear + 20, 12, 31); day += 13) {
        ASSERT_EQ(DateText::Parse(DateText::Format(day, kAmerican), kAmerican, kThisYear).day, day);
    }
    EXPECT_EQ(DateText::Parse(DateText::Format(Day(1900, 5, 5), kAmerican), kAmerican, kThisYear).day,
              Day(2000, 5, 5));
}

TEST(DateTextTest, TypedKeysFillTheMask) {
    const struct {
        const char* keys;
        DateFormat format;
        const char* text;
    } cases[] = {
        {"11111980", kRussian, "11.11.1980"},
        {"1", kRussian, "1 .  .    "},
        {"", kRussian, "  .  .    "},
        {"ab1c1", kRussian, "11.  .    "},
        {"111119801234", kRussian, "11.11.1980"},
        {"1.2.1980", kRussian, "1 .2 .1980"},
        {"11.11.1980", kRussian, "11.11.1980"},
        {".5", kRussian, "  .5 .    "},
        {"1..2", kRussian, "1 .2 .    "},
        {"....", kRussian, "  .  .    "},
        {"113080", kAmerican, "11/30/80"},
        {"2000-2-29", kIso, "2000-2 -29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\" in " + Describe(c.format));
        EXPECT_EQ(DateText::ApplyMask(c.keys, c.format), c.text);
    }
    EXPECT_EQ(DateText::Parse(DateText::ApplyMask("1.2.1980", kRussian), kRussian, kThisYear).day, Day(1980, 2, 1));
}

}  // namespace
}  // namespace kolt
