#pragma once
// Reads an examination's table back whole: the header and every complete
// row (TableText reads it line by line). A last line without its LF, or any
// line with the wrong number of fields, is a torn row (the power went
// mid-write) and is dropped, never taken for a row.

#include <string>
#include <string_view>
#include <vector>

namespace kolt {

struct ResultsTable {
    std::vector<std::string> header;
    // Fields as written (the participant still escaped; FieldText::Unescape).
    std::vector<std::vector<std::string>> rows;
    // Lines dropped as torn, and the first one's 1-based line number.
    int tornLines = 0;
    int firstTornLine = 0;
    // The columns are exactly the journal's (ResultsColumns), or those of a
    // table written before rows had a check (all but row_check).
    bool headerMatches = false;
};

namespace ResultsReader {

ResultsTable Parse(std::string_view text);
// False when the file cannot be read; error then says why.
bool ReadFile(const std::string& path, ResultsTable& table, std::string* error = nullptr);

}  // namespace ResultsReader
}  // namespace kolt
