#pragma once
// Where the questionnaire flow reads the date and time: the system clock
// unless a test or a benchmark puts its own in.

#include <functional>

#include "DateTime.h"

namespace kolt {

struct Clock {
    // Today as a whole day number.
    std::function<double()> today = &DateTime::Today;
    // The time of day as a fraction of a day.
    std::function<double()> timeOfDay = &DateTime::TimeOfDay;
};

}  // namespace kolt
