// Day numbers on the TDateTime scale.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "DateTime.h"

namespace kolt {
namespace {

struct DateCase {
    int year, month, day;
    double dayNumber;
};

TEST(DateTime, EncodesCalendarDatesOnTheDayScale) {
    const DateCase cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},        {1899, 12, 29, -1},
        {1900, 3, 1, 61},       {1980, 11, 11, 29536}, {2000, 2, 29, 36585},   {2000, 3, 1, 36586},
        {1800, 1, 1, -36522},   {1, 1, 1, -693593},    {9999, 12, 31, 2958465}, {2023, 3, 15, 45000},
        {1600, 2, 29, -109512},
    };
    for (const DateCase& c : cases) {
        auto encoded = DateTime::EncodeDate(c.year, c.month, c.day);
        ASSERT_TRUE(encoded.has_value()) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(*encoded, c.dayNumber) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateTime, DecodesDayNumbersBackToTheirDates) {
    struct Case {
        double dayNumber;
        int year, month, day;
    };
    // Whole days only: the fraction is the time of day, on either side of day 0.
    const Case cases[] = {{0, 1899, 12, 30},      {1.75, 1899, 12, 31},   {-1.25, 1899, 12, 29},
                          {25569, 1970, 1, 1},    {36000, 1998, 7, 24},   {36585, 2000, 2, 29},
                          {2958465, 9999, 12, 31}, {-693593, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        const auto date = DateTime::DecodeDate(c.dayNumber);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->year, c.year);
        EXPECT_EQ(date->month, c.month);
        EXPECT_EQ(date->day, c.day);
    }
    for (double outside : {2958466.0, -693594.0, std::nan(""), double(INFINITY), -double(INFINITY), 1e300})
        EXPECT_FALSE(DateTime::DecodeDate(outside)) << outside;
    // And every day of four centuries comes back as the date it was made from.
    for (int year = 1899; year <= 2301; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
                const auto date = DateTime::DecodeDate(*DateTime::EncodeDate(year, month, day));
                ASSERT_TRUE(date && date->year == year && date->month == month && date->day == day)
                    << year << "-" << month << "-" << day;
            }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    const int invalid[][3] = {{1900, 2, 29}, {1980, 2, 30}, {2023, 4, 31}, {2023, 13, 1}, {2023, 0, 1},
                              {2023, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {2100, 2, 29}};
    for (const auto& d : invalid) EXPECT_FALSE(DateTime::EncodeDate(d[0], d[1], d[2])) << d[0] << "-" << d[1] << "-" << d[2];
}

TEST(DateTime, LeapYearsFollowTheGregorianRule) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(1996));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
}

TEST(DateTime, TimeOfDayIsTheFractionOfTheDay) {
    EXPECT_EQ(*DateTime::EncodeTime(0, 0, 0, 0), 0.0);
    EXPECT_EQ(*DateTime::EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(*DateTime::EncodeTime(18, 0, 0, 0), 0.75);
    EXPECT_DOUBLE_EQ(*DateTime::EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
    EXPECT_FALSE(DateTime::EncodeTime(24, 0, 0, 0));
    EXPECT_FALSE(DateTime::EncodeTime(0, 60, 0, 0));
    EXPECT_FALSE(DateTime::EncodeTime(0, 0, 0, 1000));
}

TEST(DateTime, ClockGivesAWholeTodayAndAFraction) {
    double today = DateTime::Today();
    double time = DateTime::TimeOfDay();
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GT(today, *DateTime::EncodeDate(2020, 1, 1));
    EXPECT_GE(time, 0.0);
    EXPECT_LT(time, 1.0);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    double expected = *DateTime::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    EXPECT_LE(std::abs(DateTime::Today() - expected), 1.0);  // at most a midnight apart
}

}  // namespace
}  // namespace kolt
