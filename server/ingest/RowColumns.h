#pragma once
// One table row split into the journal's columns, for the store's typed
// columns beside the exact line. A line that is not a whole row (another
// number of fields, a trial index or topic that is no number) gives nothing.

#include <optional>
#include <string>
#include <string_view>

namespace kolt::server {

struct RowColumns {
    std::string participant;  // unescaped
    int trialIndex = 0;
    int topic = 0;
    int pairNumber = 0;
    std::string leftId, rightId, response, chosenId;
    std::optional<std::string> shownAt;
    std::optional<std::string> onset, responseTime;  // seconds as written; none for n/a
    std::optional<std::string> rowCheck;              // none in tables written before rows had one

    // A row of either table: with its row_check last, or (older tables) without.
    static std::optional<RowColumns> Parse(std::string_view line);
    // The header line a table begins with, without its line end: the
    // journal's now, or that of tables written before rows had a check.
    static std::string Header();
    static std::string UncheckedHeader();
};

}  // namespace kolt::server
