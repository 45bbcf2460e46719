#pragma once
// The text of an examination's table, line by line: the header with where
// each known column stands, then each line's fields. A line without its LF,
// or with another number of fields than the header, is torn (the power went
// mid-write) and is never taken for a row. A BOM some editors add and a CR
// before the LF are read past.

#include <array>
#include <string_view>
#include <vector>

#include "ResultsColumns.h"

namespace kolt {

struct TableLine {
    int number = 0;  // 1-based, the header being line 1
    std::vector<std::string_view> fields;
    bool torn = false;
    bool last = false;  // nothing follows it
};

class TableText {
public:
    explicit TableText(std::string_view text);

    // Names as written, in their order.
    const std::vector<std::string_view>& Header() const { return header_; }
    // The column's position in a line, -1 when the header lacks it.
    int Position(Column column) const { return positions_[static_cast<size_t>(column)]; }
    // The header is exactly the journal's columns in the journal's order,
    // or all of them but the row check (tables written before rows had one).
    bool HeaderMatches() const;
    // The next line after the header; false at the end of the text.
    bool Next(TableLine& line);

private:
    std::string_view rest_;
    std::vector<std::string_view> header_;
    std::array<int, ResultsColumns::kCount> positions_;
    int number_ = 1;
};

}  // namespace kolt
