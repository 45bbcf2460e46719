#pragma once
// Day numbers on the TDateTime scale: whole days since 30 December 1899 in
// the integral part, the time of day as the fraction.

#include <ctime>
#include <optional>

namespace kolt::DateTime {

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
// Day number of a calendar date (proleptic Gregorian, years 1..9999);
// nothing for an invalid date.
std::optional<double> EncodeDate(int year, int month, int day);
struct CivilDate {
    int year, month, day;
};
// The calendar date of a day number's whole days (proleptic Gregorian);
// nothing outside the years 1..9999 or for a value that is not a number.
std::optional<CivilDate> DecodeDate(double dayNumber);
// Fraction of a day; nothing for an out-of-range time.
std::optional<double> EncodeTime(int hour, int minute, int second, int millisecond);

// The system clock, local time.
double Today();      // whole day number
double TimeOfDay();  // fraction in [0, 1)
// A moment of the system clock as the local calendar reads it.
std::tm ToLocal(std::time_t seconds);

}  // namespace kolt::DateTime
