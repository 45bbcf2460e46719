#pragma once
// The rows of one examination's table that can be trusted, checked one by
// one against its sidecar and the presentation schedule: the participant is
// the sidecar's code, the trial index the row's place in the table, topic,
// pair and sentence ids the schedule's, the choice one of its two sides, the
// showing time a time, and (in tables that have the column) the row check
// that of this examination. Rows count from the top until the first that
// fails; it and every row after it are damage, reported, never counted. A
// crash can only damage the end of a table, so no row written whole before
// it is lost this way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ResponseRecord.h"
#include "Sidecar.h"

namespace kolt {

struct ExaminationRows {
    struct Row {
        std::vector<std::string> fields;  // the eleven fields before the check, as written
        int topic = 0, pair = 0;
        int sideA = 0, sideB = 0;
        std::optional<double> shownTimeOfDay;
    };
    std::vector<Row> rows;  // trial order 0, 1, ...
    bool readable = false;  // a header this program writes (with or without the check)
    bool checked = false;   // the table has the row check column
    int damagedLines = 0;   // lines not counted: torn, foreign or after one of those
    int firstDamagedLine = 0;
    std::string firstDamage;  // why the first of them is not counted

    static ExaminationRows Read(std::string_view table, const Sidecar& sidecar);
    // The answers and showing times of the rows; ItemNo and TopicNo the pair after the last.
    ResponseRecord Record() const;
};

}  // namespace kolt
