#pragma once
// An examination of this workstation that ended without its 108 answers
// (killed, power cut, window closed) and may be taken up again: what was
// read back of it from the results folder.

#include <string>
#include <vector>

#include "ResponseRecord.h"
#include "Sidecar.h"

namespace kolt {

struct InterruptedExamination {
    std::string stem;  // of its two files in the results folder
    Sidecar sidecar;   // as read
    // The rows read back whole and in trial order 0, 1, ...: the fields as
    // written (escaped), without a row check.
    std::vector<std::vector<std::string>> rows;
    // Their answers and showing times; ItemNo and TopicNo the first pair
    // not answered.
    ResponseRecord record;
    long long startedUtcMs = 0;
    // Lines after them that are not counted (a torn, zeroed or foreign tail)
    // and, when there are any, the table as it stood: it is kept beside the
    // examination before the table is written again.
    int damagedLines = 0;
    std::string tableAsFound;

    int Answered() const { return static_cast<int>(rows.size()); }
};

}  // namespace kolt
