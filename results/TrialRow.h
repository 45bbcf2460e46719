#pragma once
// One row of an examination's table: one pair, written when the Continue
// leaves it. Formatting never looks at the locale: '.' is the decimal
// separator and numbers have no grouping, wherever the program runs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolt {

struct TrialRow {
    std::string participant;  // the code as entered
    int topic = 1;            // 1..3
    int pair = 1;             // 1..36
    int sideA = 0, sideB = 0; // the boxes' flags when the Continue left the pair
    std::string shownAt;      // local date-time of the showing; empty: n/a
    std::optional<long long> onsetMs;         // since the examination began
    std::optional<long long> responseTimeMs;  // from the showing to the Continue

    static constexpr std::array<std::string_view, 11> kColumns = {
        "participant", "trial_index", "topic", "pair_number", "left_id", "right_id",
        "response", "chosen_id", "shown_at", "onset", "response_time"};
    static constexpr std::string_view kMissing = "n/a";

    // The tab-separated header, the row check's column last, ending in LF.
    static std::string HeaderLine();
    // The header of tables written before the row check (still read).
    static std::string UncheckedHeaderLine();
    // The row's fields, tab-separated, without the check or an LF.
    std::string Body() const;
    // The row as the table holds it: its body, its check for the
    // examination, LF.
    static std::string CheckedLine(std::string_view examinationId, std::string_view body);
    std::string Line(std::string_view examinationId) const { return CheckedLine(examinationId, Body()); }
    // Fields as written, tab-separated, ending in LF.
    static std::string JoinFields(const std::vector<std::string>& fields);

    // Tab, CR, LF and backslash as \t \r \n \\ : a field stays on its line.
    static std::string EscapeField(std::string_view text);
    static std::string UnescapeField(std::string_view text);
    // Milliseconds as seconds with three decimals: 1234 -> "1.234".
    static std::string Seconds(long long milliseconds);
};

}  // namespace kolt
