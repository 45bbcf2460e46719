#pragma once
// One row of an examination's table: one pair, written when the Continue
// leaves it, in the columns and spelling of ResultsColumns. Formatting
// never looks at the locale.

#include <optional>
#include <string>
#include <string_view>

namespace kolt {

struct TrialRow {
    std::string participant;  // the code as entered
    int topic = 1;
    int pair = 1;
    int sideA = 0, sideB = 0; // the boxes' flags when the Continue left the pair
    std::string shownAt;      // local date-time of the showing; empty: n/a
    std::optional<long long> onsetMs;         // since the examination began
    std::optional<long long> responseTimeMs;  // from the showing to the Continue

    // The row's fields but the check, tab-separated, without an LF.
    std::string Body() const;
    // The row as the table holds it: its body, its check for the
    // examination, LF.
    static std::string CheckedLine(std::string_view examinationId, std::string_view body);
    std::string Line(std::string_view examinationId) const { return CheckedLine(examinationId, Body()); }
};

}  // namespace kolt
