#pragma once
// The columns of an examination's table, in the order the journal writes
// them, with the description and units the sidecar gives each, and the
// spelling of the values they hold: "n/a" for a missing value, seconds with a
// '.' and three decimals whatever the locale, sentence ids L1.. and R1..,
// local date-times with milliseconds.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kolt {

enum class Column {
    Participant,
    TrialIndex,
    Topic,
    PairNumber,
    LeftId,
    RightId,
    Response,
    ChosenId,
    ShownAt,
    Onset,
    ResponseTime,
    RowCheck,  // last: the others as written, bound to the examination (RowCheck.h)
};

class ResultsColumns {
public:
    static constexpr size_t kCount = 12;
    static constexpr std::string_view kMissing = "n/a";
    static constexpr std::string_view kLeft = "left";
    static constexpr std::string_view kRight = "right";
    static constexpr char kLeftSide = 'L';
    static constexpr char kRightSide = 'R';

    // Every column in the order of the table.
    static const std::array<Column, kCount>& All();
    static std::string_view Name(Column column);
    static std::optional<Column> Named(std::string_view name);
    // What the sidecar says of the column, the questionnaire's shape put in;
    // units empty when it has none.
    static std::string Description(Column column);
    static std::string_view Units(Column column);

    // The names, tab-separated, ending in LF.
    static std::string HeaderLine();
    // The header of tables written before rows had a check: all but row_check.
    static std::string UncheckedHeaderLine();

    // Milliseconds as seconds with three decimals: 1234 -> "1.234".
    static std::string Seconds(long long milliseconds);
    // Seconds as the journal writes them, not negative; false for anything else.
    static bool ParseSeconds(std::string_view text, double* seconds);
    // YYYY-MM-DDTHH:MM:SS.mmm, the shape of shown_at.
    static bool IsLocalDateTime(std::string_view text);
    // "L3" for side 'L', sentence 3.
    static std::string SentenceId(char side, int number);
    // The number of a sentence id of that side, 1 to sentencesPerSide; 0 when it is none.
    static int SentenceNumber(std::string_view id, char side, int sentencesPerSide);
};

}  // namespace kolt
